// The one way a remote procedure call class is declared. A call class names the operation it
// runs (a member function of the target's class, whose parameters are the call's arguments)
// and its sides; the template derives the target class, stores the arguments, writes and
// reads them in declaration order, checks the target and object arguments on receipt, and
// gives the class its stub:
//
//     // header, after the target class:
//     QOV_DECLARE_RPC(ShipRpcFire, &Ship::local_fire, RPC::BOTH_SIDES);
//     // source file (the class ID is stored nowhere but frozen like every class ID):
//     QOV_RPC_CLASS(ShipRpcFire, 0x1234ABCD)
//     // the stub: sends when the rules say so, then runs here
//     void Ship::fire(float angle, Ship* at) { ShipRpcFire::call(this, angle, at); }
//
// An argument whose receiver has a range (an index into a table, an enum, a count, a level)
// declares it with the call, so that a value outside it from a peer refuses the call before the
// body runs, like a wrong class of object:
//
//     // the weapon (argument 0) names one of the table's eight
//     QOV_DECLARE_RPC_RANGED(ShipRpcSetWeapon, &Ship::local_setWeapon, RPC::BOTH_SIDES, {0, 0, 7});
//
// (a class deriving from RpcCall itself declares `static constexpr RpcRange kRanges[]`). A
// class that must refuse more of what a peer sends derives from RpcCall itself and overrides
// RPC::isAcceptable (see QovBaseRpcAddChild).
//
// Argument types and their encodings on the wire:
//   int32_t: doInt          uint32_t (words, colours, seeds): doRawU32    RpcVarUInt: doUInt
//   float: doHalf           double: rounded to float, then doHalf        bool: doBool
//   RpcPosition: x and y as doHalf; z is not sent and arrives as 0
//   WString: doUString, at most 256 units (RpcText<N>: at most N)
//   T* (T an object class): doPointer2, read back only as null or an object of class T
//   RpcResource<T>: doResourcePointer2        RpcBytes<T> (a fixed record): doBytes
//
// Float and double arguments are rounded by the stub to the half that receivers decode before
// anything runs, so every side computes with the same values; for the same reason a position's
// z is set to 0 on the sender's own run, as it arrives on the receivers'.
// A half is always a finite number, and a message from a peer that holds a number that is not
// finite in any encoding is refused as it is read (Packet::bFiniteNumbersOnly), so no call
// body receives a NaN or an infinity from a peer.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/Fatal.h"
#include "base/WString.h"
#include "math/V3.h"
#include "object/QovBase.h"
#include "object/RPC.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"
#include "property/PropertyUString.h"
#include "wire/HalfFloat.h"
#include "wire/Packet.h"
#include "wire/PacketObjectPointer.h"

// An unsigned argument sent as a variable-length integer (small counts, indexes).
struct RpcVarUInt {
    uint32_t value = 0;
    RpcVarUInt() = default;
    RpcVarUInt(uint32_t v) : value(v) {} // NOLINT: converts like the number it carries
    operator uint32_t() const { return value; }
};

// A text argument with a length bound of its own.
template <int32_t MaxLength> struct RpcText {
    WString text;
    RpcText() = default;
    RpcText(WString t) : text(std::move(t)) {} // NOLINT
    operator const WString&() const { return text; }
};

// A resource travelling by its registered name.
template <class T> struct RpcResource {
    T* resource = nullptr;
    RpcResource() = default;
    RpcResource(T* r) : resource(r) {} // NOLINT
    operator T*() const { return resource; }
};

// A fixed record travelling as its bytes.
template <class T> struct RpcBytes {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    RpcBytes() = default;
    RpcBytes(const T& v) : value(v) {} // NOLINT
    operator const T&() const { return value; }
};

// A position in the play field travelling as its x and y; z is not sent and arrives as 0.
struct RpcPosition {
    V3 value;
    RpcPosition() = default;
    RpcPosition(const V3& v) : value(v) {} // NOLINT: converts like the position it carries
    operator const V3&() const { return value; }
};

