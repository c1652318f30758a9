#include "gui/ColorSwatch.h"

#include "base/Format.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"

ColorSwatch::ColorSwatch(bool bAvailable) : MenuItem(0.0f, 0.0f, 0.0f, WString(), WString()), bAvailable(bAvailable) {
    setFrame(ResourceManager::findInstalled<Texture>(true, u"gui-game-colorSwatch"), 8, 0, 0, 8);
    setWidth(48);
    captionLocation = 5;
    bShadow = false;
}

void ColorSwatch::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    QovInput* input = QovInput::installed();
    if (!bHovered || !input || !input->isAnyPointerPressed() || bDisabled) return;
    if (bAvailable) {
        onClicked(); // on the press: the choice shows at once
    } else {
        auto* box = new ContextMessageBox();
        box->message = qov->pLanguage->get(TXT_FEATURELOCKED);
        box->build();
        gameServices().pushScreen(box);
    }
}

void ColorSwatch::renderOverlay() {}

void ColorSwatch::render() {
    MenuItem::render();
    renderOverlay();
    // The check mark over the chosen swatch; its own mark over one not yet available.
    if (!bHidden && (!bAvailable || isSelected())) drawMark(mediumFont, bAvailable ? u'\x0001' : u'\x000E');
    if (!qov->debugLocked)
        smallFont->drawTextAt(position.x, position.y - 10.0f, position.z, 0xff000000u, 20,
                              formatString(u"%06x", color & 0xffffffu));
}
