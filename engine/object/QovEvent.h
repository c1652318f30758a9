// The one event record that travels through the object tree: input focus events and the
// reference notifications (a reference dropped, referrers notified). Built on the sender's
// stack and handed to the handlers by address.
#pragma once

class QovBase;
class ReferenceLink;

struct QovEvent {
    enum Kind : int {
        REFERENCE_DROPPED = 0,  // a ReferenceLink lost its target; source null, link set
        REFERRERS_NOTIFIED = 1, // QovBase::notifyReferrers; source the notifying object, link set
        FOCUS_LOST = 2,         // extra = the new focus (may be null)
        FOCUS_GAINED = 3,
        CLICK = 4,
        DRAG = 5,
        KEY = 6,
        POINTER_MOVE = 7,
        FIRST_USER_KIND = 8, // kinds from here on belong to other subsystems
    };

    int kind = 0;
    QovBase* source = nullptr;
    QovBase* target = nullptr;
    QovBase* manager = nullptr; // the engine's input focus manager, in every event
    ReferenceLink* link = nullptr;
    QovBase* extra = nullptr;

    // The engine's input focus manager that the object tree stamps into the events it sends
    // itself; the engine sets it when it creates the manager and clears it when it deletes it.
    static QovBase* eventManager();
    static void setEventManager(QovBase* manager);
};

// Delivers the event to its target t: capture (t's parent's dispatchEventDown; true ends it),
// then t's handleEvent unless t ignores events, then bubbling (t's parent's dispatchEventUp).
// Nothing happens when the target is null. True when a handler consumed the event.
bool deliverEvent(QovEvent* event);
