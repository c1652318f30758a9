// A replicated state's numbers with their ranges: written, read into copies, applied whole.
#include "wire/StateFields.h"

#include <cstring>

#include "base/Log.h"
#include "wire/Packet.h"

double StateFields::Field::value() const {
    switch (member) {
    case Member::INT32: return *static_cast<const int32_t*>(target);
    case Member::FLOAT: return *static_cast<const float*>(target);
    case Member::DOUBLE: return *static_cast<const double*>(target);
    case Member::BOOL: return *static_cast<const bool*>(target) ? 1.0 : 0.0;
    }
    return 0.0;
}

void StateFields::Field::set(double v) const {
    switch (member) {
    case Member::INT32: *static_cast<int32_t*>(target) = static_cast<int32_t>(v); break;
    case Member::FLOAT: *static_cast<float*>(target) = static_cast<float>(v); break;
    case Member::DOUBLE: *static_cast<double*>(target) = v; break;
    case Member::BOOL: *static_cast<bool*>(target) = v != 0.0; break;
    }
}

void StateFields::add(const WString& name, Wire wire, Member member, void* target, double min, double max) {
    fields_.push_back(Field{name, wire, member, target, min, max});
}

void StateFields::whole(const WString& name, int32_t& member, int32_t min, int32_t max) {
    add(name, Wire::INT, Member::INT32, &member, min, max);
}

void StateFields::count(const WString& name, int32_t& member) {
    add(name, Wire::COUNT, Member::INT32, &member, 0.0, 2147483647.0);
}

void StateFields::number(const WString& name, float& member, double min, double max) {
    add(name, Wire::FLOAT, Member::FLOAT, &member, min, max);
}

void StateFields::half(const WString& name, float& member, double min, double max) {
    add(name, Wire::HALF, Member::FLOAT, &member, min, max);
}

void StateFields::half(const WString& name, double& member, double min, double max) {
    add(name, Wire::HALF, Member::DOUBLE, &member, min, max);
}

void StateFields::wide(const WString& name, double& member, double min, double max) {
    add(name, Wire::DOUBLE, Member::DOUBLE, &member, min, max);
}

void StateFields::flag(const WString& name, bool& member) { add(name, Wire::BOOL, Member::BOOL, &member, 0.0, 1.0); }

namespace {

// One field through the packet: the member's value written, or the value read (as a double,
// which holds each wire's values exactly).
double transferField(Packet& packet, const StateFields::Field& field) {
    const bool writing = packet.isWriting();
    const double now = writing ? field.value() : 0.0;
    switch (field.wire) {
    case StateFields::Wire::INT: {
        auto v = static_cast<int32_t>(now);
        packet.doInt(v);
        return v;
    }
    case StateFields::Wire::COUNT: {
        auto v = static_cast<uint32_t>(static_cast<int32_t>(now));
        packet.doUInt(v);
        // What would be negative reads as such, and lies outside the count's range.
        return static_cast<int32_t>(v);
    }
    case StateFields::Wire::FLOAT: {
        const auto f = static_cast<float>(now);
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        packet.doRawU32(bits);
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    case StateFields::Wire::HALF: {
        auto v = static_cast<float>(now);
        packet.doHalf(v);
        return v;
    }
    case StateFields::Wire::DOUBLE: {
        uint64_t bits = 0;
        std::memcpy(&bits, &now, sizeof bits);
        uint32_t low = static_cast<uint32_t>(bits), high = static_cast<uint32_t>(bits >> 32);
        packet.doRawU32(low);
        packet.doRawU32(high);
        bits = (static_cast<uint64_t>(high) << 32) | low;
        double v = 0.0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    case StateFields::Wire::BOOL: {
        bool v = now != 0.0;
        packet.doBool(v);
        return v ? 1.0 : 0.0;
    }
    }
    return 0.0;
}

WString shown(const StateFields::Field& field, double value) {
    if (value != value) return u"not a number";
    if (field.member == StateFields::Member::INT32) return formatString(u"%d", static_cast<int32_t>(value));
    return formatString(u"%.9g", value);
}

} // namespace

WString StateFields::refusal(const WString& owner, const Field& field, double value) {
    return formatString(u"%s's %s %s lies outside its range %s to %s", owner, field.name, shown(field, value),
                        shown(field, field.min), shown(field, field.max));
}

bool StateFields::transfer(Packet& packet, const WString& owner) {
    if (packet.hasError()) return false;
    const bool writing = packet.isWriting();
    for (Field& field : fields_) {
        const double value = transferField(packet, field);
        if (packet.hasError()) return false;
        if (writing) continue;
        if (!field.holds(value)) {
            packet.setError();
            QOV_LOG(u"Refused the state received: %s.", refusal(owner, field, value));
            return false;
        }
        field.read = value;
    }
    return true;
}

void StateFields::apply() {
    for (const Field& field : fields_) field.set(field.read);
}
