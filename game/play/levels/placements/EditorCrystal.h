// A crystal placed in a level: a trigger that fires it makes the in-game crystal, which stands
// where this object stands in the scrolling level and leaves once the camera passes this
// object's disappear point on the rail.
#pragma once

#include "levels/A99Object.h"
#include "levels/RailActivationLength.h"

class EditorCrystal : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorCrystal();
    // EditorObject's, then "disappearRail".
    void addPropertiesTo(PropertyContainer* container) override;
    bool canSpawn() const override { return true; }
    QovBase* spawnInGameObject(int32_t* spawnSequence) override;
    // The game's enemy container.
    QovBase* getSpawnedObjectList() override;

    RailActivationLength disappearRail;
};
