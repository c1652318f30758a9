// The clickable flag of the language selection, one per offered language: a flag picture from
// "languageFlags" with a second picture laid over it that lights up under the pointer. A press
// on it chooses its language as the engine's and closes the screen on top, which lets the
// loading go on in that language.
#pragma once

#include <cstdint>

#include "render/Renderable.h"
#include "screens/NavigableItem.h"

class LanguageFlag : public Renderable, public NavigableItem {
public:
    // Skin 2 x skinIndex of "languageFlags" is the flag, skin 2 x skinIndex + 1 the overlay;
    // a missing texture or skin is fatal. The screen places the flag.
    LanguageFlag(int32_t languageIndex, int32_t skinIndex);
    ~LanguageFlag() override;

    // Hover from the current screen's pointer, the overlay's alpha, and the choice on a press.
    void tick(double time, double dt) override;
    // The flag, then the overlay.
    void render() override;

    // One anchor: the flag's own position on the screen.
    V3 getNavigationPoint(int32_t index) override;
    bool isNavigationHidden() override { return bHidden; }

    int32_t languageIndex;
    bool hovered = false;
    Renderable* overlay = nullptr; // a child
    bool bSelectable = true;
};
