// Child list operations of the intrusive tree node and the walk cursor over them.
#include "object/BasicLink.h"

QOV_RUNTIME_CLASS_ROOT(BasicLink, &qovFactory<BasicLink>)

BasicLink::~BasicLink() {
    if (parent) parent->removeChild(this);
    deleteChildren();
}

void BasicLink::destroy() { delete this; }

void BasicLink::destroyEachChild() {
    while (BasicLink* child = lastChild) child->destroy();
}

int BasicLink::countChildren() const {
    int n = 0;
    for (const BasicLink* c = firstChild; c; c = c->next) ++n;
    return n;
}

void BasicLink::addChild(BasicLink* child) {
    child->parent = this;
    child->next = nullptr;
    child->prev = lastChild;
    if (lastChild)
        lastChild->next = child;
    else
        firstChild = child;
    lastChild = child;
}

void BasicLink::prependChild(BasicLink* child) {
    child->parent = this;
    child->prev = nullptr;
    child->next = firstChild;
    if (firstChild)
        firstChild->prev = child;
    else
        lastChild = child;
    firstChild = child;
}

void BasicLink::insertChildAfter(BasicLink* child, BasicLink* after) {
    if (after == lastChild) {
        addChild(child);
        return;
    }
    child->parent = this;
    child->prev = after;
    child->next = after->next;
    after->next->prev = child;
    after->next = child;
}

void BasicLink::insertChildBefore(BasicLink* child, BasicLink* before) {
    if (!firstChild) {
        addChild(child);
        return;
    }
    if (before == firstChild) {
        prependChild(child);
        return;
    }
    child->parent = this;
    child->next = before;
    child->prev = before->prev;
    before->prev->next = child;
    before->prev = child;
}

void BasicLink::removeChild(BasicLink* child) {
    if (firstChild == child && lastChild == child) {
        firstChild = lastChild = nullptr;
    } else {
        if (child->prev)
            child->prev->next = child->next;
        else
            firstChild = child->next;
        if (child->next)
            child->next->prev = child->prev;
        else
            lastChild = child->prev;
    }
    child->parent = nullptr;
}

void BasicLink::deleteChildren() {
    while (BasicLink* child = lastChild) {
        removeChild(child);
        delete child;
    }
}

ChildIterator::ChildIterator(BasicLink* owner, uint32_t flags)
    : flags(flags), owner(owner), next((flags & BACKWARD) ? owner->lastChild : owner->firstChild) {
    advance();
}

void ChildIterator::advance() {
    if (done) return;
    for (;;) {
        if (current && (flags & DESTROY_DELETED) && current->bDeleted) current->destroy();
        current = next;
        if (!current) {
            done = true;
            return;
        }
        next = (flags & BACKWARD) ? current->prev : current->next;
        // The next node is fetched while this one is visited: a walk over a long list of
        // objects (a layer of a big wave) otherwise waits on memory at every step.
        if (next) __builtin_prefetch(next);
        if (current->bDeleted) continue;
        if (current->bDisabled && !(flags & INCLUDE_DISABLED)) continue;
        return;
    }
}
