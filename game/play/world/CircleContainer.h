// The list head a game object keeps its collision circles under: a bare tree node, so that the
// head costs a game object 56 bytes rather than a whole object of the tree, and the first
// circle sits near the fields a frame reads anyway. The circles' parent; never registered.
#pragma once

#include "object/QovBase.h"

class Packet;

class CircleContainer : public BasicLink {
public:
    CircleContainer() = default;
    // Destroys the circles left (through the network delete where they are registered).
    ~CircleContainer() override { destroyEachChild(); }

    // The circle list's state as an object's child list is sent (the same bytes); anything but
    // a circle named in it refuses the state before the list takes it.
    void netSerializeState(Packet* packet);
};
