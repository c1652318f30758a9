// Descriptors through Packet: every scalar kind, containers and their skip rules, pointers,
// sub-objects and class descriptors, written and read back by the same code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FatalTrap.h"
#include "PropertyFixture.h"
#include "object/QovBasePointer.h"
#include "property/PropertyBitflag.h"
#include "property/PropertyClass.h"
#include "property/PropertyDeclarations.h"
#include "property/PropertyReferenceBase.h"
#include "property/PropertyScalars.h"
#include "property/PropertySubObject.h"

namespace {

// One member of every scalar kind.
struct Scalars : QovBase {
    int32_t i = 0;
    int32_t u = 0;
    int32_t bits = 0;
    bool b = false;
    uint32_t dw = 0;
    uint32_t color = 0;
    float f = 0.0f;
    float h = 0.0f;
    double d = 0.0;
    double dh = 0.0;
    WString s;
    float xy[2] = {0.0f, 0.0f};

    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyInt(u"i", 0, &i));
        c->addChild(new PropertyInt(u"u", Property::UNSIGNED, &u));
        c->addChild(new PropertyBitflag(u"bits", 0, &bits, nullptr));
        declarePropertyBool(c, u"b", &b);
        declarePropertyDWORD(c, u"dw", &dw);
        c->addChild(new PropertyUColor(u"color", 0, &color));
        c->addChild(new PropertyFloat(u"f", 0, &f));
        declarePropertyFloat(c, u"h", &h);
        c->addChild(new PropertyDouble(u"d", 0, &d));
        declarePropertyDouble(c, u"dh", &dh);
        declarePropertyUString(c, u"s", &s);
        declarePropertyXY(c, u"xy", &xy[0], &xy[1]);
    }
};

void serializeDescriptors(QovBase& o, Packet& p) {
    const std::unique_ptr<PropertyContainer> tree = o.getProperties();
    tree->netSerializeProperty(&p);
}

} // namespace

TEST(PropertySerialization, EveryScalarKindRoundTrips) {
    for (uint32_t kind : {0u, 1u, 2u, 4u}) {
        Scalars out;
        out.state = 3;
        out.timeInState = 0.5;
        out.i = -123456;
        out.u = static_cast<int32_t>(0x7FFFFFF0);
        out.bits = 0x55;
        out.b = true;
        out.dw = 0xDEADBEEF;
        out.color = 0x80FF2010;
        out.f = 1.2345678f;
        out.h = 0.1f;
        out.d = 0.1;
        out.dh = 2.5;
        out.s = u"Gr\u00FC\u00DFe \u20AC";
        out.xy[0] = 1.0f;
        out.xy[1] = -2.5f;
        Packet p(kind);
        serializeDescriptors(out, p);
        p.rewindToRead();

        Scalars in;
        in.b = false;
        serializeDescriptors(in, p);
        ASSERT_FALSE(p.hasError()) << kind;
        EXPECT_EQ(p.getPosition(), p.getLength()) << kind;
        EXPECT_EQ(in.state, 3);
        EXPECT_EQ(in.timeInState, 0.5);
        EXPECT_EQ(in.i, out.i);
        EXPECT_EQ(in.u, out.u);
        EXPECT_EQ(in.bits, 0x55);
        EXPECT_TRUE(in.b);
        EXPECT_EQ(in.dw, 0xDEADBEEFu);
        EXPECT_EQ(in.color, 0x80FF2010u);
        EXPECT_EQ(in.f, 1.2345678f);       // 32-bit float travels exactly
        EXPECT_FLOAT_EQ(in.h, 0.0999756f); // as a half
        EXPECT_EQ(in.d, static_cast<double>(0.1f));
        EXPECT_EQ(in.dh, 2.5);
        EXPECT_EQ(testUtf8(in.s), testUtf8(out.s));
        EXPECT_EQ(in.xy[0], 1.0f);
        EXPECT_EQ(in.xy[1], -2.5f);
        // The writer's double now holds the float value it sent, like the reader's.
        EXPECT_EQ(out.d, static_cast<double>(0.1f));
        // A half-float member is not changed by writing.
        EXPECT_EQ(out.h, 0.1f);
    }
}

