#include "gui/LinkButton.h"

#include "base/Log.h"
#include "base/Text.h"
#include "gui/GuiServices.h"
#include "plat/Url.h"

LinkButton::LinkButton(float x, float y, float z, const WString& caption, const WString& description)
    : MenuButton(x, y, z, caption, description) {}

LinkButton::~LinkButton() = default;

void LinkButton::onClicked() {
    MenuButton::onClicked();
    WString exitUrl = url;
    const std::string address = wstringToUtf8(exitUrl);
    if (!exitUrl.empty() && !plat::isOpenableUrl(address) && !plat::isShippedDocumentName(address)) {
        QOV_LOG(u"Link not opened (not an http or https address): %s", exitUrl);
        exitUrl.clear();
    }
    if (GuiServices::get().quitProgram) GuiServices::get().quitProgram(exitUrl);
}