namespace rpc_detail {

constexpr int32_t kDefaultTextLimit = 256;

inline float quantise(float v) { return halfToFloat(floatToHalf(v)); }

// Whether an object that passed the record check of T is a T: a class that declares no record
// of its own answers with its base's, and the record check alone would then take any object of
// the base, which the call's body would treat as a T. Every call class's classes have their own
// records (the call-class test checks it); this keeps a class that forgets its record from being
// reached all the same.
template <class T> bool isObjectOf(QovBase* object) {
    static const bool ownRecord = RpcObjectClass{&T::classRecord, &typeid(T)}.isOwnRecord();
    return ownRecord || dynamic_cast<T*>(object) != nullptr;
}

template <class T> struct Arg; // one specialisation per argument type

template <> struct Arg<int32_t> {
    static void transfer(Packet& p, int32_t& v) { p.doInt(v); }
    static void describe(PropertyContainer* c, int32_t& v) { c->addChild(new PropertyInt(u"", 0, &v)); }
    static void quantiseArg(int32_t&) {}
};
template <> struct Arg<uint32_t> {
    static void transfer(Packet& p, uint32_t& v) { p.doRawU32(v); }
    static void describe(PropertyContainer* c, uint32_t& v) { c->addChild(new PropertyDWORD(u"", 0, &v)); }
    static void quantiseArg(uint32_t&) {}
};
template <> struct Arg<RpcVarUInt> {
    static void transfer(Packet& p, RpcVarUInt& v) {
        p.doUInt(v.value);
        // Values of 2^31 and above are outside the format.
        if (!p.isWriting() && v.value > 0x7FFFFFFFu) p.setError();
    }
    static void describe(PropertyContainer* c, RpcVarUInt& v) {
        c->addChild(new PropertyInt(u"", Property::UNSIGNED, reinterpret_cast<int32_t*>(&v.value)));
    }
    static void quantiseArg(RpcVarUInt&) {}
};
template <> struct Arg<float> {
    static void transfer(Packet& p, float& v) { p.doHalf(v); }
    static void describe(PropertyContainer* c, float& v) { c->addChild(new PropertyFloat(u"", Property::AS_HALF, &v)); }
    static void quantiseArg(float& v) { v = quantise(v); }
};
template <> struct Arg<double> {
    static void transfer(Packet& p, double& v) {
        float f = static_cast<float>(v);
        p.doHalf(f);
        if (!p.isWriting()) v = f;
    }
    static void describe(PropertyContainer* c, double& v) {
        c->addChild(new PropertyDouble(u"", Property::AS_HALF, &v));
    }
    static void quantiseArg(double& v) { v = quantise(static_cast<float>(v)); }
};
template <> struct Arg<RpcPosition> {
    static void transfer(Packet& p, RpcPosition& v) {
        p.doHalf(v.value.x);
        p.doHalf(v.value.y);
        if (!p.isWriting()) v.value.z = 0.0f;
    }
    static void describe(PropertyContainer* c, RpcPosition& v) {
        c->addChild(new PropertyFloat(u"", Property::AS_HALF, &v.value.x));
        c->addChild(new PropertyFloat(u"", Property::AS_HALF, &v.value.y));
    }
    static void quantiseArg(RpcPosition& v) {
        v.value.x = quantise(v.value.x);
        v.value.y = quantise(v.value.y);
        v.value.z = 0.0f;
    }
};
template <> struct Arg<bool> {
    static void transfer(Packet& p, bool& v) { p.doBool(v); }
    static void describe(PropertyContainer* c, bool& v) { c->addChild(new PropertyBool(u"", 0, &v)); }
    static void quantiseArg(bool&) {}
};
template <> struct Arg<WString> {
    static void transfer(Packet& p, WString& v) { p.doUString(v, kDefaultTextLimit); }
    static void describe(PropertyContainer* c, WString& v) { c->addChild(new PropertyUString(u"", 0, &v)); }
    static void quantiseArg(WString& v) {
        if (v.size() > size_t(kDefaultTextLimit)) v.resize(size_t(kDefaultTextLimit));
    }
};
template <int32_t N> struct Arg<RpcText<N>> {
    static void transfer(Packet& p, RpcText<N>& v) { p.doUString(v.text, N); }
    static void describe(PropertyContainer* c, RpcText<N>& v) { c->addChild(new PropertyUString(u"", 0, &v.text)); }
    static void quantiseArg(RpcText<N>& v) {
        if (v.text.size() > size_t(N)) v.text.resize(size_t(N));
    }
};
template <class T> struct Arg<T*> {
    static_assert(std::is_base_of_v<QovBase, T>, "object arguments are engine objects");
    static void transfer(Packet& p, T*& v) {
        QovBase* o = v;
        p.doObjectPointerOf(o, &T::classRecord);
        if (p.isWriting()) return;
        if (o && !isObjectOf<T>(o)) {
            p.setError();
            o = nullptr;
        }
        v = static_cast<T*>(o);
    }
    static void describe(PropertyContainer* c, T*& v) { c->addChild(new PropertyPointer(u"", 0, &v, &T::classRecord)); }
    static void quantiseArg(T*&) {}
    static void objectClass(std::vector<RpcObjectClass>& out) { out.push_back({&T::classRecord, &typeid(T)}); }
};
template <class T> struct Arg<RpcResource<T>> {
    static void transfer(Packet& p, RpcResource<T>& v) {
        QovBase* o = v.resource;
        p.doResourcePointer2(o);
        if (p.isWriting()) return;
        v.resource = nullptr;
        if (!o) return;
        if (!o->isKindOf(&T::classRecord) || !isObjectOf<T>(o)) {
            p.setError();
            return;
        }
        v.resource = static_cast<T*>(o);
    }
    static void describe(PropertyContainer* c, RpcResource<T>& v) {
        c->addChild(new PropertyPointer(u"", Property::RESOURCE, &v.resource, &T::classRecord));
    }
    static void quantiseArg(RpcResource<T>&) {}
    static void objectClass(std::vector<RpcObjectClass>& out) { out.push_back({&T::classRecord, &typeid(T)}); }
};
template <class T> struct Arg<RpcBytes<T>> {
    static void transfer(Packet& p, RpcBytes<T>& v) { p.doBytes(&v.value, static_cast<int32_t>(sizeof(T))); }
    static void describe(PropertyContainer*, RpcBytes<T>&) {}
    static void quantiseArg(RpcBytes<T>&) {}
};

// The argument types a declared range may name, and their values for its check.
template <class T>
constexpr bool kIsNumber = std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, float> ||
                           std::is_same_v<T, double> || std::is_same_v<T, RpcVarUInt>;
template <class T> void numericValue(const T& v, double& out) {
    if constexpr (std::is_same_v<T, RpcVarUInt>)
        out = static_cast<double>(v.value);
    else if constexpr (kIsNumber<T>)
        out = static_cast<double>(v);
}
template <class Tuple, size_t... I> constexpr bool isNumberAt(int32_t index, std::index_sequence<I...>) {
    return ((static_cast<int32_t>(I) == index && kIsNumber<std::tuple_element_t<I, Tuple>>) || ...);
}

// The classes of the objects an argument names (object and resource arguments name one).
template <class T> void objectClassOf(std::vector<RpcObjectClass>& out) {
    if constexpr (requires { Arg<T>::objectClass(out); }) Arg<T>::objectClass(out);
}

template <class M> struct MethodTraits;
template <class C, class... A> struct MethodTraits<void (C::*)(A...)> {
    using Target = C;
    using Args = std::tuple<std::decay_t<A>...>;
};

} // namespace rpc_detail

