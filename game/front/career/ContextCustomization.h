// The career's paint shop: twelve choice buttons open swatch sets bound to the fields of the
// current profile's paint record, which the swatches and the Default button write at once; a
// preview ship beside them tilts to and fro in the profile's own paint. The paint-job, colour,
// density and shininess choices of the ship's parts stay locked until their extras are on.
#pragma once

#include <cstdint>

#include "screens/ContextMenu.h"

class ColorSwatch;
class MenuButton;
class SpaceshipBody;

class ContextCustomization : public ContextMenu {
public:
    // The title, Default (after a confirmation), back, the preview and the twelve buttons, no
    // swatch yet; deleted when popped.
    ContextCustomization();
    ~ContextCustomization() override;

    // The buttons' clicks (each opens its swatch set), then the preview's tilt and paint,
    // then the menu.
    void tickContents(double time, double dt) override;

    // Removes every swatch and puts the cursor at the start of the grid.
    void clearSwatches();
    // Places the swatch at the cursor, keeps it and registers it for navigation; the cursor
    // moves one column on, and to the next row after the sixth.
    void addSwatch(ColorSwatch* swatch);
    // Six rows of six: the twelve hues dark, plain and light, first half then second half.
    void addShadedHuePalette(uint32_t* field, bool locked);
    // The hue circle from red in 24 steps; never locked.
    void addHuePalette(uint32_t* field);
    // Six colours from `from` to `to`.
    void addColorRamp(uint32_t* field, uint32_t from, uint32_t to, bool locked);

    // The preview's tilt at `time`: from -1 up to 1 and back over four seconds.
    static float previewTilt(double time);

    QovBase* swatches = nullptr;
    SpaceshipBody* preview = nullptr;
    MenuButton* defaultButton = nullptr;
    MenuButton* bodyColorButton = nullptr;
    MenuButton* cockpitColorButton = nullptr;
    MenuButton* fuselagePaintjobButton = nullptr;
    MenuButton* fuselageColorButton = nullptr;
    MenuButton* podsPaintjobButton = nullptr;
    MenuButton* podsColorButton = nullptr;
    MenuButton* wingPaintjobButton = nullptr;
    MenuButton* wingColorButton = nullptr;
    MenuButton* exhaustColor1Button = nullptr;
    MenuButton* exhaustColor2Button = nullptr;
    MenuButton* specularButton = nullptr;
    MenuButton* paintOpacityButton = nullptr;
    int32_t swatchCursorX = 0;
    int32_t swatchCursorY = 0;

private:
    void addPaintjobSwatches(uint32_t* field, const char16_t* part, int32_t count, bool locked);
    void addLevelSwatches(uint32_t* field, bool locked);

    int32_t appliedJobs_[3] = {};
    bool jobsApplied_ = false;
};
