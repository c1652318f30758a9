// The one vertex layout of the engine's drawing: position, ARGB colour and one pair of
// texture coordinates, 24 bytes (the flexible vertex format D3DFVF_QOVVERTEX). It is the
// graphics facade's own record, so arrays go to the device as they are.
#pragma once

#include "plat/GraphicsEnums.h"

using Vertex = plat::Vertex;
using plat::D3DFVF_QOVVERTEX;
