// Per-class descriptor tables: made from the first object's tree, then run against any object
// of the class by member offset.
#include "property/PropertyLayout.h"

#include <map>
#include <typeinfo>
#include <typeindex>
#include <utility>

#include "base/Fatal.h"
#include "base/Format.h"
#include "property/PropertyBitflag.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyRPCBase.h"
#include "property/PropertyReferenceBase.h"
#include "property/PropertySubObject.h"
#include "property/PropertyUColor.h"
#include "property/PropertyUString.h"
#include "wire/Packet.h"

namespace {

using LayoutKey = std::pair<std::type_index, uint32_t>;

// Made on the main thread, kept for the program's life: never destroyed, so that no table
// outlives anything it would need at exit.
std::map<LayoutKey, std::unique_ptr<PropertyLayout>>& layouts() {
    static auto* table = new std::map<LayoutKey, std::unique_ptr<PropertyLayout>>();
    return *table;
}

} // namespace

std::unique_ptr<PropertyLayout> PropertyLayout::compile(QovBase& object, const char* begin, const char* end) {
    std::unique_ptr<PropertyContainer> tree = object.getProperties();
    std::unique_ptr<PropertyLayout> layout(new PropertyLayout());
    // The tree's root is run directly, never through a parent's loop: its own flags do not count.
    if (!layout->addEntries(tree.get(), 0, object, begin, end)) return nullptr;
    layout->tree_ = std::move(tree);
    return layout;
}

bool PropertyLayout::Entry::operator==(const Entry& other) const {
    if (kind != other.kind || flags != other.flags || skip != other.skip || offset != other.offset) return false;
    if (kind == Kind::Own) return typeid(*own) == typeid(*other.own);
    return !(kind == Kind::Pointer) || pointer == other.pointer;
}

bool PropertyLayout::addEntries(PropertyContainer* container, uint32_t skip, const QovBase& object,
                                const char* begin, const char* end) {
    const char* base = reinterpret_cast<const char*>(&object);
    for (ChildIterator it(container, 0); !it.done; it.advance()) {
        auto* child = static_cast<Property*>(it.current);
        // The same children that PropertyContainer::netSerializeProperty visits.
        if (child->flags & (Property::NOT_IN_COMMANDS | Property::NOT_IN_SNAPSHOTS)) continue;
        const uint32_t childSkip = skip | (child->flags & (Property::SKIP_READ | Property::SKIP_WRITE));
        // A remote call's arguments are filled in by the user, never stored with the object.
        if (dynamic_cast<PropertyRPCBase*>(child)) continue;
        std::vector<const void*> members;
        if (child->sharedMembers(members)) {
            if (members.empty()) return false;
            for (const void* member : members) {
                const char* at = static_cast<const char*>(member);
                if (!at || at < begin || at >= end) return false;
            }
            const ptrdiff_t first = static_cast<const char*>(members.front()) - base;
            // From here on its members are counted from the object: moved onto each object in turn.
            child->moveMembers(-static_cast<ptrdiff_t>(reinterpret_cast<uintptr_t>(base)));
            entries_.push_back(
                Entry{Kind::Own, child->flags, childSkip, static_cast<int32_t>(first), {}, child, child});
            continue;
        }
        const RuntimeClass* cls = child->getRuntimeClass();
        // A descriptor is known by its record only when it is exactly of that class: an
        // unregistered subclass answers with its parent's record but may transfer its own way.
        if (!cls->cppShape.type || *cls->cppShape.type != typeid(*child)) return false;
        if (cls == &PropertyContainer::classRecord) {
            if (!addEntries(static_cast<PropertyContainer*>(child), childSkip, object, begin, end)) return false;
            continue;
        }
        if (cls == &Property::classRecord) continue; // writes nothing
        Entry entry{Kind::Int, child->flags, childSkip, 0, {}, nullptr, child};
        const void* member = nullptr;
        size_t size = 0;
        if (cls == &PropertyInt::classRecord || cls == &PropertyBitflag::classRecord) {
            member = static_cast<PropertyInt*>(child)->pData;
            size = sizeof(int32_t);
        } else if (cls == &PropertyFloat::classRecord) {
            entry.kind = Kind::Float;
            member = static_cast<PropertyFloat*>(child)->pData;
            size = sizeof(float);
        } else if (cls == &PropertyDouble::classRecord) {
            entry.kind = Kind::Double;
            member = static_cast<PropertyDouble*>(child)->pData;
            size = sizeof(double);
        } else if (cls == &PropertyBool::classRecord) {
            entry.kind = Kind::Bool;
            member = static_cast<PropertyBool*>(child)->pData;
            size = sizeof(bool);
        } else if (cls == &PropertyDWORD::classRecord) {
            entry.kind = Kind::Word;
            member = static_cast<PropertyDWORD*>(child)->pData;
            size = sizeof(uint32_t);
        } else if (cls == &PropertyUColor::classRecord) {
            entry.kind = Kind::Word;
            member = static_cast<PropertyUColor*>(child)->pData;
            size = sizeof(uint32_t);
        } else if (cls == &PropertyUString::classRecord) {
            entry.kind = Kind::Text;
            member = static_cast<PropertyUString*>(child)->pData;
            size = sizeof(WString);
        } else if (cls == &PropertyPointer::classRecord || cls == &PropertyReferenceBase::classRecord) {
            entry.kind = Kind::Pointer;
            member = static_cast<PropertyPointer*>(child)->pData;
            entry.pointer = static_cast<PropertyPointer*>(child)->slot();
            size = sizeof(void*);
        } else if (cls == &PropertySubObject::classRecord) {
            entry.kind = Kind::SubObject;
            member = static_cast<PropertySubObject*>(child)->pData;
            size = sizeof(QovBase);
        } else {
            return false; // a kind with behaviour of its own stays in a tree of the object's own
        }
        if (child->flags & Property::UNSIGNED && entry.kind == Kind::Int) entry.kind = Kind::UInt;
        if (child->flags & Property::AS_HALF && entry.kind == Kind::Float) entry.kind = Kind::HalfFloat;
        if (child->flags & Property::AS_HALF && entry.kind == Kind::Double) entry.kind = Kind::HalfDouble;
        const char* at = static_cast<const char*>(member);
        // A member elsewhere (another object's, a global) is not the same for every object.
        if (!at || at < begin || at + size > end) return false;
        entry.offset = static_cast<int32_t>(at - base);
        entries_.push_back(entry);
    }
    return true;
}

