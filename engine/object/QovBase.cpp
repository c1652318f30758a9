// The object tree's walks (tick, render, picking, events), destruction with the network
// delete, the engine's object list membership, and serialisation through the descriptors.
#include "object/QovBase.h"

#include <cstdint>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/SharedRandom.h"
#include "object/ObjectList.h"
#include "object/ObjectPool.h"
#include "object/ReferenceLink.h"
#include "object/RunningRole.h"
#include "property/PropertyContainer.h"
#include "property/PropertyLayout.h"
#include "property/PropertyInt.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(QovBase, BasicLink, &qovFactory<QovBase>)

namespace {

constexpr uint32_t STORED_OBJECT_MARKER = 0xfefdfcfb;

bool isAncestorOrSelf(const BasicLink* candidate, const BasicLink* node) {
    for (const BasicLink* n = node; n; n = n->parent)
        if (n == candidate) return true;
    return false;
}

} // namespace

QovBase::QovBase() : objectListLink(this) {
    ObjectList* list = ObjectList::current();
    QOV_ASSERT(list != nullptr);
    list->add(&objectListLink);
}

QovBase::~QovBase() {
    if (objectUID > 0 && RunningRole::running())
        QOV_ERROR(formatString(u"Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID));
    destroyEachChild();
    netTree_.reset();
    if (objectListLink.parent) objectListLink.parent->removeChild(&objectListLink);
    // The members' destructors then empty `referrers` (each referrer hears of it) and the
    // BasicLink part unlinks the object from its parent.
}

void* QovBase::operator new(size_t bytes) {
    return ObjectPool::objectsPooled() ? ObjectPool::objects().take(bytes) : ::operator new(bytes);
}

void QovBase::operator delete(void* block, size_t bytes) noexcept {
    if (ObjectPool::objectsPooled())
        ObjectPool::objects().give(block, bytes);
    else
        ::operator delete(block);
}

void QovBase::destroy() {
    if (objectUID > 0) {
        if (RunningRole* role = RunningRole::running()) {
            role->netDelete(this);
            return;
        }
    }
    delete this;
}

void QovBase::tick(double time, double dt) {
    tickState(time, dt);
    if (!firstChild) return; // most game objects have no children
    for (ChildIterator it(this, ChildIterator::DESTROY_DELETED); !it.done; it.advance()) {
        // A layer of thousands of objects would wait on memory several times for each. Fetching
        // only the lines a tick reads, rather than each object's first kilobyte, leaves the
        // memory's bandwidth and the core's outstanding fetches to those lines. Each stage has
        // two children's ticks to arrive where memory is slow (one was too short a lead): the
        // links (and class) of the sixth child after this one, the lines the fourth one's tick
        // reads, and what the second one's tick reaches through them.
        constexpr int kLinksAhead = 6, kOwnAhead = 4, kReachedAhead = 2;
        const BasicLink* ahead[kLinksAhead + 1] = {it.current};
        int known = 1;
        while (known <= kLinksAhead && (ahead[known] = ahead[known - 1]->next)) ++known;
        if (known > kLinksAhead) __builtin_prefetch(ahead[kLinksAhead]);
        if (known > kOwnAhead) static_cast<const QovBase*>(ahead[kOwnAhead])->prefetchTick();
        if (known > kReachedAhead) static_cast<const QovBase*>(ahead[kReachedAhead])->prefetchTickReached();
        static_cast<QovBase*>(it.current)->tick(time, dt);
    }
}

void QovBase::prefetchTick() const {
    constexpr size_t kMostBytes = 1024;
    const size_t shape = getRuntimeClass()->cppShape.size;
    const size_t bytes = shape > 0 && shape < kMostBytes ? shape : kMostBytes;
    prefetchLines(this, reinterpret_cast<const char*>(this) + bytes);
}

void QovBase::render() {
    for (ChildIterator it(this, ChildIterator::DESTROY_DELETED); !it.done; it.advance())
        static_cast<QovBase*>(it.current)->render();
}

QovBase* QovBase::pickObject(int* counter) {
    if (bIgnoreEvents) return nullptr;
    for (ChildIterator it(this, ChildIterator::BACKWARD); !it.done; it.advance()) {
        if (QovBase* hit = static_cast<QovBase*>(it.current)->pickObject(counter)) {
            if (--*counter < 0) return hit;
        }
    }
    if (isMouseInside()) {
        if (--*counter < 0) return this;
    }
    return nullptr;
}

bool QovBase::isMouseInside() { return false; }

bool QovBase::dispatchEventDown(QovEvent* event) {
    if (bIgnoreEvents) return true;
    if (QovBase* up = getParent()) {
        if (up->dispatchEventDown(event)) return true;
    }
    return handleEventDown(event);
}

bool QovBase::dispatchEventUp(QovEvent* event) {
    if (bIgnoreEvents) return false;
    if (handleEventUp(event)) return true;
    if (QovBase* up = getParent()) return up->dispatchEventUp(event);
    return false;
}

bool QovBase::handleEventDown(QovEvent* event) { return eventHandler ? eventHandler->handleEventDown(event) : false; }

bool QovBase::handleEvent(QovEvent* event) { return eventHandler ? eventHandler->handleEvent(event) : false; }

bool QovBase::handleEventUp(QovEvent* event) { return eventHandler ? eventHandler->handleEventUp(event) : false; }

void QovBase::onQOVmodeChange(int /*oldMode*/, int /*newMode*/) {}
void QovBase::onInputModeChange() {}
void QovBase::purge() {}
void QovBase::onPresentationRestored() {}
void QovBase::netPostReplicate() {}
void QovBase::netPostReplicate2() {}

void QovBase::destroyChildren() { destroyEachChild(); }

void QovBase::addChild(BasicLink* child) { BasicLink::addChild(child); }

void QovBase::removeChild(BasicLink* child) { BasicLink::removeChild(child); }

void QovBase::addPropertiesTo(PropertyContainer* container) {
    container->addChild(
        new PropertyInt(u"objectUID", Property::NOT_IN_COMMANDS | Property::NOT_IN_SNAPSHOTS, &objectUID));
    container->addChild(addStateContainer());
}

QovBase* QovBase::getRandomChild() {
    if (!firstChild) return nullptr;
    if (firstChild == lastChild) return static_cast<QovBase*>(firstChild);
    const uint32_t index = (nextSharedRandom() >> 16) % static_cast<uint32_t>(countChildren());
    BasicLink* c = firstChild;
    for (uint32_t i = 0; i < index; ++i) c = c->next;
    return static_cast<QovBase*>(c);
}

void QovBase::setChildrenDisabled(bool disabled) {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (!c->bDeleted) c->bDisabled = disabled;
}

QovBase* QovBase::findContext() {
    // Context belongs to the screen framework; it is found by name so that the object model
    // does not depend on it.
    static const RuntimeClass* contextClass = RuntimeClassManager::getInstance()->findByName(u"Context");
    for (QovBase* o = this; o; o = o->getParent())
        if (o->isKindOf(contextClass)) return o;
    QOV_ERROR(u"Could not find any Context object.");
}

void QovBase::notifyReferrers() {
    for (ChildIterator it(&referrers, 0); !it.done; it.advance()) {
        auto* link = static_cast<ReferenceLink*>(it.current);
        if (!link->referrer) continue;
        QovEvent event;
        event.kind = QovEvent::REFERRERS_NOTIFIED;
        event.source = this;
        event.target = link->referrer;
        event.manager = QovEvent::eventManager();
        event.link = link;
        deliverEvent(&event);
    }
}

std::unique_ptr<PropertyContainer> QovBase::getProperties() {
    auto tree =
        std::make_unique<PropertyContainer>(formatString(u"%s (%08lx)", getRuntimeClass()->getName(),
                                                         static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this))),
                                            0);
    addPropertiesTo(tree.get());
    return tree;
}

