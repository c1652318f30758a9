// Event delivery through the object tree: capture from the root down, the target, then bubbling.
#include "object/QovEvent.h"

#include "object/QovBase.h"

namespace {
QovBase* installedManager = nullptr;
}

QovBase* QovEvent::eventManager() { return installedManager; }

void QovEvent::setEventManager(QovBase* manager) { installedManager = manager; }

bool deliverEvent(QovEvent* event) {
    QovBase* target = event->target;
    if (!target) return false;
    QovBase* parent = target->getParent();
    if (parent && parent->dispatchEventDown(event)) return true;
    if (!target->bIgnoreEvents && target->handleEvent(event)) return true;
    if (parent) return parent->dispatchEventUp(event);
    return false;
}
