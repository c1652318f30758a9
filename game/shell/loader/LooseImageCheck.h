// A check of an optional image lying loose beside the program (a branding picture) before it
// is handed to the image readers, which treat a bad image as a fault of the program's own
// data: a file that they would refuse is reported here instead, so that it can be skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

// True when the readers accept the bytes as the image the name's extension says (".tga":
// uncompressed 32-bit bottom-up, complete; ".jpg": a baseline or progressive colour JPEG of a
// supported size). Otherwise false with the reason.
bool looseImageBytesAreReadable(const WString& name, const std::vector<uint8_t>& bytes, WString& problem);
// The same for a file on disk (false when it cannot be read).
bool looseImageIsReadable(const WString& path, WString& problem);
