// A wide string member: doUString without a length limit of its own; the text is the string.
#pragma once

#include "property/Property.h"

class PropertyUString : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyUString(const WString& name, uint32_t flags, WString* data);

    void netSerializeProperty(Packet* packet) override;
    WString toString() override;
    bool fromString(const WString& text) override;

    WString* pData;
};
