// The descriptor tree of a class flattened once into a table of member offsets and kinds, so
// that every object of the class is written and read without a tree of its own: objects by
// the thousand (late joins, saved games, level files) share one table per class.
//
// A table is shared only when it is sure to describe every object of the class alike: the
// object is exactly of its registered class (so the class's size is known), every described
// member lies inside the object, and every descriptor is of a kind the table knows (scalars,
// strings, plain pointers, member objects, plain containers, the kinds that say they can be
// kept so, and remote calls, which store nothing). Any other tree stays with its
// object, as before. A class whose set of descriptors depends on its state names the set with
// QovBase::netDescriptorVariant; builds with assertions compare each object's own tree with
// its class's table once and stop on a difference.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "property/PropertyPointer.h"
#include "property/PropertyRange.h"

class Packet;
class Property;
class PropertyContainer;
class QovBase;

class PropertyLayout {
public:
    // The table shared by the object's class and descriptor variant, made from the object's
    // own tree the first time; null when the class's trees cannot be shared.
    static const PropertyLayout* sharedFor(QovBase& object);

    // Does what the kept tree's netSerializeProperty would do, for `object` (of the class).
    void netSerialize(Packet* packet, QovBase* object) const;
    // The first value of `object` (of the class) that the table reads and that lies outside its
    // descriptor's range, as findValueOutsideRange finds it in a tree (member objects through
    // their own descriptors, at depth + 1); the fault names the kept tree's descriptor.
    PropertyRangeFault findValueOutsideRange(QovBase& object, PropertyRangeSearch& search, int depth) const;

    PropertyLayout(const PropertyLayout&) = delete;
    PropertyLayout& operator=(const PropertyLayout&) = delete;

private:
    // The wire forms of the scalar descriptors are told apart once, here (UInt: an unsigned
    // integer; HalfFloat, HalfDouble: as halves), so that running the table decides nothing per
    // flag. Own: a descriptor of a kind with a transfer of its own (Property::sharedMembers),
    // kept from the first object's tree with its member pointers made relative to the object.
    enum class Kind : uint8_t {
        Int, UInt, Float, HalfFloat, Double, HalfDouble, Bool, Word, Text, Pointer, SubObject, Own
    };
    struct Entry {
        Kind kind;
        uint32_t flags;     // the descriptor's own flags
        uint32_t skip;      // SKIP_READ / SKIP_WRITE of the descriptor and its containers
        int32_t offset;     // of the member (an own descriptor's first) from the object's QovBase
        PropertyPointer::Slot pointer; // for pointers: their member type
        Property* own = nullptr;       // for own descriptors: the kept descriptor
        Property* described = nullptr; // the kept tree's descriptor (its name and range)
        bool operator==(const Entry& other) const;
    };

    PropertyLayout() = default;
    // Null when the tree holds a kind not known here or a member outside [begin, end).
    static std::unique_ptr<PropertyLayout> compile(QovBase& object, const char* begin, const char* end);
    bool addEntries(PropertyContainer* container, uint32_t skip, const QovBase& object, const char* begin,
                    const char* end);

    std::vector<Entry> entries_;
    // The first object's tree, kept while the table runs descriptors of it (Kind::Own).
    std::unique_ptr<PropertyContainer> tree_;
};
