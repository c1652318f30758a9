// The main menu's greeting of the current player: "hello" with the profile's name over a hint
// that a click leads to the players screen. It also sends a player without a name to the name
// entry before the main menu can be used.
#pragma once

#include "render/Renderable.h"
#include "screens/NavigableItem.h"

class TextRenderable;

class PlayerItem : public Renderable, public NavigableItem {
public:
    PlayerItem();
    ~PlayerItem() override;

    // The greeting's text and colour, then the players screen on a press over the greeting,
    // or the name entry while the current profile has no name.
    void tick(double time, double dt) override;
    void onInputModeChange() override;
    // The greeting and the hint (the item itself has no picture).
    void render() override;

    // One anchor: the greeting's position lowered by half a line, on the screen.
    V3 getNavigationPoint(int32_t index) override;
    bool isNavigationHidden() override { return bHidden; }

    // Whether a point of the screen lies on the greeting's line (x in [-100, 100), y in
    // (greeting - 36, greeting]).
    bool isOverGreeting(const V3& point) const;

    TextRenderable* greeting; // children of the item
    TextRenderable* hint;
    bool bSelectable = false;

private:
    void updateHint();
};
