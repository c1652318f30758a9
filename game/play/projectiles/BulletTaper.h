// The enemies' beam: a wedge of light from a point in a fixed direction across the whole
// screen. It opens over the fade share of its life, holds, closes over the same share and is
// gone at the end of its life (1 / rate seconds), or as soon as the object that fired it is
// gone. Only while it is fully open does it hurt, each server frame, the first player circle
// inside the wedge (now or where it was at the frame's start). No player owner. The sweeping
// kind turns its direction from a start to a target angle over its life, the shorter way.
#pragma once

#include <cstdint>

#include "fx/SoundSource.h"
#include "interpolation/InterpolatedValue.h"
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class Quad;
class Sound;

class BulletTaper : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BulletTaper();
    ~BulletTaper() override;
    // After the game object's: max opening, progress (halves), rate and fade (halves through
    // single precision).
    void netSerializeState(Packet* packet) override;
    // Every side that runs it: the drawn length (the visible area's diagonal) and the skin.
    void netPostReplicate() override;
    void tick(double time, double dt) override;

    // Call on every side: the firing object, the origin, direction, full opening, rate and fade.
    void construct(QovBase* anchor, float x, float y, float z, float angle, float maxOpening, double rate,
                   double fade);
    void local_construct(QovBase* anchor, const RpcPosition& at, float angle, float maxOpening, double rate,
                         double fade);

    // The opening at a progress: eased open, full, eased closed.
    static float openingAt(float maxOpening, float p, double fade);
    // Whether the wedge is fully open (and hurts) at a progress.
    static bool isOpen(float p, double fade) { return p >= fade && p <= 1.0 - fade; }

    // --- Data (in this order) ---
    Sound* sound = nullptr;
    Quad* refSprite = nullptr;
    float startWidth = 0.0f;
    float scrollSpeed = 0.0f;
    bool bTapered = false;
    float soundPitch = 1.0f;
    float beamScale = 1.0f;
    SoundSource soundSource;
    float drawnLength = 0.0f;
    ReferenceLink anchor{this};
    float maxOpening = 0.0f;
    float progress = 0.0f;
    double rate = 0.0;
    double fade = 0.0;
    float opening = 0.0f;
    float scroll = 0.0f;

protected:
    // The kind's values; the sprite is required unless the kind's sprite is not registered.
    void setKind(const char16_t* soundName, const char16_t* spriteName, bool spriteRegistered, float width,
                 float scroll, float pitch, float scale);
    void rebuildGeometry();
};

class BulletTaperSweep : public BulletTaper {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BulletTaperSweep();
    // After the beam's: the turning angle's state.
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    void construct(QovBase* anchor, float x, float y, float z, float angle, float targetAngle, float maxOpening,
                   double rate, double fade);
    void local_constructSweep(QovBase* anchor, const RpcPosition& at, float angle, float targetAngle, float maxOpening,
                              double rate, double fade);

    // Eases slow at both ends, wraps into one turn and takes the shorter way.
    InterpolatedValue turning{0.0f, 1.0f, 6, true, true};
};

class BulletTaperBlue : public BulletTaper {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletTaperBlue();
};
class BulletTaperGold : public BulletTaper {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletTaperGold();
};
class BulletTaperPink : public BulletTaper {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletTaperPink();
};
// Its sprite is not among the program's resources: it hurts like the others but draws nothing,
// and a peer's creation of one is not fatal.
class BulletTaperRings : public BulletTaper {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletTaperRings();
};
class BulletTaperSweepElectro : public BulletTaperSweep {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletTaperSweepElectro();
};

QOV_DECLARE_RPC(BulletTaperRpcConstruct, &BulletTaper::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletTaperSweepRpcConstruct, &BulletTaperSweep::local_constructSweep, RPC::BOTH_SIDES);
