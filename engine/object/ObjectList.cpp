// The engine's list of live objects and the pointer through which new objects find it.
#include "object/ObjectList.h"

namespace {
ObjectList* currentList = nullptr;
}

ObjectList::~ObjectList() {
    while (BasicLink* link = head.lastChild) head.removeChild(link);
    if (currentList == this) currentList = nullptr;
}

int ObjectList::count() const {
    int n = 0;
    for (const BasicLink* link = head.firstChild; link; link = link->next) ++n;
    return n;
}

ObjectList* ObjectList::current() { return currentList; }

void ObjectList::setCurrent(ObjectList* list) { currentList = list; }
