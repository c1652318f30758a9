// The smallest object that refers to another one without owning it (and without being told
// when it goes): the sound groups keep their sounds as children of this class.
#pragma once

#include "object/QovBase.h"

class QovBasePointer : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    QovBasePointer() = default;

    // The child list, then pObject as an object reference.
    void netSerializeState(Packet* packet) override;
    // QovBase's descriptors, then "pObject" (a pointer with QovBase as target class).
    void addPropertiesTo(PropertyContainer* container) override;

    QovBase* pObject = nullptr;
};
