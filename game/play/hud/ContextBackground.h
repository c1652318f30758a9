// The in-game background screen behind the play field: a scrolling starfield in space, and on
// the four level planets a scenery backdrop instead (under water, a black cave, a thunderstorm
// with lightning flashes, the descent into the earth with rising sparks).
//
// It holds no game logic. The controller drives it through four calls that run on every side
// (the scenery kind, the starfield style, the starfield speed with the hyperspace look, the
// scroll angle); the server keeps the object and its two replicated values but does no visual
// work: the animation, the hyperspace starfield, the scenery layers over the play field and
// every random draw (the shared local generator, never the peers' one) happen only where the
// running role is not the server, so thunder and sparks differ between clients.
#pragma once

#include <cstdint>

#include "controller/GameScreens.h"
#include "interpolation/InterpolatedValue.h"
#include "object/RpcCall.h"
#include "screen/ContextBlender.h"

class GameController;
class Renderable;
class Skin;
class Sound;
class Starfield;

// A float that travels as its 32 raw bits (the scroll angle's encoding); a peer's value that
// is not a finite number marks the packet bad.
struct RpcRawFloat {
    float value = 0.0f;
    RpcRawFloat() = default;
    RpcRawFloat(float v) : value(v) {} // NOLINT: converts like the number it carries
    operator float() const { return value; }
};

class ContextBackground : public ContextBlender, public BackgroundScreen {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The scenery kinds (sceneryKind).
    enum SceneryKind : int32_t {
        KIND_NONE = 0,
        KIND_SPACE = 1,
        KIND_UNDERWATER = 2,
        KIND_CAVE = 3,
        KIND_STORM = 4,
        KIND_EARTH = 5,
    };
    static constexpr int32_t STARFIELD_DEFAULT = 0;
    // Seconds of storm before the first lightning strike.
    static constexpr double kFirstThunderTime = 10.0;

    // The starfield and the four scenery sprites; the hyperspace starfield only on a side that
    // is not the server and with the detail option on.
    ContextBackground();
    // Deletes the sprites and starfields (they are not children).
    ~ContextBackground() override;

    // --- Calls (every side) ---
    void setStarfieldSpeed(float speed, bool hyperspace) override;
    void setScrollAngle(float angle) override;
    // Nothing when the kind is the current one; otherwise the scenery layers over the play
    // field go (every child of the controller's scenery screen), and on a client with the
    // detail option on the underwater and storm kinds add theirs.
    void local_setSceneryKind(int32_t kind) override;
    // Only STARFIELD_DEFAULT exists (anything else is a broken invariant); the starfield's
    // look follows the game's first four unlockable switches.
    void local_setStarfieldStyle(int32_t style) override;
    void local_setStarfieldSpeed(float speed, bool hyperspace);
    void local_setScrollAngle(RpcRawFloat angle);
    int32_t sceneryKind() const override { return sceneryKind_; }

    // --- Replication ---
    // The base part, then starfieldSpeed and scrollAngle as halves.
    void netSerializeState(Packet* packet) override;
    // The normal starfield eases to the replicated speed and angle.
    void netPostReplicate() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The controller this screen belongs to (its parent), null before it is attached.
    GameController* controller() const;

    InterpolatedValue hyperspaceFade{0.0f, 0.25f, 1, true, false};
    Starfield* starfield = nullptr;
    Starfield* hyperspaceStarfield = nullptr;
    float starfieldSpeed = 0.0f;
    float scrollAngle = 1.5707964f;
    Renderable* underwaterSprite = nullptr;
    Renderable* stormSprite = nullptr;
    Renderable* stormFlashSprite = nullptr;
    double thunderClock = 0.0;
    double nextThunderTime = kFirstThunderTime;
    InterpolatedValue flashFade{0.0f, 1.0f, 2, true, false};
    Renderable* earthSprite = nullptr;
    QovBase sparks;
    double nextSparkTime = 0.0;

private:
    void tickUnderwater();
    void tickThunder(double time, double dt);
    void tickEarth(double time, double dt);

    int32_t sceneryKind_ = KIND_NONE;
    Sound* thunderSound_ = nullptr;
    Skin* sparkSkin_ = nullptr;
};

namespace rpc_detail {
template <> struct Arg<RpcRawFloat> {
    static void transfer(Packet& p, RpcRawFloat& v);
    static void describe(PropertyContainer* c, RpcRawFloat& v) {
        c->addChild(new PropertyFloat(u"", 0, &v.value));
    }
    static void quantiseArg(RpcRawFloat&) {}
};
} // namespace rpc_detail

// This call and the next are sent by no side of this game (each side runs the bodies
// itself); they stay registered, as a peer may send them.
class ContextBackgroundRpcSetSceneryKind final
    : public RpcCall<ContextBackgroundRpcSetSceneryKind, &ContextBackground::local_setSceneryKind, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Kinds 0 to 5 only.
    bool isAcceptable() const override;
};
class ContextBackgroundRpcSetStarfieldStyle final
    : public RpcCall<ContextBackgroundRpcSetStarfieldStyle, &ContextBackground::local_setStarfieldStyle,
                     RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // A peer's style other than the one that exists is refused rather than made fatal here.
    bool isAcceptable() const override;
};
class ContextBackgroundRpcSetStarfieldSpeed final
    : public RpcCall<ContextBackgroundRpcSetStarfieldSpeed, &ContextBackground::local_setStarfieldSpeed,
                     RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // A speed that is not a number would stay in the starfield's offsets for good.
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(ContextBackgroundRpcSetScrollAngle, &ContextBackground::local_setScrollAngle, RPC::BOTH_SIDES);