TEST(PropertySerialization, ScalarEncodings) {
    int32_t i = 64, u = 300;
    bool b = true;
    uint32_t dw = 0x11223344;
    float f = 1.0f, h = 1.0f;
    double d = 1.0, dh = 0.5;
    WString s = u"A";
    struct Case {
        Property* descriptor;
        const char* bytes;
    } cases[] = {
        {new PropertyInt(u"i", 0, &i), "80 01"},
        {new PropertyInt(u"u", Property::UNSIGNED, &u), "AC 02"},
        {new PropertyBool(u"b", 0, &b), "01"},
        {new PropertyDWORD(u"dw", 0, &dw), "44 33 22 11"},
        {new PropertyUColor(u"c", 0, &dw), "44 33 22 11"},
        {new PropertyFloat(u"f", 0, &f), "00 00 80 3F"},
        {new PropertyFloat(u"h", Property::AS_HALF, &h), "00 3C"},
        {new PropertyDouble(u"d", 0, &d), "00 00 80 3F"},
        {new PropertyDouble(u"dh", Property::AS_HALF, &dh), "00 38"},
    };
    for (const Case& c : cases) {
        Packet p;
        c.descriptor->netSerializeProperty(&p);
        EXPECT_EQ(hexBytes(p), c.bytes) << testUtf8(c.descriptor->name);
        delete c.descriptor;
    }
    PropertyUString text(u"s", 0, &s);
    Packet p;
    text.netSerializeProperty(&p);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p.data()[0], 1);
    EXPECT_EQ(p.data()[1], 'A' ^ Packet::STRING_SCRAMBLE);
}

TEST(PropertySerialization, ContainerSkipRules) {
    // Bits 1 and 2 keep a descriptor out in every kind of packet; 512 is written but not
    // read, 1024 read but not written, so a value written through one descriptor can be read
    // through another.
    int32_t excluded1 = 7, excluded2 = 8, writeOnly = 5, readOnly = 66, neither = 9;
    PropertyContainer c(u"c", 0);
    c.addChild(new PropertyInt(u"x1", Property::NOT_IN_COMMANDS, &excluded1));
    c.addChild(new PropertyInt(u"x2", Property::NOT_IN_SNAPSHOTS, &excluded2));
    c.addChild(new PropertyInt(u"w", Property::SKIP_READ, &writeOnly));
    c.addChild(new PropertyInt(u"r", Property::SKIP_WRITE, &readOnly));
    c.addChild(new PropertyInt(u"n", Property::SKIP_READ | Property::SKIP_WRITE, &neither));
    auto* disabled = new PropertyInt(u"off", 0, &neither);
    disabled->bDisabled = true;
    c.addChild(disabled);
    for (uint32_t kind : {0u, 1u, 2u, 4u}) {
        Packet p(kind);
        c.netSerializeProperty(&p);
        EXPECT_EQ(hexBytes(p), "05") << kind;
        p.rewindToRead();
        excluded1 = excluded2 = writeOnly = readOnly = neither = 0;
        c.netSerializeProperty(&p);
        EXPECT_FALSE(p.hasError());
        EXPECT_EQ(readOnly, 5);
        EXPECT_EQ(writeOnly, 0);
        EXPECT_EQ(excluded1 + excluded2 + neither, 0);
        writeOnly = 5;
    }
}

TEST(PropertySerialization, DescriptorOwnNetSerializeComparesKindBits) {
    // A descriptor's own netSerialize only hands the packet to its children's; bits 1 and 2
    // stop it in packets of the matching kind.
    struct Counting : Property {
        Counting() : Property(u"count", 0) {}
        void netSerialize(Packet* p) override {
            ++calls;
            Property::netSerialize(p);
        }
        int calls = 0;
    };
    struct Case {
        uint32_t flags, kind;
        int calls;
    } cases[] = {{0, 1, 1}, {1, 1, 0}, {1, 2, 1}, {2, 2, 0}, {2, 4, 1}, {3, 0, 1}};
    for (const Case& c : cases) {
        PropertyContainer parent(u"p", c.flags);
        auto* child = new Counting();
        parent.addChild(child);
        Packet p(c.kind);
        parent.netSerialize(&p);
        EXPECT_EQ(child->calls, c.calls) << c.flags << "/" << c.kind;
        EXPECT_EQ(p.size(), 0);
    }
}

