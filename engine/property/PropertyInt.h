// A signed 32-bit member: doInt, or doUInt with the UNSIGNED flag; text "%d".
#pragma once

#include "property/Property.h"

class PropertyInt : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyInt(const WString& name, uint32_t flags, int32_t* data, PropertyRange range = kWholeNumberRange);

    void netSerializeProperty(Packet* packet) override;
    // The wire form of one member described with these flags (shared per-class layouts call it).
    static void transfer(Packet* packet, uint32_t flags, int32_t* data);
    WString toString() override;
    // Text outside the declared range is refused like text without a number.
    bool fromString(const WString& text) override;
    const PropertyRange* valueRange() const override { return &range; }
    bool takesWholeNumbers() const override { return true; }
    void numericValues(std::vector<double>& out) const override { out.push_back(static_cast<double>(*pData)); }

    int32_t* pData;
    PropertyRange range;
};
