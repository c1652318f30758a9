#include "gui/LinkButton.h"

#include "app/WMhooks.h"
#include "base/Log.h"
#include "base/Text.h"
#include "services/GameServices.h"

LinkButton::LinkButton(float x, float y, float z, const WString& caption, const WString& description)
    : MenuButton(x, y, z, caption, description) {}

LinkButton::~LinkButton() = default;

void LinkButton::onClicked() {
    MenuButton::onClicked();
    WString exitUrl = url;
    if (!exitUrl.empty() && !WMhooks::isOpenableExitUrl(exitUrl)) {
        QOV_LOG(u"Link not opened (not an http or https address): %s", exitUrl);
        exitUrl.clear();
    }
    gameServices().quitProgram(exitUrl);
}
