// An integer of flag bits, handled exactly as PropertyInt. The extra pointer names the
// declaring class's own table of flag names, for the level editor; nothing here reads it.
#pragma once

#include "property/PropertyInt.h"

class PropertyBitflag : public PropertyInt {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyBitflag(const WString& name, uint32_t flags, int32_t* data, const void* flagTable);

    const void* flagTable;
};
