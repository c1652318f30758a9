// What the game controller asks of the screens it builds but that live higher up: the
// background (starfields and scenery) and the head-up display (the four message lines). The
// classes that implement them are created through GameHooks.
#pragma once

#include <cstdint>

#include "base/WString.h"

class BackgroundScreen {
public:
    // Both run on every side where the controller calls them (inside its shared calls).
    virtual void setStarfieldSpeed(float speed, bool hyperspace) = 0;
    virtual void setScrollAngle(float angle) = 0;
    virtual void local_setSceneryKind(int32_t kind) = 0;
    virtual void local_setStarfieldStyle(int32_t style) = 0;
    // 1 on the planets without a scenery level; 0 before one is chosen.
    virtual int32_t sceneryKind() const = 0;

protected:
    ~BackgroundScreen() = default;
};

class MessengerDisplay {
public:
    // Shows the text on message line 1, 2, 3 or 9 for the duration (an empty text clears it).
    virtual void showMessage(int32_t messenger, const WString& text, double duration) = 0;
    // Shows a notice the player must be able to read on the tip line (9) for the duration: a
    // text for that line meanwhile (a tip) waits until the notice has gone.
    virtual void showNotice(const WString& text, double duration) = 0;

protected:
    ~MessengerDisplay() = default;
};
