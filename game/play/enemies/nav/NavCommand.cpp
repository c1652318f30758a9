// Navigation commands: targets relative to a formation, the blend-in influence and durations.
#include "enemies/nav/NavCommand.h"

#include <cmath>

#include "enemies/nav/Navigator.h"
#include "render/Renderable.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"
#include "world/GameObject.h"

QOV_RUNTIME_CLASS_ID(NavCommand, QovBase, class_ids::NavCommand)
QOV_RPC_CLASS(NavCommandRpcSetDuration, class_ids::NavCommandRpcSetDuration)
QOV_RPC_CLASS(NavCommandRpcSetInfluenceInterpolation, class_ids::NavCommandRpcSetInfluenceInterpolation)
QOV_RPC_CLASS(NavCommandRpcSetAttachedFormation, class_ids::NavCommandRpcSetAttachedFormation)
QOV_RPC_CLASS(NavCommandRpcStart, class_ids::NavCommandRpcStart)

NavCommand::NavCommand() : formation_(this) {}

void NavCommand::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(localTarget.x);
    packet->doHalf(localTarget.y);
    packet->doHalf(localHeading);
    packet->doBool(bFinished);
    packet->doBool(bStarted);
    packet->doInt(curve);
    packet->doHalf(rate);
    packet->doFloat(influence);
    packet->doDouble(duration);
    packet->doDouble(elapsed);
    QovBase* f = formation_.getTarget();
    packet->doPointer2(f);
    if (packet->hasError()) return;
    if (!packet->isWriting()) {
        if (curve < 0 || curve > kLastCurve) packet->setError();
        else formation_.setTarget(f);
    }
}

void NavCommand::restart() {
    elapsed = 0.0;
    bFinished = false;
    bStarted = false;
    influence = interpolates() ? 0.0f : 1.0f;
}

void NavCommand::update(double) {}
void NavCommand::onStart(float, float, float, float) {}

void NavCommand::tick(double, double dt) {
    update(dt);
    target = localTarget;
    heading = localHeading;
    // Every frame for every command: the class records' walk rather than dynamic_cast.
    QovBase* held = formation_.getTarget();
    if (held && held->isKindOf(&Renderable::classRecord)) {
        auto* f = static_cast<Renderable*>(held);
        f->local2world(&target, localTarget.x, localTarget.y, localTarget.z);
        const float h =
            f->isKindOf(&GameObject::classRecord) ? static_cast<GameObject*>(f)->formationHeading() : f->rotation.z;
        heading = localHeading + h;
    }
    if (interpolates()) {
        influence += rate * static_cast<float>(dt);
        if (influence > 1.0f) influence = 1.0f;
    }
    if (duration >= 0.0) {
        elapsed += dt;
        if (elapsed >= duration) bFinished = true;
    }
}

void NavCommand::local_setInfluenceInterpolation(int32_t c, float r) {
    curve = (c < 0 || c > kLastCurve) ? 0 : c;
    rate = r;
    influence = 0.0f;
}

void NavCommand::local_start(float x, float y, float h) {
    bStarted = true;
    onStart(x, y, 0.0f, h);
}

void NavCommand::setDuration(double seconds) { NavCommandRpcSetDuration::call(this, seconds); }
void NavCommand::setInfluenceInterpolation(int32_t c, float r) {
    // A curve that does not exist is none, here already: a peer refuses it.
    NavCommandRpcSetInfluenceInterpolation::call(this, (c < 0 || c > kLastCurve) ? 0 : c, r);
}
void NavCommand::setAttachedFormation(QovBase* formation) { NavCommandRpcSetAttachedFormation::call(this, formation); }
void NavCommand::start(float x, float y, float, float h) { NavCommandRpcStart::call(this, x, y, h); }
