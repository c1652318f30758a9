// The help screen's links.
#include "frontend/ContextHelp.h"

#include "frontend/MenuScreenParts.h"
#include "gui/BackButton.h"
#include "gui/LinkButton.h"
#include "language/TextIds.h"
#include "services/GameServices.h"

ContextHelp::ContextHelp() {
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_HELPTITLE);
    const auto link = [&](float y, int32_t caption, int32_t hint, const char16_t* url) {
        auto* button = new LinkButton(0.0f, y, 0.0f, GameServices::text(caption), GameServices::text(hint));
        button->url = url;
        addItem(button);
        return button;
    };
    documentationButton = link(float(itemSpacing), TXT_DOCUMENTATION, TXT_DOCUMENTATIONHINT, kDocumentation);
    onlineHelpButton = link(0.0f, TXT_ONLINEHELP, TXT_ONLINEHELPHINT, kOnlineHelp);
    menu_parts::addBackButton(*this, TXT_BACK);
}
