// The text forms of descriptors: what toString, describe and fromString give and accept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FatalTrap.h"
#include "PropertyFixture.h"
#include "base/Format.h"
#include "property/PropertyBitflag.h"
#include "property/PropertyDeclarations.h"
#include "property/PropertyScalars.h"
#include "property/PropertySubObject.h"
#include "property/PropertyText.h"

TEST(PropertyText, FloatsPrintTrimmed) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.5f, "1.5"}, {2.0f, "2.0"},       {0.1f, "0.100000001"}, {3.0f, "3.0"},
        {0.0f, "0.0"}, {1234.5f, "1234.5"}, {-0.25f, "-0.25"},     {1e10f, "10000000000.0"},
    };
    for (const auto& c : cases) {
        float f = c.value;
        double d = c.value;
        EXPECT_EQ(testUtf8(PropertyFloat(u"f", 0, &f).toString()), c.text);
        EXPECT_EQ(testUtf8(PropertyDouble(u"d", 0, &d).toString()), c.text);
    }
    double tenth = 0.1;
    EXPECT_EQ(testUtf8(PropertyDouble(u"d", 0, &tenth).toString()), "0.1");
}

TEST(PropertyText, ScalarTextsAndParsing) {
    int32_t i = -42;
    PropertyInt pi(u"count", 0, &i);
    EXPECT_EQ(testUtf8(pi.toString()), "-42");
    EXPECT_EQ(testUtf8(pi.describe()), "count:-42");

    uint32_t dw = 0xAB;
    PropertyDWORD pd(u"mask", 0, &dw);
    EXPECT_EQ(testUtf8(pd.toString()), "000000ab");
    pd.fromString(u"0x1F");
    EXPECT_EQ(dw, 0x1Fu);
    uint32_t color = 0xFF102030;
    PropertyUColor pc(u"color", 0, &color);
    EXPECT_EQ(testUtf8(pc.describe()), "color:ff102030");

    bool b = true;
    PropertyBool pb(u"bOn", 0, &b);
    EXPECT_EQ(pb.toString(), WString(1, char16_t(14)));
    EXPECT_EQ(testUtf8(pb.describe()), "bOn:true");
    b = false;
    EXPECT_EQ(pb.toString(), WString(1, char16_t(13)));
    EXPECT_EQ(testUtf8(pb.describe()), "bOn:false");
    pb.fromString(u"1");
    EXPECT_FALSE(b); // bools ignore text

    WString s = u"hello";
    PropertyUString ps(u"s", 0, &s);
    EXPECT_EQ(testUtf8(ps.describe()), "s:hello");
    ps.fromString(u"");
    EXPECT_EQ(s, u"");
}

