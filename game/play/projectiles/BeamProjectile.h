// What the enemies' timed beams share (the electricity arcs and the force fields): a life from
// progress 0 to 1 at a rate, faded in over the fade share and out over the same share; a loop
// sound that fades in with it and out when it starts to close; the object that emits it, whose
// going ends the beam in the next server frame, as does the end of its life. Never spent by its
// hits: it may hurt a player every server frame. No player owner. Each kind builds its skin
// from its reference sprite on every side that runs the post-replicate call; only clients
// animate it.
#pragma once

#include "fx/SoundSource.h"
#include "object/ReferenceLink.h"
#include "projectiles/Bullet.h"

class Quad;
class Sound;

class BeamProjectile : public Bullet {
public:
    BeamProjectile();
    ~BeamProjectile() override;

    // The envelope's two ramps at a progress, each held within [0, 1].
    static float fadeIn(float p, double fade);
    static float fadeOut(float p, double fade);
    // Whether the beam is in its full phase.
    static bool isFull(float p, double fade) { return p >= fade && p <= 1.0 - fade; }

    // --- Data ---
    Sound* sound = nullptr;
    Quad* pRefQuad = nullptr;
    SoundSource soundSource;
    ReferenceLink source{this};
    float progress = 0.0f;
    double rate = 0.0;
    double fade = 0.0;
    float soundSpeed = 1.0f;
    float scrollSpeed = 0.0f;

protected:
    // Every side: no owner, the source, the position, the life, the sound fading in.
    void start(QovBase* emitter, const V3& at, double rate, double fade);
    // progress += rate x dt; the previous progress.
    float advance(double dt);
    // Server: whether the beam ends now (life over or source gone); marks it deleted.
    bool endsNow();
    // Clients: the sound fades out in the frame in which the progress crosses into the fade-out.
    void fadeSoundOnClose(float before);
    // Progress, rate and fade as halves (rate and fade through single precision).
    void serializeLife(Packet* packet);
    // The reference sprite is required to build a skin ("classprop_pRefQuad!=NULL"); false
    // where no resources are loaded.
    bool hasRefQuad() const;
};
