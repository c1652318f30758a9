// The GUI item of the menu screens: a stretchable frame from a GUI texture, a highlight frame
// that fades in while the pointer is over it, a caption beside or inside the frame, a squash
// and stretch pulse on press, and a description line at the bottom of the screen while
// hovered. It tests the pointer itself against its screen's mouse position each tick.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"
#include "render/Renderable.h"
#include "screens/NavigableItem.h"

class FontQuad;
class Texture;

class MenuItem : public Renderable, public NavigableItem {
public:
    // In right-to-left reading x is negated (here only, not in setPosition).
    MenuItem(float x, float y, float z, const WString& caption, const WString& description);
    ~MenuItem() override;

    void tick(double time, double dt) override;
    void render() override;

    // Anchor `index` for keyboard navigation in screen coordinates; (-1, -1, -1) when the
    // item has no such anchor.
    V3 getNavigationPoint(int32_t index) override;
    bool isNavigationHidden() override { return bHidden; }
    // Drawn between the frames and the caption, at the item's position.
    virtual void renderContent(const V3& position);
    // Sets bClicked and plays "mouseClick".
    virtual void onClicked();
    // Reads and clears bClicked: how the screens poll their items.
    bool takeClicked() {
        const bool clicked = bClicked;
        bClicked = false;
        return clicked;
    }

    // Replaces both frames: skin 0 of the texture for the frame, skin 1 for the highlight.
    void setFrame(Texture* texture, int32_t b1, int32_t b2, int32_t b3, int32_t b4);
    // The width of both frames; their height stays as the texture gives it.
    void setWidth(int32_t width);
    // Moves the item and its highlight frame together.
    void setPosition(float x, float y, float z);
    // The factor (at most 1) by which `text` must shrink to fit inside the frame.
    float captionFitScale(const WString& text);
    // A value text of the item (a number, a key name, a bar): centred both ways at `at`, in the
    // caption colour and the item's rotation, with a drop shadow 2 below while bShadow is set.
    void drawValueText(const V3& at, const V3& textScale, const WString& text);
    // A mark glyph over the item (the check mark of a chosen box by default), centred in the
    // caption colour.
    void drawMark(FontQuad* markFont, char16_t glyph = u'\x0001');

    float baseScale = 1.0f;
    int32_t captionLocation;
    bool bDisabled = false;
    bool bShadow = true;
    bool bHovered = false;
    bool bForceHover = false;
    WString caption;
    WString description;
    WString disabledDescription;
    bool bClicked = false;
    double hoverLevel = 0.0;
    uint32_t colourNormal = 0xff80ff80u;
    uint32_t colourHover = 0xffffffffu;
    uint32_t captionColour = 0;
    uint32_t colourDisabled = 0x80408040u;
    FontQuad* font = nullptr; // shared, not owned
    Renderable highlight;
    float pulse = 0.0f;
};
