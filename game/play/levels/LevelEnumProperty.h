// An enumerated member of a level object: a signed integer with a fixed number of choices
// (0 .. count-1). A level file is outside input and may carry any value, so a value read out of
// range is forced to the nearest choice with one console line instead of reaching code that
// trusts the range.
#pragma once

#include <cstdint>

#include "property/PropertyEnumBase.h"

class LevelEnumProperty : public PropertyEnumBase {
public:
    LevelEnumProperty(const WString& name, uint32_t flags, int32_t* data, int32_t count);

    void netSerializeProperty(Packet* packet) override;
    WString toString() override;
    bool fromString(const WString& text) override;
    bool sharedMembers(std::vector<const void*>& members) const override;
    void moveMembers(std::ptrdiff_t bytes) override;

    int32_t* pData;
    int32_t count;
};
