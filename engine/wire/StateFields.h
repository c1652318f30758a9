// The numbers of a replicated object's state with the ranges its receiver takes them in. A
// joining client's state is a call's arguments in all but name: every number of it has a range,
// declared where the object lists its fields (as a call declares its arguments' ranges,
// RpcRange), and one listing serves the writer, the reader and the tests.
//
// Reading is outside input: every number is read into a copy first, and the first value
// outside its range (not-a-number and the infinities lie outside every range) refuses the whole
// state: the packet's error is set, one log line names the object, the field and the value, and
// the object's members stay as they were. Only a state read whole and in range is applied.
//
//     StateFields fields;
//     fields.whole(u"wave", wave, 0, 120);
//     fields.number(u"viewScale", viewScale, 1.0 / 1024, 1024);
//     if (fields.transfer(*packet, u"GameController") && !packet->isWriting()) fields.apply();
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

class Packet;

class StateFields {
public:
    // How a field travels: doInt, doUInt (a count: 0 up, what would be negative arrives as a
    // number above INT32_MAX), a float's 32 bits whole (so that a value not finite arrives as it
    // was sent and is refused by its range), doHalf, a double's 64 bits whole, doBool.
    enum class Wire : uint8_t { INT, COUNT, FLOAT, HALF, DOUBLE, BOOL };
    // The member's own type.
    enum class Member : uint8_t { INT32, FLOAT, DOUBLE, BOOL };

    struct Field {
        WString name;
        Wire wire;
        Member member;
        void* target;
        double min;
        double max;
        double read = 0.0; // the value read, applied with the others
        bool holds(double value) const { return value >= min && value <= max; }
        // The member's value now, and the member set (to a value of its type).
        double value() const;
        void set(double value) const;
    };

    // The listing, in wire order: a whole number, a count (0 to INT32_MAX), a float sent whole,
    // a float or double sent as a half, a double sent whole, a flag.
    void whole(const WString& name, int32_t& member, int32_t min, int32_t max);
    void count(const WString& name, int32_t& member);
    void number(const WString& name, float& member, double min, double max);
    void half(const WString& name, float& member, double min, double max);
    void half(const WString& name, double& member, double min, double max);
    void wide(const WString& name, double& member, double min, double max);
    void flag(const WString& name, bool& member);

    // Writes the members, or reads every field into its copy: false when the packet fails
    // (truncated, or already failed) or a value read lies outside its range; that refusal sets
    // the packet's error and logs the owner's field and the value, once.
    bool transfer(Packet& packet, const WString& owner);
    // The copies read into the members (after a transfer that read them all).
    void apply();

    const std::vector<Field>& fields() const { return fields_; }

    // The sentence of a refusal: "GameController's viewScale 3.0000001e+38 lies outside its range
    // 0.0009765625 to 1024".
    static WString refusal(const WString& owner, const Field& field, double value);

private:
    void add(const WString& name, Wire wire, Member member, void* target, double min, double max);
    std::vector<Field> fields_;
};
