// The pointer sprite: follows the drawing context's pointer and animates its press.
#include "screens/MousePointer.h"

#include <algorithm>

#include "core/Qov.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"

QOV_RUNTIME_CLASS(MousePointer, Renderable, nullptr)

MousePointer::MousePointer() {
    // Without data (a build that has not loaded it yet) there is simply no pointer sprite.
    texture = dynamic_cast<Texture*>(ResourceManager::findInstalled(false, u"mousePointer"));
    bHidden = true;
}

void MousePointer::tick(double time, double dt) {
    Renderable::tick(time, dt);
    if (!qov || !qov->pQovInput) return;
    if (auto* context = dynamic_cast<Context*>(qov->pCurrentContext))
        setPosition(context->mouse.x, context->mouse.y, 0.0f);
    const QovInput& input = *qov->pQovInput;
    const bool touch = input.inputMode == QovInput::INPUT_TOUCH;
    const uint32_t alpha = (!qov->debugLocked && touch) ? 0x40u : 0xffu;
    color = (color & 0x00ffffffu) | (alpha << 24);
    bool held = false;
    for (int n = 0; n < 2; ++n) {
        const InputPointer* entry = input.getPointer(n);
        if (entry && entry->held) held = true;
    }
    pressed = std::clamp(pressed + float(held ? 8.0 * dt : -8.0 * dt), 0.0f, 1.0f);
    const bool noSprite = !texture || texture->skins.empty();
    bHidden = noSprite || (touch && qov->debugLocked);
    if (noSprite) return;
    const size_t frame = size_t(pressed * float(texture->skins.size() - 1));
    setSkin(texture->skins[std::min(frame, texture->skins.size() - 1)].get());
}
