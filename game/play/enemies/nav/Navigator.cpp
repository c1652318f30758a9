// Navigators: the server's hand-over between commands, the blend and the tilt.
#include "enemies/nav/Navigator.h"

#include <cmath>
#include <vector>

#include "controller/Spawn.h"
#include "enemies/nav/NavCommand.h"
#include "enemies/nav/NavFixedTarget.h"
#include "math/Angles.h"
#include "math/Easing.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"
#include "world/GameObject.h"

QOV_RUNTIME_CLASS_ID(Navigator, QovBase, class_ids::Navigator)
QOV_RPC_CLASS(NavigatorRpcAddCommand, class_ids::NavigatorRpcAddCommand)
QOV_RPC_CLASS(NavigatorRpcSetCurrentCommand, class_ids::NavigatorRpcSetCurrentCommand)
QOV_RPC_CLASS(NavigatorRpcSetFixedTarget, class_ids::NavigatorRpcSetFixedTarget)
QOV_RPC_CLASS(NavigatorRpcSetLoopMode, class_ids::NavigatorRpcSetLoopMode)
QOV_RPC_CLASS(NavigatorRpcSetTiltMode, class_ids::NavigatorRpcSetTiltMode)

Navigator::~Navigator() {
    baseCommand = nullptr;
    baseSlot.destroyChildren();
}

void Navigator::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* o = owner;
    packet->doPointer2(o);
    packet->doHalf(position.x);
    packet->doHalf(position.y);
    packet->doHalf(heading);
    packet->doHalf(tiltAngle);
    packet->doInt(tiltMode);
    packet->doInt(loopWord);
    QovBase* base = baseCommand;
    packet->doPointer2(base);
    if (packet->hasError()) return;
    if (!packet->isWriting()) {
        if (tiltMode < 0 || tiltMode > 7) {
            packet->setError();
            return;
        }
        owner = dynamic_cast<GameObject*>(o);
        position.z = 0.0f;
    }
    baseSlot.netSerializeState(packet);
    if (packet->hasError() || packet->isWriting()) return;
    baseCommand = dynamic_cast<NavCommand*>(base);
    if (baseCommand && baseCommand->getParent() != &baseSlot) baseCommand = nullptr;
    if (baseCommand) {
        baseCommand->navigator = this;
        baseCommand->bOwnedPart = true;
    }
    // The queue comes from the peer: anything in it but commands makes the state malformed.
    for (BasicLink* c = firstChild; c; c = c->next) {
        auto* cmd = dynamic_cast<NavCommand*>(c);
        if (!cmd) {
            packet->setError();
            return;
        }
        cmd->navigator = this;
    }
}

bool Navigator::isQueueEmpty() const { return getHeadCommand() == nullptr; }

NavCommand* Navigator::getHeadCommand() const {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (!c->bDeleted) return static_cast<NavCommand*>(c);
    return nullptr;
}

void Navigator::tick(double time, double dt) {
    NavCommand* head = getHeadCommand();
    // Most ticks have nothing to hand over or start: the scope the server's calls need is set
    // up only when there is.
    const bool handOver = head ? (head->bFinished || !head->bStarted) : (loopWord != 0 && baseCommand);
    if (handOver) {
        const RoleClientScope scope;
        if (!scope.isClient) {
            if (head && head->bFinished) setCurrentCommand(head);
            else if (!head && loopWord != 0 && baseCommand) setCurrentCommand(nullptr);
            head = getHeadCommand();
            if (head && !head->bStarted) startHead(head);
        }
    }
    if (baseCommand) baseCommand->tick(time, dt);
    if (head && head->bStarted) head->tick(time, dt);
    place(head);
}

void Navigator::startHead(NavCommand* head) {
    if (!baseCommand) {
        head->start(position.x, position.y, 0.0f, heading);
        return;
    }
    // A command held in the same formation as the base command starts from the base's target
    // in that formation's frame, as its own target is given: the world position would add the
    // formation's offset once more at every start.
    QovBase* formation = head->attachedFormation();
    if (formation && formation == baseCommand->attachedFormation())
        head->start(baseCommand->localTarget.x, baseCommand->localTarget.y, 0.0f, baseCommand->localHeading);
    else
        head->start(baseCommand->target.x, baseCommand->target.y, 0.0f, baseCommand->heading);
}

