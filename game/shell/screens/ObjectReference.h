// A list node that holds a weak reference to another object; the reference reads null once
// that object has been deleted. Menus keep their navigable items as nodes of this kind.
#pragma once

#include "object/QovBase.h"
#include "object/ReferenceLink.h"

class ObjectReference : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    explicit ObjectReference(QovBase* target = nullptr) : link(this) { link.setTarget(target); }
    ~ObjectReference() override { link.setTarget(nullptr); }

    QovBase* getTarget() const { return link.getTarget(); }

    ReferenceLink link;
};
