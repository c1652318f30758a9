// The collision circles' list head of a game object.
#include "world/CircleContainer.h"

CircleContainer::~CircleContainer() { destroyChildren(); }

int CircleContainer::countChildren() const {
    int n = 0;
    for (const BasicLink* c = firstChild; c; c = c->next) ++n;
    return n;
}

void CircleContainer::destroyChildren() {
    while (BasicLink* child = lastChild) child->destroy();
}
