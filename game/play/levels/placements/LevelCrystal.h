// The crystal spikes of a level: a crystal that stands where its placement stands in the
// scrolling level (the crystal's own slide is not used) and, on the server, leaves once the
// camera passes the placement's disappear point (never for a point of 0).
#pragma once

#include "enemies/Crystal2.h"

class EditorCrystal;

class LevelCrystal : public Crystal2 {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void tick(double time, double dt) override;
    // After the crystal's: the placement (UID).
    void netSerializeState(Packet* packet) override;

    // Call on every side: the placement found by its UID in the misc list, the crystal's circles.
    void setEditorObject(int32_t editorUID);
    void local_setEditorObject(int32_t editorUID);

    EditorCrystal* editorObject = nullptr;
};

QOV_DECLARE_RPC(LevelCrystalRpcSetEditorObject, &LevelCrystal::local_setEditorObject, RPC::BOTH_SIDES);
