// The network configuration page of the network set-up: the connection type, which limits the
// number of players of network games, that number, and the player's country.
#pragma once

#include <cstdint>

#include "screens/ContextMenu.h"

class MenuButton;
class SpinBox;
class TextSpinBox;

class ContextNetworkConfig : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextNetworkConfig();
    ~ContextNetworkConfig() override;

    void tickContents(double time, double dt) override;

    // The most players a connection type allows: dial-up 2, ISDN 3, cable/ADSL and T1/LAN 4.
    static int32_t playerLimit(int32_t connectionType);
    // maxPlayers and the item's maximum become the connection type's limit.
    void applyConnectionType();

    MenuButton* nextButton = nullptr;
    TextSpinBox* connectionItem = nullptr;
    SpinBox* maxPlayersItem = nullptr;
};
