// An object that the described object holds as a member or owns: it travels through its own
// netSerialize (descriptors, marker, children).
#pragma once

#include "property/Property.h"

class PropertySubObject : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertySubObject(const WString& name, uint32_t flags, QovBase* data);

    void netSerializeProperty(Packet* packet) override;
    // "sub(%08lx)" with the member object's address.
    WString toString() override;

    QovBase* pData;
};
