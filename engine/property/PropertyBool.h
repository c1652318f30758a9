// A bool member: one bit. Its text is one character (14 ticked, 13 unticked), the marks the
// GUI shows in front of flag list entries; it is never meant for line-based text files.
#pragma once

#include "property/Property.h"

class PropertyBool : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyBool(const WString& name, uint32_t flags, bool* data);

    void netSerializeProperty(Packet* packet) override;
    // The wire form of one member (shared per-class layouts call it).
    static void transfer(Packet* packet, bool* data);
    WString toString() override;
    // "name:true" / "name:false".
    WString describe() override;

    bool* pData;
};