// Every numeric kind takes a text only when the whole of it is one number of the kind (white
// space around it allowed) that the member can hold; anything else leaves the member as it was
// and says false. Nothing is ever taken from a part of the text ("12abc" is not 12).
TEST(PropertyText, EveryNumericKindTakesTheWholeTextOrRefusesIt) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const WString digits400(400, u'9');
    static const int32_t kUnchanged = 5;
    // What each kind holds afterwards; `no` for a refusal.
    constexpr double no = -12345.0;
    const struct {
        WString text;
        double whole; // PropertyInt, PropertyBitflag
        double hex;   // PropertyDWORD, PropertyUColor
        double real;  // PropertyFloat, PropertyDouble
    } cases[] = {
        {u"12abc", no, 0x12abc, no},
        {u"1e39", no, 0x1e39, no},
        {u"-1e39", no, no, no},
        {u"0x10", no, 0x10, no},
        {u"1,5", no, no, no},
        {u"3.5e38", no, no, no}, // beyond a float
        {u"", no, no, no},
        {u"-", no, no, no},
        {u"nan", no, no, no},
        {u"inf", no, no, no},
        {u"-inf", no, no, no},
        {digits400, no, no, no},
        {u"1 2", no, no, no},
        {u"1e", no, 0x1e, no},
        {u"1e+", no, no, no},
        {u"0x", no, no, no},
        {u"100000000", 100000000, no, 100000000}, // nine hex digits: beyond 32 bits
        {u" 17 ", 17, 0x17, 17},
        {u"-8", -8, no, -8},
        {u"+3", 3, no, 3},
        {u".5", no, no, 0.5},
        {u"2.", no, no, 2},
        {u"-1.5e3", no, no, -1500},
        {u"ff", no, 0xff, no},
        {u"0000000000ff", no, 0xff, no},
        {u"3.4e38", no, no, 3.4e38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(c.text));
        int32_t n = kUnchanged, bits = kUnchanged;
        uint32_t h = kUnchanged, colour = kUnchanged;
        float f = kUnchanged;
        double d = kUnchanged;
        static const char16_t* const kFlagNames[] = {u"a", nullptr};
        const bool wholeTaken = c.whole != no;
        EXPECT_EQ(PropertyInt(u"n", 0, &n).fromString(c.text), wholeTaken);
        EXPECT_EQ(PropertyBitflag(u"b", 0, &bits, kFlagNames).fromString(c.text), wholeTaken);
        EXPECT_EQ(n, wholeTaken ? int32_t(c.whole) : kUnchanged);
        EXPECT_EQ(bits, n);
        const bool hexTaken = c.hex != no;
        EXPECT_EQ(PropertyDWORD(u"h", 0, &h).fromString(c.text), hexTaken);
        EXPECT_EQ(PropertyUColor(u"c", 0, &colour).fromString(c.text), hexTaken);
        EXPECT_EQ(h, hexTaken ? uint32_t(c.hex) : uint32_t(kUnchanged));
        EXPECT_EQ(colour, h);
        const bool realTaken = c.real != no;
        // Declared to take every float, so that only the text and the float's own range refuse.
        EXPECT_EQ(PropertyFloat(u"f", 0, &f, {-kMax, kMax}).fromString(c.text), realTaken);
        EXPECT_EQ(PropertyDouble(u"d", 0, &d, {-kMax, kMax}).fromString(c.text), realTaken);
        EXPECT_EQ(f, realTaken ? float(c.real) : float(kUnchanged));
        EXPECT_EQ(d, realTaken ? c.real : double(kUnchanged));
    }
}

// A float member, and a double one (it travels as a float), take a number within a float's
// range; beyond it the text is refused like text without a number: the member is unchanged and
// fromString says false. A number too small for a float is taken (0 or a denormal there).
TEST(PropertyText, NumbersBeyondAFloatsRangeAreRefusedLikeTextWithoutANumber) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const struct {
        const char16_t* text;
        bool taken;
        double value; // what the double member holds when taken; the float holds it as a float
    } cases[] = {
        {u"1e39", false, 0.0},
        {u"-1e39", false, 0.0},
        {u"3.4028236e38", false, 0.0}, // just beyond the largest float
        {u"1e400", false, 0.0},        // beyond a double too: read as infinity
        {u"-1e400", false, 0.0},
        {u"0x1p200", false, 0.0},
        {u"inf", false, 0.0},
        {u"-inf", false, 0.0},
        {u"nan", false, 0.0},
        {u"3.4028234e38", true, 3.4028234e38},
        {u"-3.4028234e38", true, -3.4028234e38},
        {u"1e-40", true, 1e-40}, // a denormal float
        {u"1e-50", true, 1e-50}, // 0 as a float
        {u"-1e-400", true, -0.0},
        {u"1500.25", true, 1500.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(c.text));
        float f = 5.0f;
        double d = 5.0;
        // Declared to take every float, so that the float's own range is what refuses.
        EXPECT_EQ(PropertyFloat(u"f", 0, &f, {-kMax, kMax}).fromString(c.text), c.taken);
        EXPECT_EQ(PropertyDouble(u"d", 0, &d, {-kMax, kMax}).fromString(c.text), c.taken);
        EXPECT_EQ(f, c.taken ? static_cast<float>(c.value) : 5.0f);
        EXPECT_EQ(d, c.taken ? c.value : 5.0);
        EXPECT_LE(std::fabs(f), kMax);
    }
    // The other kinds say the same of text they cannot take.
    int32_t n = 5;
    uint32_t h = 5;
    WString s;
    EXPECT_TRUE(PropertyInt(u"n", 0, &n).fromString(u"12"));
    EXPECT_FALSE(PropertyInt(u"n", 0, &n).fromString(u"abc"));
    EXPECT_TRUE(PropertyDWORD(u"h", 0, &h).fromString(u"abc"));
    EXPECT_FALSE(PropertyUColor(u"c", 0, &h).fromString(u"xyz"));
    EXPECT_TRUE(PropertyUString(u"s", 0, &s).fromString(u"any"));
    EXPECT_EQ(n, 12);
    EXPECT_EQ(h, 0xABCu);
}

