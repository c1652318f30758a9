// A double member that travels as a float (a half with AS_HALF). After writing as well as
// reading the member holds that float value, so writer and readers go on with one number.
#pragma once

#include "property/Property.h"

class PropertyDouble : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyDouble(const WString& name, uint32_t flags, double* data, PropertyRange range = kLevelNumberRange);

    void netSerializeProperty(Packet* packet) override;
    // The wire form of one member described with these flags (shared per-class layouts call it).
    static void transfer(Packet* packet, uint32_t flags, double* data);
    WString toString() override;
    // Text outside the declared range is refused like text without a number.
    bool fromString(const WString& text) override;
    const PropertyRange* valueRange() const override { return &range; }
    void numericValues(std::vector<double>& out) const override { out.push_back(*pData); }

    double* pData;
    PropertyRange range;
};
