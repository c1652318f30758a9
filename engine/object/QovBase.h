// The common base of every engine and game object: a node of the object tree that owns its
// children, ticks and renders them, picks the object under the pointer, routes events through
// the tree, carries a state machine, a network object UID and its property descriptors, and
// belongs to the engine's object list for its whole life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "object/BasicLink.h"
#include "object/ObjectListLink.h"
#include "object/QovEvent.h"
#include "object/ReferrerList.h"
#include "object/StateBase.h"

class Packet;
class PropertyContainer;
class PropertyLayout;

class QovBase : public BasicLink, public StateBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The factories of all object classes hand out this base.
    using FactoryBase = QovBase;

    // Joins the published object list (fatal when none is published: objects exist only
    // while an engine, or a test fixture, owns a list).
    QovBase();
    // Fatal for a registered object while a role runs (it must leave through destroy); then
    // destroys the children from last to first, leaves the object list, empties every
    // ReferenceLink pointing here (each referrer hears of it) and unlinks from the parent.
    ~QovBase() override;
    // A registered object while a role runs goes through the network delete, any other is
    // deleted at once; either way it is gone on return.
    void destroy() override;

    // Every object's block comes from the object pool (ObjectPool::objects()), where the
    // blocks of objects that went are kept for the next ones of their size.
    static void* operator new(size_t bytes);
    static void operator delete(void* block, size_t bytes) noexcept;
    // A class aligned beyond the pool's blocks takes its block from the heap.
    static void* operator new(size_t bytes, std::align_val_t alignment) { return ::operator new(bytes, alignment); }
    static void operator delete(void* block, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    // The object's own tickState, then every child's tick (deleted children are destroyed
    // on the way, disabled ones skipped).
    virtual void tick(double time, double dt);
    virtual void render();
    // The tick walk over a parent's children fetches memory ahead of the child it ticks: the
    // links of the child six ahead, the object's own lines that its tick reads four children
    // ahead (prefetchTick), and the memory its tick reaches through pointers held in those
    // lines two children ahead (prefetchTickReached: a game object's circles). Here: the block's
    // first kilobyte, or the whole block where the class record gives a smaller size; nothing
    // reached.
    virtual void prefetchTick() const;
    virtual void prefetchTickReached() const {}
    // The n-th object under the pointer, topmost first (n = *counter, counted down on each
    // hit): descendants before ancestors, later children before earlier ones.
    virtual QovBase* pickObject(int* counter);
    virtual bool isMouseInside();
    virtual bool dispatchEventDown(QovEvent* event);
    virtual bool dispatchEventUp(QovEvent* event);
    // The three handlers pass the event on to eventHandler when one is set; false otherwise.
    virtual bool handleEventDown(QovEvent* event);
    virtual bool handleEvent(QovEvent* event);
    virtual bool handleEventUp(QovEvent* event);
    virtual void onQOVmodeChange(int oldMode, int newMode);
    virtual void onInputModeChange();
    virtual void purge();
    virtual void onPresentationRestored();
    // Descriptors, stored-file marker, then the child list as object references. Reading
    // bad input sets the packet's error and stops; it never ends the program. The descriptors
    // are run from a table shared by every object of the class (PropertyLayout), or, where
    // the class's trees cannot be shared, from a tree built on the first call and kept with
    // the object.
    virtual void netSerialize(Packet* packet);
    // Forgets the descriptors in use; a class whose set of descriptors depends on its state
    // calls it when that state changes, and the next netSerialize looks them up afresh.
    void invalidateNetTree();
    // The descriptors the object was last written or read with: its class's shared table, or
    // the tree of its own where none is shared; both null before its first netSerialize.
    const PropertyLayout* netLayout() const { return netLayout_; }
    PropertyContainer* netTree() const { return netTree_.get(); }
    // Names the object's set of descriptors among its class's sets: 0 unless a class
    // describes some members only in some states (Renderable: an owned skin is not described).
    virtual uint32_t netDescriptorVariant() const { return 0; }
    // The child list alone (registered children only); subclasses add their state after it.
    virtual void netSerializeState(Packet* packet);
    virtual void netPostReplicate();
    virtual void netPostReplicate2();
    // Destroys the children from last to first.
    virtual void destroyChildren();
    // Virtual forms of the plain list operations, so that remote calls can run them.
    virtual void addChild(BasicLink* child);
    virtual void removeChild(BasicLink* child);

    // --- Remote procedure call stubs (QovBaseRpc.h): each runs on both sides ---
    void rpcDestroyChildren();
    void rpcAddChild(QovBase* child);
    void rpcRemoveChild(QovBase* child);
    void rpcNetPostReplicate();
    void rpcNetPostReplicate2();
    // A state change on every side: without delay at once everywhere; with a delay timed by
    // the server, while clients only record the state that will come.
    void setState(int32_t newState, double delay);
    // Sets the state and restarts its time without the change notification.
    void syncState(int32_t newState);
    // What the calls run.
    void local_setState(int32_t newState, double delay);
    void local_syncState(int32_t newState);
    // Moves the child here from wherever it hangs.
    void local_addChild(QovBase* child);
    // Only a child of this object is removed.
    void local_removeChild(QovBase* child);

    // "objectUID" (never serialised by containers), then the "StateBase" container.
    void addPropertiesTo(PropertyContainer* container) override;

    // Null without children, the only child without drawing a number, otherwise a child drawn
    // with the shared generator (deleted and disabled children included).
    QovBase* getRandomChild();
    void setChildrenDisabled(bool disabled);
    // The nearest object of class Context (or derived) among this object and its ancestors;
    // fatal when there is none.
    QovBase* findContext();
    // Sends REFERRERS_NOTIFIED to the holder of every ReferenceLink pointing here.
    void notifyReferrers();
    // A new descriptor tree "<class name> (<address>)" for this object; it must go before the
    // object does.
    std::unique_ptr<PropertyContainer> getProperties();

    bool isValidUID() const { return objectUID > 0; }
    // The object's class record is `base` or derives from it.
    bool isKindOf(const RuntimeClass* base) const { return getRuntimeClass()->isDerivedFrom(base); }

    // The parent when it is an object; null when unlinked or held in a plain list head.
    QovBase* getParent() const { return parent ? parent->asObject() : nullptr; }
    QovBase* asObject() override { return this; }

    bool bVisible = true;
    bool bSkipVisibility = false;
    bool bIgnoreEvents = false;      // the object and its subtree take no part in picking and events
    bool bSkipSerialization = false; // left out of the parent's written child list
    // Set by the object that holds this one by a plain pointer as a part of its own (the game
    // controller's screens and layers and its current wave, an enemy's navigator): a part is
    // destroyed with its owner, never alone, so a peer's call that would free it or take it out
    // of its place (a delete, its parent's destroy-children, a move) is refused. The owner's
    // own code still replaces and destroys its parts.
    bool bOwnedPart = false;
    int32_t objectUID = -1;          // above 0: registered with a network role
    QovBase* eventHandler = nullptr; // handles this object's events in its place
    ReferrerList referrers;
    ObjectListLink objectListLink;

private:
    const PropertyLayout* netLayout_ = nullptr;  // the class's shared table, once looked up
    std::unique_ptr<PropertyContainer> netTree_; // the object's own, where no table is shared
};

// Fetches every cache line (of 64 bytes) that holds a byte of [begin, end) ahead of its use.
inline void prefetchLines(const void* begin, const void* end) {
    constexpr uintptr_t kLine = 64;
    const uintptr_t last = reinterpret_cast<uintptr_t>(end);
    for (uintptr_t at = reinterpret_cast<uintptr_t>(begin) & ~(kLine - 1); at < last; at += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}

// The state of a child list of objects (QovBase's, or a plain list head's that holds objects):
// a bit for whether there are children, then the registered ones' references up to a null one.
// Read, the objects named are appended (taken from where they hang); a reference that would
// make a cycle or names the game's root sets the packet's error, and so does, in a list of one
// class only (childClass), an object of another, before that object is moved.
void netSerializeChildList(BasicLink* owner, Packet* packet, const RuntimeClass* childClass = nullptr);

// Creates an object through a class record read from outside (a packet, a file, the editor):
// null unless the record exists, derives from `expectedBase` (which itself must derive from
// QovBase) and has a factory. No factory runs before these checks.
QovBase* createObjectOfClass(const RuntimeClass* record, const RuntimeClass* expectedBase);