const PropertyLayout* PropertyLayout::sharedFor(QovBase& object) {
    const RuntimeClass::CppShape& shape = object.getRuntimeClass()->cppShape;
    // Only an object exactly of its registered class has a known size (an unregistered
    // subclass answers with its parent's record).
    if (!shape.type || *shape.type != typeid(object)) return nullptr;
    const char* begin = static_cast<const char*>(dynamic_cast<const void*>(&object));
    const char* end = begin + shape.size;
    const LayoutKey key{std::type_index(typeid(object)), object.netDescriptorVariant()};
    auto found = layouts().find(key);
    if (found == layouts().end()) return layouts().emplace(key, compile(object, begin, end)).first->second.get();
#ifndef NDEBUG
    // One set of descriptors per class and variant is what lets the table be shared.
    if (found->second) {
        std::unique_ptr<PropertyLayout> own = compile(object, begin, end);
        if (!own || own->entries_ != found->second->entries_)
            QOV_ERROR(formatString(u"The descriptors of %s differ between its objects: name the sets with "
                                   u"netDescriptorVariant.",
                                   object.getRuntimeClass()->getName()));
    }
#endif
    return found->second.get();
}

void PropertyLayout::netSerialize(Packet* packet, QovBase* object) const {
    char* base = reinterpret_cast<char*>(object);
    const uint32_t skipped = packet->isWriting() ? Property::SKIP_WRITE : Property::SKIP_READ;
    for (const Entry& e : entries_) {
        if (packet->hasError()) return;
        if (e.skip & skipped) continue;
        void* member = base + e.offset;
        switch (e.kind) {
        case Kind::Int:
            packet->doInt(*static_cast<int32_t*>(member));
            break;
        case Kind::UInt: {
            auto* data = static_cast<int32_t*>(member);
            uint32_t v = static_cast<uint32_t>(*data);
            packet->doUInt(v);
            *data = static_cast<int32_t>(v);
            break;
        }
        case Kind::Float:
            packet->doFloat(*static_cast<float*>(member));
            break;
        case Kind::HalfFloat:
            packet->doHalf(*static_cast<float*>(member));
            break;
        case Kind::Double:
        case Kind::HalfDouble: {
            // Single precision on the wire, and in the member afterwards on either side.
            auto* data = static_cast<double*>(member);
            float v = static_cast<float>(*data);
            if (e.kind == Kind::HalfDouble)
                packet->doHalf(v);
            else
                packet->doFloat(v);
            *data = static_cast<double>(v);
            break;
        }
        case Kind::Bool:
            PropertyBool::transfer(packet, static_cast<bool*>(member));
            break;
        case Kind::Word:
            packet->doRawU32(*static_cast<uint32_t*>(member));
            break;
        case Kind::Text:
            packet->doUString(*static_cast<WString*>(member));
            break;
        case Kind::Pointer:
            e.pointer.transfer(packet, member);
            break;
        case Kind::SubObject:
            static_cast<QovBase*>(member)->netSerialize(packet);
            break;
        case Kind::Own: {
            const auto at = static_cast<ptrdiff_t>(reinterpret_cast<uintptr_t>(base));
            e.own->moveMembers(at);
            e.own->netSerializeProperty(packet);
            e.own->moveMembers(-at);
            break;
        }
        }
    }
}

PropertyRangeFault PropertyLayout::findValueOutsideRange(QovBase& object, PropertyRangeSearch& search,
                                                         int depth) const {
    char* base = reinterpret_cast<char*>(&object);
    for (const Entry& e : entries_) {
        // Never read from stored data, and so never refused there.
        if (e.skip & Property::SKIP_READ) continue;
        void* member = base + e.offset;
        double value = 0.0;
        switch (e.kind) {
        case Kind::Int:
        case Kind::UInt:
            value = static_cast<double>(*static_cast<int32_t*>(member));
            break;
        case Kind::Float:
        case Kind::HalfFloat:
            value = static_cast<double>(*static_cast<float*>(member));
            break;
        case Kind::Double:
        case Kind::HalfDouble:
            value = *static_cast<double*>(member);
            break;
        case Kind::SubObject:
            if (PropertyRangeFault fault =
                    findValueOutsideRangeOf(*static_cast<QovBase*>(member), search, depth + 1))
                return inMember(fault, propertyPath(e.described));
            continue;
        case Kind::Own: {
            if (!e.own->valueRange()) continue;
            const auto at = static_cast<ptrdiff_t>(reinterpret_cast<uintptr_t>(base));
            e.own->moveMembers(at);
            const PropertyRangeFault fault = ::findValueOutsideRange(e.own, search);
            e.own->moveMembers(-at);
            if (fault) return fault;
            continue;
        }
        default:
            continue;
        }
        const PropertyRange* range = e.described->valueRange();
        if (range && !range->holds(value)) return {e.described, value, -1, {}};
    }
    return {};
}
