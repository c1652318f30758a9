// Test stand-ins for what the engine object publishes to the object model: an object list of
// the test's own, a running network role whose network delete is recorded, and the event
// manager stamped into reference events. Every test also has a default object list
// (ObjectListEnvironment.cpp), so any test may create objects.
#pragma once

#include <vector>

#include "object/ObjectList.h"
#include "object/QovBase.h"
#include "object/QovEvent.h"
#include "object/RunningRole.h"

// Publishes a fresh object list for one scope; objects made meanwhile are counted in it.
class ScopedObjectList {
public:
    ScopedObjectList() : previous_(ObjectList::current()) { ObjectList::setCurrent(&list_); }
    ~ScopedObjectList() { ObjectList::setCurrent(previous_); }
    ScopedObjectList(const ScopedObjectList&) = delete;
    ScopedObjectList& operator=(const ScopedObjectList&) = delete;

    ObjectList& get() { return list_; }
    int count() const { return list_.count(); }

private:
    ObjectList list_;
    ObjectList* previous_;
};

// A running role for one scope. Its network delete does what the real one does on this side
// (unregister, then delete) and records the UID; nothing travels anywhere.
class ScopedRunningRole : public RunningRole {
public:
    ScopedRunningRole() : previous_(RunningRole::running()) { RunningRole::setRunning(this); }
    ~ScopedRunningRole() { RunningRole::setRunning(previous_); }
    ScopedRunningRole(const ScopedRunningRole&) = delete;
    ScopedRunningRole& operator=(const ScopedRunningRole&) = delete;

    void netDelete(QovBase* object) override {
        deletedUIDs.push_back(object->objectUID);
        object->objectUID = -1;
        delete object;
    }
    // A server without peers: nothing is sent and no table is kept.
    bool isServerSide() const override { return true; }
    void registerObject(QovBase*, int32_t) override {}
    void unregisterTree(QovBase*) override {}

    std::vector<int32_t> deletedUIDs;

private:
    RunningRole* previous_;
};

// Publishes an object as the engine's event manager for one scope.
class ScopedEventManager {
public:
    explicit ScopedEventManager(QovBase* manager) : previous_(QovEvent::eventManager()) {
        QovEvent::setEventManager(manager);
    }
    ~ScopedEventManager() { QovEvent::setEventManager(previous_); }
    ScopedEventManager(const ScopedEventManager&) = delete;
    ScopedEventManager& operator=(const ScopedEventManager&) = delete;

private:
    QovBase* previous_;
};
