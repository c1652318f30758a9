// The menu backdrop's drift.
#include "screens/ContextMenuBackground.h"

#include "camera/BlendingCamera.h"
#include "resource/ResourceManager.h"
#include "scene/Starfield.h"

QOV_RUNTIME_CLASS(ContextMenuBackground, ContextBlender, nullptr)

ContextMenuBackground::ContextMenuBackground() {
    // Without the loaded data (start-up tests that skip the loading) the backdrop stays empty.
    if (ResourceManager::findInstalled(false, u"starfieldRax:0")) addChild(new Starfield(false));
}

void ContextMenuBackground::tickContents(double time, double dt) {
    ContextBlender::tickContents(time, dt);
    if (BlendingCamera* view = blendingCamera()) view->basePosition.y += float(16.0 * dt);
}
