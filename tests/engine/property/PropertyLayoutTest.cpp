// Descriptor tables shared per class: the same bytes as a tree kept per object in every kind
// of packet, the same values read back, and the classes whose trees cannot be shared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FatalTrap.h"
#include "PropertyFixture.h"
#include "property/PropertyArray.h"
#include "property/PropertyLayout.h"
#include "property/PropertyPointer.h"
#include "property/PropertyReferenceBase.h"
#include "property/PropertyScalars.h"
#include "property/PropertySubObject.h"

namespace {

// A descriptor kind with a transfer of its own that says a class's table may keep it: a digit,
// forced into 0..9 when read.
class PropertyDigit : public Property {
public:
    PropertyDigit(const WString& name, uint32_t flags, int32_t* data) : Property(name, flags), pData(data) {}
    void netSerializeProperty(Packet* packet) override {
        packet->doInt(*pData);
        if (!packet->isWriting()) *pData = std::clamp(*pData, 0, 9);
    }
    bool sharedMembers(std::vector<const void*>& members) const override {
        members.push_back(pData);
        return true;
    }
    void moveMembers(std::ptrdiff_t bytes) override {
        pData = reinterpret_cast<int32_t*>(reinterpret_cast<uintptr_t>(pData) + uintptr_t(bytes));
    }
    int32_t* pData;
};

// Every kind of descriptor a table knows, nested containers and every skipping flag.
class Described : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    ~Described() override { delete[] samples; }
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyInt(u"count", 0, &count));
        c->addChild(new PropertyInt(u"unsignedCount", Property::UNSIGNED, &unsignedCount));
        c->addChild(new PropertyFloat(u"half", Property::AS_HALF, &half));
        c->addChild(new PropertyFloat(u"full", 0, &full));
        c->addChild(new PropertyDouble(u"wide", 0, &wide));
        c->addChild(new PropertyBool(u"flag", 0, &flag));
        // The level editor's kinds: a reference, an array after its count, a kind of its own
        // (before the group, whose member skipped when reading shifts what is read after it).
        c->addChild(new PropertyReferenceBase(u"reference", 0, &reference, &QovBase::classRecord));
        c->addChild(new PropertyInt(u"sampleCount", 0, &sampleCount));
        c->addChild(new PropertyArray<float>(u"samples", 0, &samples, &sampleCount));
        c->addChild(new PropertyDigit(u"digit", 0, &digit));
        auto* group = new PropertyContainer(u"group", 0);
        group->addChild(new PropertyDWORD(u"word", 0, &word));
        group->addChild(new PropertyUColor(u"colour", Property::SKIP_READ, &colour));
        group->addChild(new PropertyBool(u"otherFlag", 0, &otherFlag));
        c->addChild(group);
        auto* readOnly = new PropertyContainer(u"readOnly", Property::SKIP_WRITE);
        readOnly->addChild(new PropertyInt(u"neverWritten", 0, &neverWritten));
        c->addChild(readOnly);
        c->addChild(new PropertyInt(u"commandsLeaveOut", Property::NOT_IN_COMMANDS, &notInCommands));
        c->addChild(new PropertyUString(u"text", 0, &text));
        c->addChild(new PropertyPointer(u"other", 0, &other, &QovBase::classRecord));
        c->addChild(new PropertySubObject(u"member", 0, &member));
    }
    int32_t count = 0, unsignedCount = 0, neverWritten = 0, notInCommands = 0, sampleCount = 0, digit = 0;
    float* samples = nullptr;
    QovBase* reference = nullptr;
    float half = 0.0f, full = 0.0f;
    double wide = 0.0;
    bool flag = false, otherFlag = false;
    uint32_t word = 0, colour = 0;
    WString text;
    QovBase* other = nullptr;
    QovBase member;
};
QOV_RUNTIME_CLASS(Described, QovBase, &qovFactory<Described>)

// Not registered: it answers with its parent's record, so its tree stays its own.
class DescribedOwnTree : public Described {};

void fill(Described& o, int32_t seed, QovBase* other) {
    o.count = -seed * 1000;
    o.unsignedCount = seed * 300;
    o.half = 0.5f * float(seed);
    o.full = 1.25f * float(seed);
    o.wide = 2.5 * seed;
    o.flag = seed % 2 != 0;
    o.otherFlag = true;
    o.word = 0xA0B0C0D0u + uint32_t(seed);
    o.colour = 0xFF102030u;
    o.neverWritten = 77;
    o.notInCommands = seed;
    o.text = u"unit " + WString(size_t(seed), u'x');
    o.other = other;
    o.member.state = seed;
    o.reference = other;
    o.sampleCount = seed;
    o.samples = new float[size_t(seed)];
    for (int32_t i = 0; i < seed; ++i) o.samples[i] = 0.25f * float(i + seed);
    o.digit = seed * 4; // 20 is read back as 9
}

// A registered class whose set of descriptors depends on a member without naming it.
class ShapeShifter : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        if (bExtra) c->addChild(new PropertyInt(u"extra", 0, &extra));
    }
    bool bExtra = false;
    int32_t extra = 0;
};
QOV_RUNTIME_CLASS(ShapeShifter, QovBase, &qovFactory<ShapeShifter>)

