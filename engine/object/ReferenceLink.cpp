// Weak references that tell their holder when the target goes.
#include "object/ReferenceLink.h"

#include "object/QovBase.h"

ReferenceLink::~ReferenceLink() { setTarget(nullptr); }

void ReferenceLink::setTarget(QovBase* newTarget) {
    QovBase* oldTarget = target;
    if (oldTarget) oldTarget->referrers.removeChild(this);
    target = newTarget;
    if (newTarget) {
        newTarget->referrers.addChild(this);
        return;
    }
    if (oldTarget) {
        QovEvent event;
        event.kind = QovEvent::REFERENCE_DROPPED;
        event.target = referrer;
        event.manager = QovEvent::eventManager();
        event.link = this;
        deliverEvent(&event);
    }
}
