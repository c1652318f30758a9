// A screen whose camera glides between positions (a BlendingCamera): the in-game background
// and game screens, the story overlays and cut-scenes, and front-end screens derive from it.
#pragma once

#include "screen/Context.h"

class BlendingCamera;

class ContextBlender : public Context {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextBlender();
    ~ContextBlender() override;

    BlendingCamera* blendingCamera() const;
};
