// The mover of one enemy: a queue of navigation commands (its children; the first runs) and a
// base command outside the queue, the previous step, from whose target the running command
// blends in. The server hands over when the running command finishes (setCurrentCommand) and
// starts the next (NavCommand::start); both are calls, so every side moves alike. Each tick it
// places itself at the running command's target and derives the tilt its enemy turns by.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/ObjectRef.h"
#include "object/QovBase.h"
#include "object/RpcCall.h"
// Complete, because the calls below carry commands and every unit that sees them builds them.
#include "enemies/nav/NavCommand.h"

class GameObject;
class NavCommand;

class Navigator : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ~Navigator() override;

    // After the child list: owner, position x/y, heading, tilt, tilt mode, loop word, then the
    // base command's slot.
    void netSerializeState(Packet* packet) override;
    // The server's hand-over, then every side's commands, position, heading and tilt. A
    // Navigator has no states of its own, so it keeps no state clock.
    void tick(double time, double dt) override;

    // Calls on every side.
    void addCommand(NavCommand* command);
    void setCurrentCommand(NavCommand* command);
    void setFixedTarget(float x, float y, float z, float heading, QovBase* formation);
    void setLoopMode(int32_t word);
    void setTiltMode(int32_t mode);
    void local_addCommand(NavCommand* command);
    void local_setCurrentCommand(NavCommand* command);
    void local_setFixedTarget(float x, float y, float heading, QovBase* formation);
    void local_setLoopMode(int32_t word) { loopWord = word; }
    void local_setTiltMode(int32_t mode);

    bool isQueueEmpty() const;
    NavCommand* getHeadCommand() const;
    NavCommand* getBaseCommand() const { return baseCommand; }
    const V3& getPosition() const { return position; }
    float getHeading() const { return heading; }
    float getTiltAngle() const { return tiltAngle; }
    int32_t getTiltMode() const { return tiltMode; }
    // The tilt modes are 0 to this; another (a level's) leaves the mode as it is.
    static constexpr int32_t kLastTiltMode = 7;

    ObjectRef<GameObject> owner; // the enemy it moves (a state copy names it)
    V3 position;
    float heading = 0.0f;
    float tiltAngle = 0.0f;
    int32_t tiltMode = 5;
    int32_t loopWord = 0;
    NavCommand* baseCommand = nullptr; // held in baseSlot, the navigator's part (bOwnedPart)
    QovBase baseSlot;

private:
    // The base command's replacement: the displaced base goes back to the queue (word 1) or is
    // destroyed (a non-zero word is lowered by one).
    void displaceBase(NavCommand* newBase);
    // Starts the queue's head where the base command leaves the enemy.
    void startHead(NavCommand* head);
    void place() { place(getHeadCommand()); }
    // With the queue's head already found.
    void place(NavCommand* head);
};

QOV_DECLARE_RPC(NavigatorRpcAddCommand, &Navigator::local_addCommand, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(NavigatorRpcSetCurrentCommand, &Navigator::local_setCurrentCommand, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(NavigatorRpcSetFixedTarget, &Navigator::local_setFixedTarget, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(NavigatorRpcSetLoopMode, &Navigator::local_setLoopMode, RPC::BOTH_SIDES);
QOV_DECLARE_RPC_RANGED(NavigatorRpcSetTiltMode, &Navigator::local_setTiltMode, RPC::BOTH_SIDES,
                       {0, 0, Navigator::kLastTiltMode});
