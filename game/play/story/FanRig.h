// The giant fan of the story's last scenes, standing on Earth: its blades turn through the
// pictures of "fan" at a speed that eases between stopped and full, a glow (the texture's last
// picture) fades over them, and the fan moves along when Earth is moved. Its owner's script
// animates it at the start of each frame and lets it follow Earth at the end.
#pragma once

#include <cstdint>

#include "fx/SoundSource.h"
#include "interpolation/InterpolatedValue.h"

class QovBase;
class Renderable;
class Texture;
class TweenSprite;

class FanRig {
public:
    // Stopped and dark (0), or turning at full speed and glowing (1); "fan" found.
    explicit FanRig(float start);

    // Earth ("planets:3" at (w/2, h/4)), the blades and the glow, appended to the scene.
    void build(QovBase* scene);
    // The speed and the glow ease on, the blades turn by min(8 dt, 0.5) of a cycle times the
    // speed and show their frame, the glow's alpha follows its value.
    void animate(double time, double dt);
    // The blades and the glow stand where Earth is.
    void follow();

    // The phase after a frame: advanced and wrapped into [0, 1).
    static float advance(float phase, double dt, float speed);
    // The blade picture of the phase for a texture of `skins` pictures (the last is the glow).
    static int32_t bladeFrame(float phase, int32_t skins);

    Texture* texture = nullptr; // "fan"
    TweenSprite* earth = nullptr;
    Renderable* blades = nullptr;
    Renderable* glow = nullptr;
    InterpolatedValue speed;
    InterpolatedValue glowValue;
    float phase = 0.0f;
    SoundSource fanSound;
};
