// The intrusive tree node under every engine object: parent, sibling and child links plus
// the deleted and disabled marks. Also used on its own as the head of private node lists.
// A node owns its children: deleting it deletes them.
#pragma once

#include <cstdint>

#include "object/RuntimeClass.h"

class QovBase;

class BasicLink {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    BasicLink() = default;
    // Unlinks the node from its parent and deletes its children through their destructors.
    virtual ~BasicLink();
    // Deletes the node (QovBase routes registered objects to the network delete instead).
    virtual void destroy();
    // The node as an engine object, or null for a bare node (a list head). What a dynamic_cast
    // answers, without its search of the class graph: a parent is asked for at every level of
    // every event's way through the tree.
    virtual QovBase* asObject() { return nullptr; }

    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;

    // None of these takes the child out of a former list: the caller unlinks it first.
    void addChild(BasicLink* child);
    void prependChild(BasicLink* child);
    void insertChildAfter(BasicLink* child, BasicLink* after);
    void insertChildBefore(BasicLink* child, BasicLink* before);
    // The child's parent becomes null; its sibling links stay until its next insertion.
    void removeChild(BasicLink* child);
    // Unlinks and deletes the children from last to first until the list is empty.
    void deleteChildren();
    // Destroys the children from last to first (each through destroy) until the list is empty.
    void destroyEachChild();
    // Children counted, deleted and disabled ones included.
    int countChildren() const;

    BasicLink* prev = nullptr;
    BasicLink* next = nullptr;
    BasicLink* firstChild = nullptr;
    BasicLink* lastChild = nullptr;
    BasicLink* parent = nullptr;
    bool bDeleted = false;  // never visited again; destroyed by the next walk that may destroy
    bool bDisabled = false; // left out of ordinary walks, but kept
};

// The cursor of every walk over a child list. The node after `current` is fixed before the
// caller sees `current`, so the visit may destroy or unlink `current` (never another sibling).
//
//     for (ChildIterator it(node, ChildIterator::DESTROY_DELETED); !it.done; it.advance()) ...
class ChildIterator {
public:
    enum : uint32_t {
        BACKWARD = 1,         // from lastChild along prev
        DESTROY_DELETED = 2,  // destroy each deleted child the cursor leaves or passes
        INCLUDE_DISABLED = 4, // visit disabled children too
    };

    // Starts at the first (or, backwards, the last) child and advances to the first visit.
    ChildIterator(BasicLink* owner, uint32_t flags);

    void advance();

    bool done = false;
    BasicLink* current = nullptr;
    uint32_t flags;
    BasicLink* owner;
    BasicLink* next;
};