// A whole-number member takes a number within a 32-bit integer's range; beyond it the text is
// refused like text without a number (before, it wrapped: 99999999999 became 1215752191).
TEST(PropertyText, WholeNumbersBeyondA32BitIntegerAreRefusedNotWrapped) {
    const struct {
        const char16_t* text;
        bool taken;
        int32_t value;
    } cases[] = {
        {u"2147483647", true, INT32_MAX},
        {u"-2147483648", true, INT32_MIN},
        {u"  +000000000000002147483647 ", true, INT32_MAX}, // leading zeros are no magnitude
        {u"2147483648", false, 0},
        {u"-2147483649", false, 0},
        {u"99999999999", false, 0},
        {u"4294967297", false, 0}, // would wrap to 1
        {u"-99999999999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(c.text));
        int32_t n = 5;
        EXPECT_EQ(PropertyInt(u"n", 0, &n).fromString(c.text), c.taken);
        EXPECT_EQ(n, c.taken ? c.value : 5);
    }
}

TEST(PropertyText, ContainersListTheirChildren) {
    PropertyContainer empty(u"nothing", 0);
    EXPECT_EQ(testUtf8(empty.toString()), "(empty)");
    EXPECT_EQ(testUtf8(empty.describe()), "nothing()");

    float xy[2] = {1.0f, 2.5f};
    PropertyContainer c(u"holder", 0);
    declarePropertyXY(&c, u"pos", &xy[0], &xy[1]);
    auto* pos = static_cast<PropertyContainer*>(c.firstChild);
    EXPECT_EQ(testUtf8(pos->describe()), "pos(x:1.0,y:2.5)");
    EXPECT_EQ(testUtf8(pos->toString()), "...");
    for (BasicLink* l = pos->firstChild; l; l = l->next)
        EXPECT_EQ(static_cast<Property*>(l)->flags, static_cast<uint32_t>(Property::AS_HALF));

    // Disabled descriptors are left out, and the comma follows the list, not the visits.
    auto* hidden = static_cast<Property*>(pos->lastChild);
    hidden->bDisabled = true;
    EXPECT_EQ(testUtf8(pos->describe()), "pos(x:1.0)");
    static_cast<Property*>(pos->firstChild)->bDisabled = true;
    hidden->bDisabled = false;
    EXPECT_EQ(testUtf8(pos->describe()), "pos(,y:2.5)");
}

TEST(PropertyText, RemoveFlaggedPropertiesTrimsAtEveryDepth) {
    int32_t v = 0;
    PropertyContainer root(u"root", 0);
    root.addChild(new PropertyInt(u"a", 0, &v));
    root.addChild(new PropertyInt(u"hidden", Property::EDITOR_HIDDEN, &v));
    auto* nested = new PropertyContainer(u"nested", 0);
    nested->addChild(new PropertyInt(u"action", Property::CONSTRUCTOR, &v));
    nested->addChild(new PropertyInt(u"b", 0, &v));
    root.addChild(nested);
    auto* gone = new PropertyContainer(u"gone", Property::CONSTRUCTOR);
    gone->addChild(new PropertyInt(u"inside", 0, &v));
    root.addChild(gone);

    root.removeFlaggedProperties(Property::CONSTRUCTOR);
    EXPECT_EQ(testUtf8(root.describe()), "root(a:0,hidden:0,nested(b:0))");
    root.removeFlaggedProperties(Property::CONSTRUCTOR | Property::EDITOR_HIDDEN);
    EXPECT_EQ(testUtf8(root.describe()), "root(a:0,nested(b:0))");
}

TEST(PropertyText, ConstructorSearchTakesTheLastAndTheDeepest) {
    int32_t v = 0;
    PropertyContainer root(u"root", 0);
    auto* first = new PropertyInt(u"first", Property::CONSTRUCTOR, &v);
    root.addChild(first);
    auto* outer = new PropertyContainer(u"outer", Property::CONSTRUCTOR);
    auto* inner = new PropertyInt(u"inner", Property::CONSTRUCTOR, &v);
    outer->addChild(inner);
    root.addChild(outer);
    EXPECT_EQ(root.findConstructorProperty(), inner);
    inner->bDisabled = true;
    EXPECT_EQ(root.findConstructorProperty(), outer);
    outer->bDisabled = true;
    EXPECT_EQ(root.findConstructorProperty(), first);
    first->flags = 0;
    EXPECT_EQ(root.findConstructorProperty(), nullptr);
}

namespace {

struct PointedAt : QovBase {};
struct Unrelated : QovBase {};

} // namespace

TEST(PropertyText, PointerTextsNameResourcesNullOrObjects) {
    MapResourceResolver resources;
    MapObjectResolver objects;
    ScopedResourceRegistry registry(&resources);
    ScopedObjectRegistry role(&objects);
    PointedAt texture, registered;
    Unrelated unrelated;
    resources.resources[u"ship.tga"] = &texture;
    objects.add(&registered, 42);
    objects.add(&unrelated, 43);

    PointedAt* member = nullptr;
    PropertyPointer p(u"pSkin", 0, &member, &QovBase::classRecord);
    EXPECT_EQ(testUtf8(p.toString()), "NULL");
    EXPECT_EQ(testUtf8(p.describe()), "pSkin:NULL");

    p.fromString(u"ship.tga");
    EXPECT_EQ(member, &texture);
    EXPECT_EQ(testUtf8(p.toString()), "ship.tga");
    EXPECT_EQ(testUtf8(p.describe()), "pSkin:QovBase-1"); // class name and UID, -1 unregistered

    // Numbers other than zero never become a pointer, whatever their size.
    for (const char16_t* ignored : {u"1234", u"12345678", u"7fff12345678", u"ship", u"#99", u"#43", u"#x"}) {
        p.fromString(ignored);
        EXPECT_EQ(member, &texture) << testUtf8(ignored);
    }
    p.fromString(u"#42");
    EXPECT_EQ(member, &registered);
    EXPECT_EQ(testUtf8(p.describe()), "pSkin:QovBase42");
    // An object without a registered name prints as its address.
    EXPECT_EQ(p.toString(),
              formatString(u"%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&registered))));

    p.fromString(u"0");
    EXPECT_EQ(member, nullptr);
    member = &texture;
    p.fromString(u"NULL");
    EXPECT_EQ(member, nullptr);

    for (auto& [uid, o] : objects.objects) o->objectUID = -1;
}

TEST(PropertyText, SubObjectPrintsItsAddress) {
    QovBase inner;
    PropertySubObject p(u"inner", 0, &inner);
    const WString address = formatString(u"%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&inner)));
    EXPECT_EQ(p.toString(), u"sub(" + address + u")");
    EXPECT_EQ(p.describe(), u"inner:sub(" + address + u")");
    p.fromString(u"anything");
}
