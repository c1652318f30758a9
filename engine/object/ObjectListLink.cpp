// An object's node in the engine's object list.
#include "object/ObjectListLink.h"

ObjectListLink::~ObjectListLink() {
    // The base destructor would unlink and delete; a list node owns neither its neighbours
    // nor its members.
    prev = next = firstChild = lastChild = parent = nullptr;
}
