// What each stand-in texture is drawn as. Every texture the loading steps register has one
// row in the art table beside the resource list; the generator refuses a texture without one,
// so the role of every image is decided in one place.
#pragma once

#include <cstdint>
#include <string>

enum class ArtKind : uint8_t {
    MenuFrame,    // menu items and buttons: skin 0 the frame, skin 1 its glow (borders 25 left and right)
    DialogPanel,  // the dialog panel: opaque, nine-piece with 25-unit borders; skins 0 and 2 are used
    SpeechBubble, // a dark rounded bubble, its tail at the lower left
    GuiGeneric,   // the editor GUI's frames: normal, focused, disabled
    Swatch,       // a colour swatch: a filled face the colour tints, in a rim (borders 8)
    ProgressBar,  // skin 0 the trough, skin 1 the fill
    Gauge,        // HUD bars and boards: framed, translucent
    HudPanel,     // the HUD's panels: the score's box and the heat gauge's trough at the top, and
                  // at the bottom a picture beside each number (lives, missiles, power, food)
    HeatGauge,    // the heat gauge's layers: bars from yellow to red, drawn over each other
    Pointer,      // the mouse pointer: an arrow whose tip is the skin's centre, pressed in frame 1
    Flags,        // the language flags: a flag and its hover frame per language
    Emblem,       // logos and the maker's sign: a badge without letters
    Starfield,    // stars on a dark gradient
    Backdrop,     // gradients and soft shapes
    Scene,        // story and map pictures: horizon, planet, hills
    Planet,       // a lit sphere
    Ship,         // the player's ship: a vector silhouette
    ShipPaint,    // a paint part of the ship: white, so that the paint colour tints it
    Chicken,      // round-bodied birds and their parts
    Figure,       // a robed person seen from the front: a hood, a face, hands over a glowing ball
    Boss,         // big round-bodied enemies and their parts
    Machine,      // satellites, turrets, barriers, saucers, submarines: plated shapes
    Egg,
    Bullet,       // glowing dots
    Beam,         // streaks and beams (wide, tiling sideways)
    Coin, Food, Key, Gift, Atom,
    Explosion,    // a hot radial gradient
    Smoke,        // a soft grey radial gradient
    Glow,         // flares, glints and coronas
    Ring,
    Debris,       // fragments
    Particle,     // small soft particles (feathers, bubbles, snow, sparks)
    Icon,         // distinct simple pictograms (editor, medals, markers)
    Symbols,      // the tiny font's symbol glyphs
    Terrain,      // rock, ice, cave and ground textures
    Plant,        // seaweed, moss, grass and plants
    IceLayout,    // the ice boss's layouts: single opaque marks on a transparent field, one per cube
};

// The kind of the texture registered under `name`; false when the table has no row for it.
bool artKindOf(const std::string& name, ArtKind& kind);

// Which way a sprite faces when the game draws it at angle 0. The game turns ships, their
// shots, missiles and enemy shots to their heading, an angle counted from +x (right on the
// screen) towards +y (up): the art of those sprites points to the right, and the ship flying
// up (pi / 2) is drawn nose up. Every other picture is drawn as it is seen.
enum class ArtFacing : uint8_t {
    AsSeen,     // not turned by a heading: drawn the way it shows
    HeadingRight, // turned by its heading: the nose (the front of the shot) to the right
};
ArtFacing artFacingOf(const std::string& name);

// Whether the skin (index `skin` of the texture registered under `name`) is drawn with a dark
// outline round it: the enemies' shots and the hazards that hurt like them.
bool artOutlined(const std::string& name, int skin);
