// The list of every live engine object, in creation order. Each QovBase joins the published
// list when it is constructed and leaves it when it is destroyed. The engine object owns the
// program's list and publishes it for its lifetime; tests publish one of their own.
#pragma once

#include "object/ObjectListLink.h"

class ObjectList {
public:
    ObjectList() = default;
    // Releases the members still listed (they keep living, unlisted) so that none of them
    // touches the discarded head later.
    ~ObjectList();

    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    void add(ObjectListLink* link) { head.addChild(link); }
    int count() const;

    // Calls fn(QovBase*) for each member's owner in list order; the visited object may
    // destroy itself.
    template <class Fn> void forEach(Fn fn) {
        for (ChildIterator it(&head, ChildIterator::INCLUDE_DISABLED); !it.done; it.advance())
            fn(static_cast<ObjectListLink*>(it.current)->owner);
    }

    // The list new objects join; null while no engine (or test) has published one.
    static ObjectList* current();
    static void setCurrent(ObjectList* list);

    ObjectListLink head;
};
