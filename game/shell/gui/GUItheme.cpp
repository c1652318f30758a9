// The themes' common step: a required texture looked up by name and set as the frame.
#include "gui/GUItheme.h"

#include "gui/GUIitem.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

void GUItheme::applyTexture(GUIitem* item, const WString& textureName) {
    auto* texture = dynamic_cast<Texture*>(ResourceManager::findInstalled(true, textureName));
    item->setFrameTexture(texture);
}
