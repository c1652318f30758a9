// One object's membership in the engine's object list (a node whose owner is the object), or,
// with a null owner, the head of that list.
#pragma once

#include "object/BasicLink.h"

class QovBase;

class ObjectListLink : public BasicLink {
public:
    explicit ObjectListLink(QovBase* owner = nullptr) : owner(owner) {}
    // Forgets its links without unlinking: the owner's destructor has already left the list,
    // and a head being discarded has already released its members (ObjectList).
    ~ObjectListLink() override;

    QovBase* owner;
};
