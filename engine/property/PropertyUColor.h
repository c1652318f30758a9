// An ARGB colour member: a raw word; text "%08x".
#pragma once

#include "math/UColor.h"
#include "property/Property.h"

class PropertyUColor : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyUColor(const WString& name, uint32_t flags, uint32_t* data);
    PropertyUColor(const WString& name, uint32_t flags, UColor* data) : PropertyUColor(name, flags, &data->argb) {}

    void netSerializeProperty(Packet* packet) override;
    WString toString() override;
    bool fromString(const WString& text) override;

    uint32_t* pData;
};