// The base of every call class: Derived is the call class itself (CRTP), Method the operation
// it runs on the target, Sides a combination of RPC::Sides. The target's class is the method's
// own, or TargetClass where a class inherits the method from a template that is no class of the
// object model (a receiver then checks the target against TargetClass).
template <class Derived, auto Method, uint32_t SidesValue,
          class TargetClass = typename rpc_detail::MethodTraits<decltype(Method)>::Target>
class RpcCall : public RPC {
    using Traits = rpc_detail::MethodTraits<decltype(Method)>;

public:
    using Target = TargetClass;
    using Args = typename Traits::Args;
    static_assert(std::is_base_of_v<QovBase, Target>, "calls operate on engine objects");
    static_assert(std::is_base_of_v<typename Traits::Target, Target>, "the method is the target's");

    RpcCall() { setSides(SidesValue); }

    // The stub: builds the call on the stack, sends it when isSentFrom says so, then
    // runs it here when this side is one of its sides.
    template <class... A> static void call(Target* target, A&&... arguments) {
        // Every call names the object it operates on; receivers refuse one without.
        QOV_ASSERT(target != nullptr);
        Derived c;
        c.target = target;
        c.args = Args(std::forward<A>(arguments)...);
        std::apply([](auto&... a) { (rpc_detail::Arg<std::decay_t<decltype(a)>>::quantiseArg(a), ...); }, c.args);
        RPC::sendAndRun(c);
    }

