// The base of the property descriptors: named, typed objects that point at one member of a
// described object and write it into a Packet, read it back, print it and parse it. A
// descriptor tree is an object tree: containers hold their descriptors as children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/WString.h"
#include "object/QovBase.h"
#include "property/PropertyRange.h"

class Property : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Flag bits. Bits 1 and 2 keep a descriptor out of everything a container writes or
    // reads; a descriptor's own netSerialize compares them with the packet's kind bits.
    enum : uint32_t {
        NOT_IN_COMMANDS = 1,
        NOT_IN_SNAPSHOTS = 2,
        AS_HALF = 4,           // a float or double member travels as a 16-bit half
        EDITOR_MARK = 8,       // the level editor's own use
        CONSTRUCTOR = 16,      // the constructor descriptor of a class (PropertyClass)
        RESOURCE = 32,         // a pointer member names a resource, carried by its name
        UNSIGNED = 64,         // an integer member travels unsigned
        EDITOR_HIDDEN = 128,   // removed from the level editor's view
        UNRESOLVED_SLOT = 256, // a pointer keeps a 4-byte slot in snapshots that do not resolve references
        SKIP_READ = 512,       // written, but skipped when reading
        SKIP_WRITE = 1024,     // read, but skipped when writing
    };

    Property(const WString& name, uint32_t flags);

    // Returns at once when the descriptor's bit 1 or 2 meets the same kind bit of the packet;
    // otherwise hands the packet to each child. Writes nothing itself.
    void netSerialize(Packet* packet) override;

    virtual void netSerializeProperty(Packet* packet);
    virtual WString toString();
    // Sets the member from the text; text that holds no valid value for the member (no number
    // where one is wanted, a number the member cannot hold) leaves it unchanged and gives false.
    virtual bool fromString(const WString& text);
    // "name:value".
    virtual WString describe();
    // A numeric member's declared range (PropertyRange.h), null for other kinds; whether it
    // takes whole numbers only; its values as numbers (an array's elements in order).
    virtual const PropertyRange* valueRange() const { return nullptr; }
    virtual bool takesWholeNumbers() const { return false; }
    virtual void numericValues(std::vector<double>& /*out*/) const {}

    // A kind with a transfer of its own that a class's shared table may still keep: made for
    // one object, it is run for any object of the class by moving its member pointers by the
    // distance between the two. sharedMembers lists the members the descriptor points at (false:
    // the kind cannot be kept so, the default); moveMembers moves every member pointer by `bytes`.
    virtual bool sharedMembers(std::vector<const void*>& /*members*/) const { return false; }
    virtual void moveMembers(std::ptrdiff_t /*bytes*/) {}

    // Destroys every descriptor below this one, at any depth, whose flags have a bit of mask.
    void removeFlaggedProperties(uint32_t mask);
    // The constructor descriptor of a tree: the last-declared flag-16 descriptor, a nested
    // one before its container; null when there is none.
    Property* findConstructorProperty();

    uint32_t flags;
    WString name;
};