namespace {

// The objects whose netSerialize is reading, innermost first. A member object read through
// PropertySubObject is not linked into its holder's tree, so its holder and the holder's
// ancestors are only known from here.
struct ReadingFrame {
    const QovBase* object;
    const ReadingFrame* outer;
};
const ReadingFrame* readingChain = nullptr;

class ReadingScope {
public:
    explicit ReadingScope(const QovBase* object) : frame_{object, readingChain} { readingChain = &frame_; }
    ~ReadingScope() { readingChain = frame_.outer; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    ReadingFrame frame_;
};

// The object, or one that owns it through the tree or through an object being read around it.
bool ownsOrIs(const BasicLink* candidate, const BasicLink* owner) {
    if (isAncestorOrSelf(candidate, owner)) return true;
    for (const ReadingFrame* f = readingChain; f; f = f->outer)
        if (isAncestorOrSelf(candidate, f->object)) return true;
    return false;
}

// Reads object references until the null one and appends each object to the child list. A
// reference that would make a cycle (the object itself, one of its ancestors, or an object
// that holds it as a member while reading it) or that names the game's root is corrupt input; an object that still
// hangs elsewhere is moved here rather than given two parents. A list of one class only (a
// game object's circles) refuses an object of another before it is moved.
void readChildList(BasicLink* owner, Packet* packet, const RuntimeClass* childClass) {
    for (;;) {
        QovBase* child = nullptr;
        if (!packet->doPointer2(child) || packet->hasError() || !child) return;
        // UID 1 is the running game's root: it hangs under its role and nowhere else.
        if (ownsOrIs(child, owner) || child->objectUID == 1 || (childClass && !child->isKindOf(childClass))) {
            packet->setError();
            return;
        }
        if (child->parent) child->parent->removeChild(child);
        owner->BasicLink::addChild(child);
    }
}

} // namespace

void QovBase::netSerialize(Packet* packet) {
    const ReadingScope reading(packet->isWriting() ? nullptr : this);
    if (!netLayout_ && !netTree_) {
        netLayout_ = PropertyLayout::sharedFor(*this);
        if (!netLayout_) netTree_ = getProperties();
    }
    if (netLayout_)
        netLayout_->netSerialize(packet, this);
    else
        netTree_->netSerializeProperty(packet);
    if (packet->hasError()) return;

    if (packet->flags & Packet::FLAG_PERSISTENT) {
        uint32_t marker = STORED_OBJECT_MARKER;
        packet->doRawU32(marker);
        // Out of step with the class layout: a damaged or foreign file, refused as such.
        if (marker != STORED_OBJECT_MARKER) {
            packet->setError();
            return;
        }
    }

    uint8_t hasChildren = firstChild ? 1 : 0;
    packet->doBit(hasChildren, 0);
    if (!(hasChildren & 1) || packet->hasError()) return;

    if (!packet->isWriting()) {
        readChildList(this, packet, nullptr);
        return;
    }
    const bool commandStream = (packet->flags & Packet::FLAG_COMMANDS) != 0;
    for (BasicLink* c = firstChild; c; c = c->next) {
        auto* child = static_cast<QovBase*>(c);
        if (commandStream && child->objectUID <= 0) continue;
        if (child->bSkipSerialization) continue;
        packet->doPointer2(child);
    }
    QovBase* end = nullptr;
    packet->doPointer2(end);
}

void QovBase::invalidateNetTree() {
    netLayout_ = nullptr;
    netTree_.reset();
}

void QovBase::netSerializeState(Packet* packet) { netSerializeChildList(this, packet); }

void netSerializeChildList(BasicLink* owner, Packet* packet, const RuntimeClass* childClass) {
    uint8_t hasChildren = owner->firstChild ? 1 : 0;
    packet->doBit(hasChildren, 0);
    if (!(hasChildren & 1) || packet->hasError()) return;

    if (!packet->isWriting()) {
        readChildList(owner, packet, childClass);
        return;
    }
    for (BasicLink* c = owner->firstChild; c; c = c->next) {
        auto* child = static_cast<QovBase*>(c);
        if (child->objectUID > 0) packet->doPointer2(child);
    }
    QovBase* end = nullptr;
    packet->doPointer2(end);
}

QovBase* createObjectOfClass(const RuntimeClass* record, const RuntimeClass* expectedBase) {
    if (!record || !record->factory) return nullptr;
    if (!expectedBase || !expectedBase->isDerivedFrom(&QovBase::classRecord)) return nullptr;
    if (!record->isDerivedFrom(expectedBase)) return nullptr;
    return static_cast<QovBase*>(record->factory());
}