TEST(PropertySerialization, TruncatedInputSetsTheErrorAndStops) {
    Scalars out;
    out.s = u"some text";
    Packet full;
    serializeDescriptors(out, full);
    for (int32_t n = 0; n < full.size(); ++n) {
        Packet p;
        p.loadForReading(full.data(), n);
        Scalars in;
        serializeDescriptors(in, p);
        EXPECT_TRUE(p.hasError()) << n;
    }
}

namespace {

struct Target : QovBase {};
struct OtherKind : QovBase {};

struct Pointers : QovBase {
    Target* target = nullptr;
    QovBase* any = nullptr;
    QovBase* resource = nullptr;
    Target* slot = nullptr;
    Target* reference = nullptr;

    void addPropertiesTo(PropertyContainer* c) override {
        c->addChild(new PropertyPointer(u"target", 0, &target, &QovBase::classRecord));
        declarePropertyPointer(c, u"any", &any);
        c->addChild(new PropertyPointer(u"resource", Property::RESOURCE, &resource, &QovBase::classRecord));
        c->addChild(new PropertyPointer(u"slot", Property::UNRESOLVED_SLOT, &slot, &QovBase::classRecord));
        c->addChild(new PropertyReferenceBase(u"reference", 0, &reference, &QovBase::classRecord));
    }
};

struct PointerFixture : ::testing::Test {
    MapObjectResolver objects;
    MapResourceResolver resources;
    Target t1, t2;
    OtherKind other;
    QovBase texture;

    PointerFixture() {
        objects.add(&t1, 10);
        objects.add(&t2, 20);
        objects.add(&other, 30);
        resources.resources[u"texture"] = &texture;
    }
    ~PointerFixture() override {
        for (QovBase* o : {(QovBase*)&t1, (QovBase*)&t2, (QovBase*)&other}) o->objectUID = -1;
    }
    void run(Packet& p, Pointers& o) {
        p.objectResolver = &objects;
        p.resourceResolver = &resources;
        const std::unique_ptr<PropertyContainer> tree = o.getProperties();
        tree->netSerializeProperty(&p);
    }
};

} // namespace

TEST_F(PointerFixture, ObjectsTravelByUIDAndResourcesByName) {
    Pointers out;
    out.target = &t1;
    out.any = &t2;
    out.resource = &texture;
    out.slot = &t2;
    out.reference = &t1;
    for (uint32_t kind : {0u, 1u}) {
        Packet p(kind);
        run(p, out);
        // target 10, any 20, "texture", the slot (not a snapshot: by UID), reference 10
        EXPECT_EQ(hexBytes(p).substr(0, 5), "0A 14") << kind;
        p.rewindToRead();
        Pointers in;
        run(p, in);
        ASSERT_FALSE(p.hasError());
        EXPECT_EQ(in.target, &t1);
        EXPECT_EQ(in.any, &t2);
        EXPECT_EQ(in.resource, &texture);
        EXPECT_EQ(in.slot, &t2);
        EXPECT_EQ(in.reference, &t1);
    }
}

TEST_F(PointerFixture, UnresolvedSlotHoldsNoAddress) {
    Pointers out;
    out.slot = &t2;
    // A snapshot that does not resolve references writes the slot as four zero bytes...
    Packet p(Packet::FLAG_SNAPSHOT);
    run(p, out);
    EXPECT_EQ(hexBytes(p), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(out.slot, &t2);

    // ...and never installs a value read from it, whatever the bytes say.
    const uint8_t crafted[] = {0, 0, 0, 0x78, 0x56, 0x34, 0x12, 0};
    Packet r(Packet::FLAG_SNAPSHOT);
    r.loadForReading(crafted, sizeof crafted);
    Pointers in;
    in.slot = &t1;
    run(r, in);
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(in.slot, nullptr);

    // A snapshot that resolves references carries the slot through the object operation.
    Packet resolved(Packet::FLAG_SNAPSHOT);
    resolved.bReferencePointers = true;
    run(resolved, out);
    EXPECT_EQ(hexBytes(resolved), "00 00 00 14 00");
    resolved.rewindToRead();
    resolved.bReferencePointers = true;
    run(resolved, in);
    EXPECT_EQ(in.slot, &t2);
}

TEST_F(PointerFixture, ReadPointerMustFitTheMember) {
    // UID 30 names an object of another kind than the member's: a corrupt packet, and the
    // member is left null rather than pointing at the wrong type.
    const uint8_t bytes[] = {30, 0, 0, 0, 0};
    Packet p;
    p.loadForReading(bytes, sizeof bytes);
    Pointers in;
    in.target = &t1;
    run(p, in);
    EXPECT_TRUE(p.hasError());
    EXPECT_EQ(in.target, nullptr);

    // An unknown UID or resource name is an error too, never fatal.
    const uint8_t unknown[] = {0, 99, 0, 0, 0};
    Packet q;
    q.loadForReading(unknown, sizeof unknown);
    run(q, in);
    EXPECT_TRUE(q.hasError());
    EXPECT_EQ(in.any, nullptr);
}

namespace {

// An object holding another object as a member, described through PropertySubObject.
struct Inner : QovBase {
    int32_t value = 0;
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyInt(u"value", 0, &value));
    }
};