void Navigator::place(NavCommand* head) {
    if (head && head->bStarted) {
        if (head->interpolates() && baseCommand) {
            interpolateVector(position, baseCommand->target, head->target, head->influence, head->curve);
            const float to = unwindAngleTowards(head->heading, baseCommand->heading);
            heading = easeInterpolate(head->curve, baseCommand->heading, to, clamp01(head->influence));
        } else {
            position = head->target;
            heading = head->heading;
        }
    } else if (baseCommand) {
        position = baseCommand->target;
        heading = baseCommand->heading;
    }
    switch (tiltMode) {
    case 0: tiltAngle = 0.0f; break;
    case 1: tiltAngle = -0.5f * std::cos(heading); break;
    case 2: tiltAngle = -0.25f * std::cos(heading); break;
    case 3: tiltAngle = -0.125f * std::cos(heading); break;
    case 4: tiltAngle = -0.0625f * std::cos(heading); break;
    case 7: tiltAngle = heading + kAnglePi; break;
    default: tiltAngle = heading; break;
    }
}

void Navigator::displaceBase(NavCommand* newBase) {
    NavCommand* old = baseCommand;
    baseCommand = newBase;
    if (newBase) {
        if (BasicLink* p = newBase->parent) p->removeChild(newBase);
        baseSlot.addChild(newBase);
        newBase->bOwnedPart = true;
    }
    if (!old || old == newBase) return;
    baseSlot.removeChild(old);
    old->bOwnedPart = false;
    if (loopWord == 1) {
        addChild(old);
        old->restart();
    } else {
        old->destroy();
        if (loopWord != 0) loopWord -= 1;
    }
}

void Navigator::local_setCurrentCommand(NavCommand* command) {
    // A command of another Navigator is refused; a fresh one (the egg's release) is taken.
    if (command && command->navigator && command->navigator != this) return;
    if (command) command->navigator = this;
    displaceBase(command);
}

void Navigator::local_addCommand(NavCommand* command) {
    if (!command) return;
    // A base command (this navigator's or another's) stays in its slot: its navigator holds it.
    if (!QOV_REQUIRE(!command->bOwnedPart)) return;
    if (BasicLink* p = command->parent) p->removeChild(command);
    addChild(command);
    command->navigator = this;
    command->restart();
}

void Navigator::local_setFixedTarget(float x, float y, float h, QovBase* formation) {
    std::vector<NavCommand*> queued;
    for (BasicLink* c = firstChild; c; c = c->next) queued.push_back(static_cast<NavCommand*>(c));
    for (NavCommand* c : queued) c->destroy();
    if (NavCommand* old = baseCommand) {
        baseCommand = nullptr;
        old->destroy();
    }
    mirrorLocal(new NavFixedTarget(), [&](NavFixedTarget* fixed) {
        fixed->navigator = this;
        fixed->local_setTarget(x, y, h);
        fixed->local_setAttachedFormation(formation);
        baseSlot.addChild(fixed);
        baseCommand = fixed;
        fixed->bOwnedPart = true;
        fixed->tick(0.0, 0.0);
    });
    place();
    if (owner) owner->position = position;
}

void Navigator::local_setTiltMode(int32_t mode) {
    if (mode >= 0 && mode <= kLastTiltMode) tiltMode = mode;
}

void Navigator::addCommand(NavCommand* command) { NavigatorRpcAddCommand::call(this, command); }
void Navigator::setCurrentCommand(NavCommand* command) { NavigatorRpcSetCurrentCommand::call(this, command); }
void Navigator::setFixedTarget(float x, float y, float, float h, QovBase* formation) {
    NavigatorRpcSetFixedTarget::call(this, x, y, h, formation);
}
void Navigator::setLoopMode(int32_t word) { NavigatorRpcSetLoopMode::call(this, word); }
void Navigator::setTiltMode(int32_t mode) {
    // A mode outside the range changes nothing, so it is not sent (a peer refuses it).
    if (mode >= 0 && mode <= kLastTiltMode) NavigatorRpcSetTiltMode::call(this, mode);
}
