// The in-game stand-in of a level's collision circle while the circle is in view: an invisible
// object with one circle of the level circle's size, in the enemies' and the players' circle
// lists, so that ships and shots of both sides meet it; it ignores every hit. It follows the
// level circle as the level's camera moves, and the server removes it once its circle has left
// the visible area.
#pragma once

#include <cstdint>

#include "object/ReferenceLink.h"
#include "world/GameObject.h"

class EditorCollisionCircle;

class LevelCollisionProxy : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    LevelCollisionProxy();

    // Follows the level circle; on the server, goes once wholly outside the visible area.
    void tick(double time, double dt) override;
    // After GameObject's: the level circle by its editor UID.
    void netSerializeState(Packet* packet) override;
    // The circles into the controller's enemy and player circle lists.
    void netPostReplicate() override;

    // Every side finds the level circle of that UID in its own level's collision list and gives
    // the proxy its solid circle; without the circle (another level file) the proxy stays
    // without one and the server removes it, with a console line.
    void setup(int32_t editorObjectUID);
    void local_setup(int32_t editorObjectUID);

    // The level circle; null without one, and once the level that holds it is gone (the planet
    // after a level planet keeps the proxy until the server removes it).
    EditorCollisionCircle* editorObject() const;

private:
    void follow();
    void setEditorObject(EditorCollisionCircle* circle);

    ReferenceLink editorObject_{this};
};

QOV_DECLARE_RPC(LevelCollisionProxyRpcSetup, &LevelCollisionProxy::local_setup, RPC::BOTH_SIDES);
