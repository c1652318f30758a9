// A float member: a half with AS_HALF, else its 4 bytes; text "%.9lf" trimmed (2 -> "2.0").
#pragma once

#include "property/Property.h"

class PropertyFloat : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyFloat(const WString& name, uint32_t flags, float* data, PropertyRange range = kLevelNumberRange);

    void netSerializeProperty(Packet* packet) override;
    // The wire form of one member described with these flags (shared per-class layouts call it).
    static void transfer(Packet* packet, uint32_t flags, float* data);
    WString toString() override;
    // Text outside the declared range is refused like text without a number.
    bool fromString(const WString& text) override;
    const PropertyRange* valueRange() const override { return &range; }
    void numericValues(std::vector<double>& out) const override { out.push_back(static_cast<double>(*pData)); }

    float* pData;
    PropertyRange range;
};