    void serialize(Packet* packet) override {
        QovBase* t = target;
        packet->doObjectPointerOf(t, &Target::classRecord);
        if (!packet->isWriting()) {
            // A call always has a target, and the operation exists only on its class.
            if (t && !rpc_detail::isObjectOf<Target>(t)) t = nullptr;
            target = t;
            if (!target) packet->setError();
        }
        std::apply([packet](auto&... a) { (rpc_detail::Arg<std::decay_t<decltype(a)>>::transfer(*packet, a), ...); },
                   args);
    }

    void addPropertiesTo(PropertyContainer* container) override {
        std::apply(
            [container](auto&... a) { (rpc_detail::Arg<std::decay_t<decltype(a)>>::describe(container, a), ...); },
            args);
    }

    bool receive(Packet* packet) override { return RPC::receiveAs(static_cast<Derived&>(*this), packet); }

    std::span<const RpcRange> argumentRanges() const override {
        if constexpr (requires { Derived::kRanges; }) {
            static_assert(rangesNameNumbers(), "a range names a number argument of the call, least value first");
            return Derived::kRanges;
        } else {
            return {};
        }
    }
    bool argumentsInRange() const override {
        for (const RpcRange& range : argumentRanges()) {
            const double value = argumentValue(range.argument);
            if (!(value >= range.min && value <= range.max)) return false;
        }
        return true;
    }

    std::vector<RpcObjectClass> objectClasses() const override {
        std::vector<RpcObjectClass> classes{{&Target::classRecord, &typeid(Target)}};
        std::apply([&classes](const auto&... a) { (rpc_detail::objectClassOf<std::decay_t<decltype(a)>>(classes), ...); },
                   args);
        return classes;
    }

    void execute() override {
        Target* t = static_cast<Target*>(target);
        std::apply([t](auto&... a) { (t->*Method)(a...); }, args);
    }

    Args args{};

private:
    // The numeric value of argument `index` (declared ranges name numbers only).
    double argumentValue(int32_t index) const {
        double value = 0.0;
        int32_t position = 0;
        std::apply([&](const auto&... a) { ((position++ == index ? (void)rpc_detail::numericValue(a, value) : void()), ...); },
                   args);
        return value;
    }
    static constexpr bool rangesNameNumbers() {
        for (const RpcRange& range : Derived::kRanges)
            if (range.min > range.max ||
                !rpc_detail::isNumberAt<Args>(range.argument, std::make_index_sequence<std::tuple_size_v<Args>>{}))
                return false;
        return true;
    }
};

// Declares a call class that needs nothing beyond the classes of its objects checked.
#define QOV_DECLARE_RPC(Name, method, sides)                                                                           \
    class Name final : public RpcCall<Name, method, sides> {                                                           \
    public:                                                                                                            \
        QOV_DECLARE_RUNTIME_CLASS();                                                                                   \
    }

// Declares a call class whose arguments named by the ranges (RpcRange initialisers, one per
// argument with a range) are refused from a peer outside them.
#define QOV_DECLARE_RPC_RANGED(Name, method, sides, ...)                                                              \
    class Name final : public RpcCall<Name, method, sides> {                                                           \
    public:                                                                                                            \
        QOV_DECLARE_RUNTIME_CLASS();                                                                                   \
        static constexpr RpcRange kRanges[] = {__VA_ARGS__};                                                           \
    }

// Registers a call class under its frozen class ID (in one source file).
#define QOV_RPC_CLASS(Name, classIDValue) QOV_RUNTIME_CLASS_ID(Name, RPC, classIDValue)