// A registered class describing a member of another object.
class Elsewhere : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyInt(u"outside", 0, target));
    }
    int32_t* target = nullptr;
};
QOV_RUNTIME_CLASS(Elsewhere, QovBase, nullptr)

// A descriptor kind of its own that is not registered: it answers with PropertyInt's record
// but sends its member doubled.
class PropertyDoubledInt : public PropertyInt {
public:
    using PropertyInt::PropertyInt;
    void netSerializeProperty(Packet* packet) override {
        int32_t doubled = *pData * 2;
        packet->doInt(doubled);
    }
};

class DoubledField : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyDoubledInt(u"doubled", 0, &value));
    }
    int32_t value = 0;
};
QOV_RUNTIME_CLASS(DoubledField, QovBase, &qovFactory<DoubledField>)

// Ranged numbers of every kind a table reads, beside ranged members a read never sets, and a
// member object holding one of its own.
class RangedMember : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyFloat(u"level", 0, &level, {0.0, 100.0}));
    }
    float level = 0.0f;
};
QOV_RUNTIME_CLASS(RangedMember, QovBase, &qovFactory<RangedMember>)

class Ranged : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    ~Ranged() override { delete[] samples; }
    void addPropertiesTo(PropertyContainer* c) override {
        QovBase::addPropertiesTo(c);
        c->addChild(new PropertyInt(u"count", Property::UNSIGNED, &count, {0.0, 7.0}));
        auto* group = new PropertyContainer(u"group", 0);
        group->addChild(new PropertyFloat(u"half", Property::AS_HALF, &half, {-1.0, 1.0}));
        group->addChild(new PropertyDouble(u"wide", 0, &wide, {0.0, 10.0}));
        c->addChild(group);
        c->addChild(new PropertyInt(u"sampleCount", 0, &sampleCount, {0.0, 4.0}));
        c->addChild(new PropertyArray<float>(u"samples", 0, &samples, &sampleCount));
        auto* unread = new PropertyContainer(u"unread", Property::SKIP_READ);
        unread->addChild(new PropertyInt(u"written", 0, &written, {0.0, 7.0}));
        c->addChild(unread);
        c->addChild(new PropertyInt(u"commandsLeaveOut", Property::NOT_IN_COMMANDS, &notInCommands, {0.0, 7.0}));
        c->addChild(new PropertySubObject(u"member", 0, &member));
    }
    int32_t count = 3, sampleCount = 2, written = 0, notInCommands = 0;
    float half = 0.5f;
    double wide = 5.0;
    float* samples = new float[2]{1.0f, 2.0f};
    RangedMember member;
};
QOV_RUNTIME_CLASS(Ranged, QovBase, &qovFactory<Ranged>)

// Not registered: its tree stays its own.
class RangedOwnTree : public Ranged {};

} // namespace

void expectSameFields(const Described& a, const Described& b, const std::string& where) {
    EXPECT_EQ(a.count, b.count) << where;
    EXPECT_EQ(a.unsignedCount, b.unsignedCount) << where;
    EXPECT_EQ(a.half, b.half) << where;
    EXPECT_EQ(a.full, b.full) << where;
    EXPECT_EQ(a.wide, b.wide) << where;
    EXPECT_EQ(a.flag, b.flag) << where;
    EXPECT_EQ(a.otherFlag, b.otherFlag) << where;
    EXPECT_EQ(a.word, b.word) << where;
    EXPECT_EQ(a.colour, b.colour) << where;
    EXPECT_EQ(a.neverWritten, b.neverWritten) << where;
    EXPECT_EQ(a.notInCommands, b.notInCommands) << where;
    EXPECT_EQ(testUtf8(a.text), testUtf8(b.text)) << where;
    EXPECT_EQ(a.other, b.other) << where;
    EXPECT_EQ(a.member.state, b.member.state) << where;
    EXPECT_EQ(a.reference, b.reference) << where;
    ASSERT_EQ(a.sampleCount, b.sampleCount) << where;
    for (int32_t i = 0; i < a.sampleCount; ++i) EXPECT_EQ(a.samples[i], b.samples[i]) << where << " sample " << i;
    EXPECT_EQ(a.digit, b.digit) << where;
}

