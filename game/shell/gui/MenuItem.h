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
class Sound;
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

    // The registered name of the item's own frame picture, which every menu with an item
    // other than a button draws from its first frame.
    static constexpr const char16_t* kFramePicture = u"gui-game-editbox";
    // Replaces both frames: skin 0 of the texture for the frame, skin 1 for the highlight.
    void setFrame(Texture* texture, int32_t b1, int32_t b2, int32_t b3, int32_t b4);
    // The width of both frames; their height stays as the texture gives it.
    void setWidth(int32_t width);
    // Moves the item and its highlight frame together.
    void setPosition(float x, float y, float z);
    // The factor (at most 1) by which `text` must shrink to fit inside the frame.
    float captionFitScale(const WString& text);

    // Where the caption is drawn: the anchor's offset from the item's centre (item units), the
    // text's alignment flags and the factor (at most 1) that makes it fit its room.
    struct CaptionLayout {
        V3 offset;
        uint32_t flags = 0;
        float fit = 1.0f;
    };
    CaptionLayout captionPlacement();
    // The caption's box on its screen as drawn (left, right, bottom, top; y up), the fit
    // applied. A caption outside the frame gets the room between its frame and the screen's
    // edge, or the nearest other item of the same row on that side, less a margin.
    struct Extent {
        float left = 0, right = 0, bottom = 0, top = 0;
    };
    Extent captionExtent();
    // The frame's box on its screen (left, right, bottom, top; y up).
    Extent frameExtent() const;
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
    // Greyed: a dim grey-green, opaque, that still reads at better than 3 to 1 on the item's
    // face (the half-transparent dark green of old read at 1.8 to 1).
    uint32_t colourDisabled = 0xff6a806au;
    // The shared fonts and the click, found when the item is built; not owned.
    FontQuad* font = nullptr;       // the caption and value texts
    FontQuad* smallFont = nullptr;  // "fontSmall": the description line, small labels
    FontQuad* mediumFont = nullptr; // "fontMedium": check marks and locks
    Sound* clickSound = nullptr;    // "mouseClick"
    Renderable highlight;
    float pulse = 0.0f;

private:
    // What captionPlacement() reuses between frames: the caption's placement beside the frame
    // and its measured width, kept with the inputs they were made from and remade when one of
    // them changes. The room left by the neighbours of the row is looked at every time: the
    // screen may show, hide or move them without telling this item.
    struct CaptionCache {
        WString caption;
        const FontQuad* font = nullptr;
        int32_t location = -1;
        float skinWidth = -1.0f, skinHeight = -1.0f;
        V3 anchor;
        uint32_t flags = 0;
        float textWidth = 0.0f;
    };
    const CaptionCache& cachedCaption();
    CaptionCache captionCache_;
};