struct Outer : QovBase {
    Inner inner;
    float after = 0.0f;
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertySubObject(u"inner", 0, &inner));
        declarePropertyFloat(c, u"after", &after);
    }
};

} // namespace

TEST(PropertySerialization, SubObjectTravelsThroughItsOwnNetSerialize) {
    for (uint32_t kind : {0u, 4u}) {
        Outer out;
        out.inner.value = -5;
        out.inner.state = 2;
        out.after = 0.5f;
        Packet p(kind);
        out.netSerialize(&p);
        // Outer state and time; inner state, time, value, marker, its children bit (which opens
        // a bit byte); outer "after" and marker; the outer children bit shares that bit byte.
        if (kind == 4) {
            EXPECT_EQ(hexBytes(p), "00 00 00 02 00 00 45 FB FC FD FE 00 00 38 FB FC FD FE");
        }
        p.rewindToRead();
        Outer in;
        in.netSerialize(&p);
        ASSERT_FALSE(p.hasError()) << kind;
        EXPECT_EQ(in.inner.value, -5);
        EXPECT_EQ(in.inner.state, 2);
        EXPECT_EQ(in.after, 0.5f);
    }
}

namespace {

// A creatable class whose "construct" action (flag 16) carries two arguments.
struct Creatable : QovBase {
    int32_t size = 4;
    float speed = 1.0f;
    int32_t unrelated = 0;
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyInt(u"unrelated", 0, &unrelated));
        auto* construct = new PropertyContainer(u"construct", Property::CONSTRUCTOR);
        construct->addChild(new PropertyInt(u"size", 0, &size));
        declarePropertyFloat(construct, u"speed", &speed);
        c->addChild(construct);
    }
};

struct NotCreatable : QovBase {};

} // namespace

TEST(PropertyClass, HoldsThePrototypeAndItsConstructorAction) {
    RuntimeClassManager manager;
    RuntimeClass creatable(1, u"Creatable", &QovBase::classRecord, &qovFactory<Creatable>, manager);

    PropertyClass out(0, &creatable, u"Creatable");
    ASSERT_NE(out.prototype, nullptr);
    EXPECT_EQ(out.countChildren(), 1);
    auto* action = static_cast<Property*>(out.firstChild);
    EXPECT_EQ(testUtf8(action->name), "construct");
    EXPECT_EQ(testUtf8(out.describe()), "Creatable(construct(size:4,speed:1.0))");

    // The class descriptor serialises the action's arguments of its prototype.
    static_cast<Creatable*>(out.prototype)->size = 9;
    static_cast<Creatable*>(out.prototype)->speed = 2.0f;
    Packet p;
    out.netSerializeProperty(&p);
    EXPECT_EQ(hexBytes(p), "09 00 40");
    p.rewindToRead();
    PropertyClass in(0, &creatable, u"Creatable");
    in.netSerializeProperty(&p);
    EXPECT_FALSE(p.hasError());
    EXPECT_EQ(static_cast<Creatable*>(in.prototype)->size, 9);
    EXPECT_EQ(static_cast<Creatable*>(in.prototype)->speed, 2.0f);
}

TEST(PropertyClass, ClassWithoutConstructorActionIsFatal) {
    RuntimeClassManager manager;
    RuntimeClass bare(2, u"NotCreatable", &QovBase::classRecord, &qovFactory<NotCreatable>, manager);
    try {
        PropertyClass c(0, &bare, u"NotCreatable");
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "constructor!=NULL");
        EXPECT_EQ(fatal.report.function, "PropertyClass::PropertyClass");
    }
}