TEST(PropertyLayout, SharedTablesWriteAndReadWhatEachObjectsOwnTreeDoes) {
    MapObjectResolver registry;
    QovBase target;
    registry.add(&target, 9);
    const ScopedObjectRegistry running(&registry);
    for (uint32_t kind : {0u, Packet::FLAG_COMMANDS, Packet::FLAG_SNAPSHOT, Packet::FLAG_PERSISTENT}) {
        // Fresh objects each time: the class's table, made once, serves every one of them.
        for (int32_t seed : {1, 2, 5}) {
            const std::string where = std::to_string(kind) + "/" + std::to_string(seed);
            Described shared;
            DescribedOwnTree own;
            fill(shared, seed, seed == 2 ? nullptr : &target);
            fill(own, seed, seed == 2 ? nullptr : &target);
            // The level editor's kinds no longer keep a class's objects to trees of their own.
            EXPECT_NE(PropertyLayout::sharedFor(shared), nullptr) << where;
            EXPECT_EQ(PropertyLayout::sharedFor(own), nullptr) << where;
            Packet a(kind), b(kind);
            shared.netSerialize(&a);
            own.netSerialize(&b);
            ASSERT_EQ(hexBytes(a), hexBytes(b)) << where;

            // The same bytes read both ways: the same values, the same verdict, the same
            // position (the container that is only read runs the packet short).
            a.rewindToRead();
            b.rewindToRead();
            Described readShared;
            DescribedOwnTree readOwn;
            readShared.netSerialize(&a);
            readOwn.netSerialize(&b);
            EXPECT_EQ(a.hasError(), b.hasError()) << where;
            EXPECT_EQ(a.getPosition(), b.getPosition()) << where;
            expectSameFields(readShared, readOwn, where);
            EXPECT_EQ(readShared.count, shared.count) << where;
            EXPECT_EQ(readShared.colour, 0u) << where; // written, skipped when reading
            EXPECT_EQ(readShared.digit, std::min(seed * 4, 9)) << where;
        }
    }
    target.objectUID = -1;
}

TEST(PropertyLayout, ClassesWhoseTreesCannotBeSharedKeepTheirOwn) {
    int32_t value = 0x15;
    Elsewhere a, b;
    a.target = &value;
    int32_t other = 0x21;
    b.target = &other;
    Packet pa, pb;
    a.netSerialize(&pa);
    b.netSerialize(&pb);
    // Each writes the member its own tree describes, not an offset from the first one.
    EXPECT_EQ(hexBytes(pa), "00 00 00 15 00");
    EXPECT_EQ(hexBytes(pb), "00 00 00 21 00");

    // A descriptor of an unregistered kind keeps its own way of sending, object after object.
    const std::pair<int32_t, const char*> sent[] = {{0x10, "00 00 00 20 00"}, {0x11, "00 00 00 22 00"}};
    for (const auto& [value, bytes] : sent) {
        DoubledField o;
        o.value = value;
        Packet p;
        o.netSerialize(&p);
        EXPECT_EQ(hexBytes(p), bytes) << value;
    }
}

#ifndef NDEBUG
TEST(PropertyLayout, ASetOfDescriptorsThatDiffersBetweenObjectsWithoutAVariantIsABug) {
    ShapeShifter plain, extra;
    extra.bExtra = true;
    Packet p;
    plain.netSerialize(&p);
    EXPECT_FATAL(extra.netSerialize(&p),
                 u"The descriptors of ShapeShifter differ between its objects: name the sets with "
                 u"netDescriptorVariant.");
}
#endif

// A level's values are checked through the descriptors each object was read with: the class's
// shared table finds what the object's own tree, or a tree made for an object never read, finds,
// member objects included, and passes over what a read never sets.
TEST(PropertyLayout, AValueOutsideItsRangeIsFoundThroughTheSharedTableAsThroughATree) {
    const struct {
        const char* change;
        void (*apply)(Ranged&);
        const char* path; // null: nothing outside
        double value;
    } cases[] = {
        {"none", [](Ranged&) {}, nullptr, 0.0},
        {"count", [](Ranged& o) { o.count = 8; }, "count", 8.0},
        {"negative count", [](Ranged& o) { o.count = -1; }, "count", -1.0},
        {"half", [](Ranged& o) { o.half = 2.0f; }, "group half", 2.0},
        {"wide", [](Ranged& o) { o.wide = 1e30; }, "group wide", 1e30},
        {"sample", [](Ranged& o) { o.samples[1] = -2e6f; }, "samples 1", -2e6},
        {"member", [](Ranged& o) { o.member.level = 101.0f; }, "level", 101.0},
        {"never read", [](Ranged& o) { o.written = 9; }, nullptr, 0.0},
        {"never carried", [](Ranged& o) { o.notInCommands = 9; }, nullptr, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Ranged shared, fresh; // fresh: never written nor read, its trees are made for the search
        RangedOwnTree own;
        Packet a(Packet::FLAG_PERSISTENT), b(Packet::FLAG_PERSISTENT);
        shared.netSerialize(&a);
        own.netSerialize(&b);
        ASSERT_NE(shared.netLayout(), nullptr);
        ASSERT_EQ(own.netLayout(), nullptr);
        for (Ranged* o : {&shared, static_cast<Ranged*>(&own), &fresh}) {
            c.apply(*o);
            PropertyRangeSearch search;
            const PropertyRangeFault fault = findValueOutsideRangeOf(*o, search);
            if (!c.path) {
                EXPECT_FALSE(fault) << testUtf8(propertyPath(fault.property, fault.element));
                continue;
            }
            ASSERT_TRUE(fault);
            EXPECT_EQ(testUtf8(propertyPath(fault.property, fault.element)), c.path);
            EXPECT_EQ(fault.value, c.value);
            EXPECT_EQ(search.madeTrees.empty(), o != &fresh);
        }
    }
}
