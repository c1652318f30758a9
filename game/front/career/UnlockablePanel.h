// One panel of the unlockables carousel: the frame with an extra's title, its hint and, by the
// panel's state, its price and an Unlock button (affordable), its price alone (too
// expensive) or an Off/On box (bought). The state follows the current profile every tick.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "render/Renderable.h"
#include "screens/NavigableItem.h"

class MenuButton;
class Sound;

class UnlockablePanel : public Renderable, public NavigableItem {
public:
    // States: before the first tick (the frame alone), too expensive, affordable, bought.
    enum : int32_t { STATE_NEW = 0, STATE_TOO_EXPENSIVE = 1, STATE_AFFORDABLE = 2, STATE_PURCHASED = 3 };
    static constexpr float kFrameWidth = 240.0f;
    static constexpr float kFrameHeight = 280.0f;

    UnlockablePanel(float x, float y, float z, int32_t unlockableIndex, int32_t price, const WString& title,
                    const WString& hint);
    ~UnlockablePanel() override;

    // Enters the state the profile asks for, ticks, then buys on a click of Unlock: the keys
    // go, the extra is bought and switched on, and "keyCollect" plays.
    void tick(double time, double dt) override;
    // The frame, then the children.
    void render() override;
    // Rebuilds the children for the state entered.
    void onStateChange() override;

    // Anchors 0 and 1: the left and right ends of the button's place (the arrows of the
    // Off/On box), through the camera of the panel's screen.
    V3 getNavigationPoint(int32_t index) override;
    bool isNavigationHidden() override { return bHidden; }

    MenuButton* unlockButton = nullptr; // a child in the affordable state, else null
    WString title;
    WString hint;
    int32_t unlockableIndex;
    int32_t price;

private:
    Sound* purchaseSound_ = nullptr;
};
