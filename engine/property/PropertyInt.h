// A signed 32-bit member: doInt, or doUInt with the UNSIGNED flag; text "%d".
#pragma once

#include "property/Property.h"

class PropertyInt : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyInt(const WString& name, uint32_t flags, int32_t* data);

    void netSerializeProperty(Packet* packet) override;
    // The wire form of one member described with these flags (shared per-class layouts call it).
    static void transfer(Packet* packet, uint32_t flags, int32_t* data);
    WString toString() override;
    bool fromString(const WString& text) override;

    int32_t* pData;
};
