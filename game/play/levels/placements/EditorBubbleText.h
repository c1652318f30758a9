// A level object that a trigger can link to make the player's ship say a text (by its
// language key) in its speech bubble. It makes no game object: the bubble is the solo player's
// own, shown on the client of a local game.
#pragma once

#include "base/WString.h"
#include "levels/A99Object.h"

class EditorBubbleText : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EditorBubbleText();
    // EditorObject's, then "bubbleTextID".
    void addPropertiesTo(PropertyContainer* container) override;

    bool canSpawn() const override { return true; }
    // On a client: the ship says the key's text (nothing for an empty or unknown key). Records
    // nothing; always null.
    QovBase* spawnInGameObject(int32_t* spawnSequence) override;

    WString bubbleTextID;
};
