#include "frontend/ContextNetworkConfig.h"

#include "frontend/ContextSelectCountry.h"
#include "frontend/CountrySelector.h"
#include "frontend/WizardPage.h"
#include "global/Global.h"
#include "gui/MenuButton.h"
#include "gui/SpinBox.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "screens/ContextManager.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextNetworkConfig, ContextMenu, nullptr)

namespace {

WString text(int32_t id) { return GameServices::text(id); }

} // namespace

ContextNetworkConfig::ContextNetworkConfig() {
    wizard_page::setUp(*this, TXT_NETCONFIGTITLE);
    GameConfigurationRecord& config = theGlobal->config;
    const float s = float(itemSpacing);
    connectionItem = new TextSpinBox(0.0f, 2.0f * s, 0.0f, &config.connectionType, 0, 3, TXT_ENUMNETCONNECTIONTYPE0,
                                     text(TXT_NETCONFIGCONNECTION), text(TXT_NETCONFIGCONNECTIONHINT));
    addItem(connectionItem);
    maxPlayersItem = new SpinBox(0.0f, s, 0.0f, &config.maxPlayers, 2, 4, 1, text(TXT_NETCONFIGMAXPLAYERS),
                                 text(TXT_NETCONFIGMAXPLAYERSHINT));
    addItem(maxPlayersItem);
    applyConnectionType();
    addItem(new CountrySelector(128.0f, -s, 0.0f, &config.countryIndex, text(TXT_SELECTYOURCOUNTRY),
                                text(TXT_SELECTYOURCOUNTRYHINT)));
    wizard_page::addCancelButton(*this);
    nextButton = wizard_page::addNextButton(*this);
}

ContextNetworkConfig::~ContextNetworkConfig() = default;

int32_t ContextNetworkConfig::playerLimit(int32_t connectionType) {
    static const int32_t limits[4] = {2, 3, 4, 4};
    return connectionType >= 0 && connectionType < 4 ? limits[connectionType] : 4;
}

void ContextNetworkConfig::applyConnectionType() {
    const int32_t limit = playerLimit(theGlobal->config.connectionType);
    theGlobal->config.maxPlayers = limit;
    maxPlayersItem->maximum = limit;
}

void ContextNetworkConfig::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (connectionItem->takeClicked()) applyConnectionType();
    if (nextButton->takeClicked()) {
        closing = true;
        theGlobal->contextManager->pushContext(new ContextSelectCountry());
    }
}
