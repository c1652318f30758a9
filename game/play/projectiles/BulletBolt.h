// The plain enemy shot: an animated energy bolt that flies straight at constant speed and hurts
// the first player circle it meets (a point with a margin of 8 x its scale against the
// circles' swept paths). It has no player owner, so it only ever hits players. The layered
// kind draws a second, separately coloured animation over the first. The kinds differ only in
// their frames; every kind animates at 4 cycles a second.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "projectiles/StraightShot.h"
#include "render/Renderable.h"

class Texture;

class BulletBolt : public StraightShot {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kHitMargin = 8.0f; // times the sprite's scale

    BulletBolt();
    void tick(double time, double dt) override;

    // Call on every side: start (x and y as halves, z arrives as 0), direction, speed, scale
    // and colour.
    void construct(float x, float y, float z, float angle, float speed, float scale, uint32_t colour);
    virtual void local_construct(const RpcPosition& at, float angle, float speed, float scale, uint32_t colour);

    // The frame an animation phase shows out of `count` frames (0 without frames).
    static int32_t frameAt(float phase, int32_t count);
    // phase + dt x rate, wrapped into [0, 1).
    static float advancePhase(float phase, double dt, float rate);

    Texture* frames = nullptr; // the back layer's sheet (null without resources)
    float animationRate = 1.0f;
    float animationPhase = 0.0f;

protected:
    // The kinds' sheet and rate.
    void setFrames(const char16_t* sheet, float rate);
};

class BulletBoltLayered : public BulletBolt {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BulletBoltLayered();
    ~BulletBoltLayered() override;
    // After the bolt's: the front colour (raw word).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    // The bolt and its children, then the front layer.
    void render() override;

    // Call on every side: the bolt's, then the front layer's colour.
    void construct(float x, float y, float z, float angle, float speed, float scale, uint32_t colour,
                   uint32_t frontColour);
    void local_constructLayered(const RpcPosition& at, float angle, float speed, float scale, uint32_t colour,
                                uint32_t frontColour);

    Texture* frontFrames = nullptr;
    Renderable front;

protected:
    void setFrontFrames(const char16_t* sheet);
};

// The kinds.
class BulletBolt1 : public BulletBoltLayered {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletBolt1();
};
// Its sheets are not among the program's resources: it draws nothing, but a peer's creation
// of one is no longer fatal.
class BulletBolt2 : public BulletBoltLayered {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletBolt2();
};
class BulletBolt3 : public BulletBolt {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletBolt3();
};
class BulletBolt4 : public BulletBolt {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletBolt4();
};
class BulletBolt5 : public BulletBolt {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletBolt5();
};

QOV_DECLARE_RPC(BulletBoltRpcConstruct, &BulletBolt::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletBoltLayeredRpcConstruct, &BulletBoltLayered::local_constructLayered, RPC::BOTH_SIDES);
