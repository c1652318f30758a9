// The base of a level's scenery: the still or animated decorations that live in the level's
// layers (decorations along the terrain, bent quads, logos, cave plants). It is drawn with the
// level and never spawned; while a level is edited its objects would belong in the front
// layer, but no level is ever open for editing in this program.
#pragma once

#include "levels/A99Object.h"

class Scenery : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    QovBase* homeListIn(EditorLevel* level) override;

    Scenery();
};
