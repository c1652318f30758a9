// The last page of the network set-up: a world map with a pushpin at the player's place, the
// country selector above it and two hint lines. Choosing a country moves the pin to its
// capital; a click on the map moves the place there. FINISH, offered once the place is away
// from the default, marks the set-up as completed.
#pragma once

#include "screens/ContextMenu.h"

class CountrySelector;
class MenuButton;
class Renderable;
class WorldMap;

class ContextSelectCountry : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextSelectCountry();
    ~ContextSelectCountry() override;

    void tickContents(double time, double dt) override;

    WorldMap* worldMap = nullptr;
    Renderable* crosshair = nullptr;
    CountrySelector* countrySelector = nullptr;
    MenuButton* finishButton = nullptr;

private:
    void placePushpin();
};
