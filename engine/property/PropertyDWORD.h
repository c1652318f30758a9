// An unsigned 32-bit member: a raw word; text "%08x".
#pragma once

#include "property/Property.h"

class PropertyDWORD : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyDWORD(const WString& name, uint32_t flags, uint32_t* data);

    void netSerializeProperty(Packet* packet) override;
    WString toString() override;
    bool fromString(const WString& text) override;

    uint32_t* pData;
};
