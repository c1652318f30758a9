// The snow overlay's construction.
#include "screens/ContextSnow.h"

#include "resource/ResourceManager.h"
#include "scene/SnowField.h"

QOV_RUNTIME_CLASS(ContextSnow, Context, nullptr)

ContextSnow::ContextSnow() {
    // Without the loaded data (start-up tests that skip the loading) the overlay stays empty.
    if (ResourceManager::findInstalled(false, u"snowFlake")) addChild(new SnowField(camera, 1.0f, 1.0f));
}
