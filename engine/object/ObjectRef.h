// A typed weak reference from one object to another that reads like a plain pointer of the
// target's class but is emptied when the target is destroyed (a ReferenceLink underneath).
// References that a peer can set (an owner or a partner named in a call or a state copy) are
// kept this way, so that the named object going away can never leave one pointing at freed
// memory.
#pragma once

#include "object/ReferenceLink.h"

template <class T> class ObjectRef {
public:
    // The referrer hears of a lost target through a REFERENCE_DROPPED event; null tells nobody.
    explicit ObjectRef(QovBase* referrer = nullptr) : link_(referrer) {}
    ObjectRef(const ObjectRef&) = delete;
    ObjectRef& operator=(const ObjectRef&) = delete;

    ObjectRef& operator=(T* object) {
        link_.setTarget(object);
        return *this;
    }
    T* get() const { return static_cast<T*>(link_.target); }
    operator T*() const { return get(); } // NOLINT: reads like the pointer it replaces
    T* operator->() const { return get(); }
    // Where the target's address is kept: the only part of the reference a read of it touches.
    const void* targetSlot() const { return &link_.target; }

private:
    ReferenceLink link_;
};
