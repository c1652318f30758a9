// What a theme sets on a property-editor widget: its four frame borders and its frame
// texture. The widget classes implement it; the themes reach widgets only through it.
#pragma once

#include <cstdint>

class Texture;

class ThemedItem {
public:
    virtual ~ThemedItem() = default;
    virtual void setFrameBorders(int32_t left, int32_t top, int32_t bottom, int32_t right) = 0;
    // Replaces the widget's frame skins with frames made from the texture.
    virtual void setFrameTexture(Texture* texture) = 0;
};
