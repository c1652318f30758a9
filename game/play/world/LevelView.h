// What the game uses of a planet's scenery level: its camera rail (the nodes in rail order with
// the values the level computes when it is loaded), its camera, its trigger points, its
// per-frame update and its solid terrain. The level classes implement it; tests use a
// hand-built one.
#pragma once

#include <cstdint>

#include "math/V3.h"

class GameController;
class QovBase;

struct RailNode {
    V3 position;
    int32_t nodeType = 0; // 1 and 2 stop the rail while a wave runs
    float cameraSpeed = 25.0f;
    float cameraAcceleration = 25.0f;
    float cameraZoomFactor = 1.0f;
    float cameraZoomTimeFactor = 1.0f;
    float directionOfTravel = -999.0f; // below -9: follow the rail
    // Computed at load: the wave in the planet that begins here (type-2 nodes up to and
    // including this one, minus 1), the length of the segment to the next node (0 for the
    // last) and the rail distance at the node.
    int32_t key = 0;
    float segmentLength = 0.0f;
    float railDistance = 0.0f;
};

class LevelView {
public:
    virtual ~LevelView() = default;
    virtual int32_t railNodeCount() const = 0;
    // Null outside 0..count-1.
    virtual const RailNode* railNode(int32_t index) const = 0;
    // The index of the node whose key equals `key`, else the last node's (-1 on an empty rail).
    int32_t findCameraRailNodeByKey(int32_t key) const {
        const int32_t n = railNodeCount();
        for (int32_t i = 0; i < n; ++i)
            if (railNode(i)->key == key) return i;
        return n - 1;
    }
    virtual void setCameraPosition(float x, float y, float z) = 0;
    // Where the level's camera is (the background's depth-dependent scenery reads its y).
    virtual V3 cameraPosition() const = 0;
    // Draws the level as a screen of its own (the game's debug view of the level).
    virtual void renderView() = 0;
    virtual void resetTriggerPoints() = 0;
    // The object of the level's list of other objects (grids, placements, commands) with that
    // editor UID; null when there is none.
    virtual QovBase* findMiscObjectByUID(int32_t) const { return nullptr; }
    virtual void tick(double time, double dt) = 0;
    // The level's scenery layers, rear parallax, rear, front, front parallax (0..3): the game
    // hangs them into its own draw layers, where they tick and draw with the play field. Null
    // when the level has none at that index.
    virtual QovBase* sceneryLayer(int32_t) const { return nullptr; }
    // Forgets a scenery layer that was destroyed where it hung (a peer may clear a draw
    // layer with everything in it); only the address is compared, never read.
    virtual void forgetSceneryLayer(const QovBase*) {}

    // The level's solid terrain at a point of the game's view (the game's camera on the rail
    // carried into the level): whether a colliding piece holds the point (the ship crashes);
    // the bounce of `velocity` off the first colliding piece that holds it (true when it
    // bounced: the pickups); the outward normal of the segment under the point in the first
    // piece that holds it (true then: the ice rocks). A level without terrain answers false.
    virtual bool terrainSolidAt(const ::GameController&, const V3&) const { return false; }
    virtual bool terrainBounce(const ::GameController&, const V3&, V3&) const { return false; }
    virtual bool terrainNormalAt(const ::GameController&, const V3&, V3*) const { return false; }
};
