// The menu backdrop's drift.
#include "screens/ContextMenuBackground.h"

#include "camera/BlendingCamera.h"

QOV_RUNTIME_CLASS(ContextMenuBackground, ContextBlender, nullptr)

QovBase* (*ContextMenuBackground::starfieldMaker)() = nullptr;

ContextMenuBackground::ContextMenuBackground() {
    if (starfieldMaker)
        if (QovBase* starfield = starfieldMaker()) addChild(starfield);
}

void ContextMenuBackground::tickContents(double time, double dt) {
    ContextBlender::tickContents(time, dt);
    if (BlendingCamera* view = blendingCamera()) view->basePosition.y += float(16.0 * dt);
}
