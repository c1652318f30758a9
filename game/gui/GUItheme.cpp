// The themes' common step: a required texture looked up by name and set as the frame.
#include "gui/GUItheme.h"

#include "gui/ThemedItem.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

void GUItheme::applyTexture(ThemedItem* item, const WString& textureName) {
    auto* texture = dynamic_cast<Texture*>(ResourceManager::findInstalled(true, textureName));
    item->setFrameTexture(texture);
}
