// Level collision proxies.
#include "levels/placements/LevelCollisionProxy.h"

#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/Spawn.h"
#include "levels/placements/EditorCollisionCircle.h"
#include "levels/EditorLevel.h"
#include "levels/placements/EditorNavCommand.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsLevels.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(LevelCollisionProxy, GameObject, class_ids::LevelCollisionProxy)
QOV_RPC_CLASS(LevelCollisionProxyRpcSetup, class_ids::LevelCollisionProxyRpcSetup)

namespace {

EditorCollisionCircle* levelCircle(int32_t uid) {
    GameController* gc = GameController::current();
    auto* level = gc ? dynamic_cast<EditorLevel*>(gc->level.get()) : nullptr;
    return level ? dynamic_cast<EditorCollisionCircle*>(EditorLevel::findInListByUID(level->collisionList, uid))
                 : nullptr;
}

} // namespace

LevelCollisionProxy::LevelCollisionProxy() = default;

EditorCollisionCircle* LevelCollisionProxy::editorObject() const {
    return static_cast<EditorCollisionCircle*>(editorObject_.getTarget());
}

void LevelCollisionProxy::setEditorObject(EditorCollisionCircle* circle) { editorObject_.setTarget(circle); }

void LevelCollisionProxy::setup(int32_t uid) { LevelCollisionProxyRpcSetup::call(this, uid); }

void LevelCollisionProxy::local_setup(int32_t uid) {
    setEditorObject(levelCircle(uid));
    EditorCollisionCircle* editor = editorObject();
    if (!editor) {
        gameConsoleLine(u"LevelCollisionProxy::local_setup", formatString(u"Cannot find editor UID %d", uid));
        return;
    }
    mirrorLocal(new CollisionCircle(), [&](CollisionCircle* circle) {
        collisionCircles.addChild(circle);
        circle->local_setup(this, 0.0f, 0.0f, 0.0f, editor->circleRadius);
        circle->local_setExcluded(true);
    });
    follow();
}

void LevelCollisionProxy::follow() {
    EditorCollisionCircle* editor = editorObject();
    if (!editor) return;
    position = EditorNavCommand::levelToGameView(editor->position);
    updateVisuals();
}

void LevelCollisionProxy::tick(double time, double dt) {
    follow();
    {
        const RoleClientScope scope;
        GameController* gc = GameController::current();
        EditorCollisionCircle* editor = editorObject();
        if (!scope.isClient && gc) {
            const float r = editor ? editor->circleRadius : 0.0f;
            if (!editor || !EditorCollisionCircle::overlaps(position.x, position.y, r, gc->visibleArea))
                bDeleted = true;
        }
    }
    QovBase::tick(time, dt);
}

void LevelCollisionProxy::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    int32_t uid = editorObject() ? editorObject()->editorObjectUID : -1;
    packet->doInt(uid);
    if (!packet->isWriting()) setEditorObject(uid < 0 ? nullptr : levelCircle(uid));
}

void LevelCollisionProxy::netPostReplicate() {
    GameObject::netPostReplicate();
    if (GameController* gc = GameController::current()) {
        getCollisionCircles(&gc->enemyCircles);
        getCollisionCircles(&gc->playerCircles);
    }
}
