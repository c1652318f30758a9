// A weak reference held as a member by one object (the referrer) to another (the target).
// While set, the link sits in the target's referrer list, so the target's destruction empties
// it and the referrer receives a REFERENCE_DROPPED event: no such reference outlives its target.
#pragma once

#include "object/BasicLink.h"

class QovBase;

class ReferenceLink : public BasicLink {
public:
    explicit ReferenceLink(QovBase* referrer = nullptr) : referrer(referrer) {}
    // Sets the target to null first (the referrer is told when there was one).
    ~ReferenceLink() override;

    // Leaves the old target's referrer list and joins the new one's. Setting null after a
    // target sends the referrer a REFERENCE_DROPPED event; null to null sends nothing.
    void setTarget(QovBase* newTarget);
    QovBase* getTarget() const { return target; }

    QovBase* target = nullptr;
    QovBase* referrer;
};
