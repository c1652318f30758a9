// The base of the level editor's compact widgets: a renderable in a tree of GUI items, each
// standing in its parent's coordinates, framed from a GUI theme by style (normal, focused and
// disabled frames), with a caption in one of seven places. Hover, focus and clicks come from
// the engine's input focus manager.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "render/Renderable.h"

class FontQuad;
class FrameSkin;
class GUItheme;
class Texture;

class GUIitem : public Renderable {
public:
    GUIitem(GUItheme* theme, int32_t style);
    ~GUIitem() override;

    void tick(double time, double dt) override;
    void render() override;
    // Also hands this item's world transform to every child as its base transform.
    void updateVisuals() override;

    void setSize(int32_t width, int32_t height);
    // Three frames from the texture: skin 0 disabled, skin 1 normal, skin 2 focused.
    void setFrameTexture(Texture* texture);
    void addItem(GUIitem* child);

    // The item or one of its ancestors ignores events.
    bool isDisabled() const;
    // Sends an event of this item's own: the parent's capture, the item itself unless it
    // ignores events, the parent's bubbling.
    bool sendOwnEvent(int kind, QovBase* manager = QovEvent::eventManager());

    int32_t captionLocation = 5;
    bool bHovered = false;
    WString caption;
    WString disabledDescription;
    int32_t width = 0;
    int32_t height = 0;
    int32_t border;
    int32_t frameBorders[4];
    GUItheme* theme; // not owned
    FrameSkin* frameNormal = nullptr;
    FrameSkin* frameFocused = nullptr;
    FrameSkin* frameDisabled = nullptr;
    double hoverLevel = 0.0;
    uint32_t colourNormal = 0xff747a80u;
    uint32_t colourHover = 0xffcc8b00u;
    uint32_t captionColour = 0xffffffffu;
    uint32_t colourDisabled = 0x80747a80u;
    WString description;
    FontQuad* font; // the theme's, not owned
};
