// The declared ranges of numeric members: text is taken at a range's ends and refused just
// outside it, and the first stored value outside its range below a descriptor tree is found
// with its place, passing over what stored data never holds.
#include <gtest/gtest.h>

#include <limits>

#include "FatalTrap.h"
#include "property/PropertyArray.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyRange.h"

TEST(PropertyRange, TypedNumbersAreTakenAtTheEndsAndRefusedJustOutside) {
    const struct {
        char kind; // f: float, d: double, i: integer
        PropertyRange range;
        const char16_t* text;
        bool taken;
    } cases[] = {
        {'f', kLevelNumberRange, u"1000000", true},   {'f', kLevelNumberRange, u"-1000000", true},
        {'f', kLevelNumberRange, u"1000000.1", false}, {'f', kLevelNumberRange, u"3.4e38", false},
        {'d', kLevelNumberRange, u"-1000001", false},  {'d', kLevelNumberRange, u"1e30", false},
        {'f', {0.0, 100.0}, u"0", true},               {'f', {0.0, 100.0}, u"100", true},
        {'f', {0.0, 100.0}, u"-0.001", false},         {'f', {0.0, 100.0}, u"100.001", false},
        {'i', {0.0, 7.0}, u"7", true},                 {'i', {0.0, 7.0}, u"8", false},
        {'i', {0.0, 7.0}, u"-1", false},               {'i', kWholeNumberRange, u"-2147483648", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(c.text));
        float f = 5.0f;
        double d = 5.0;
        int32_t n = 5;
        const bool taken = c.kind == 'f'   ? PropertyFloat(u"f", 0, &f, c.range).fromString(c.text)
                           : c.kind == 'd' ? PropertyDouble(u"d", 0, &d, c.range).fromString(c.text)
                                           : PropertyInt(u"n", 0, &n, c.range).fromString(c.text);
        EXPECT_EQ(taken, c.taken);
        if (!c.taken) {
            EXPECT_TRUE(f == 5.0f && d == 5.0 && n == 5) << "a refused text changes nothing";
        }
    }
}

TEST(PropertyRange, TheFirstStoredValueOutsideItsRangeIsFoundWithItsPlace) {
    float inRange = 3.0f, skipped = std::numeric_limits<float>::quiet_NaN(), sizes[2] = {4.0f, 1e7f};
    float* array = sizes;
    int32_t count = 2, level = 9;
    PropertyContainer tree(u"object", 0);
    PropertyRangeSearch search;
    auto* group = new PropertyContainer(u"group", 0);
    tree.addChild(group);
    group->addChild(new PropertyFloat(u"inRange", 0, &inRange));
    group->addChild(new PropertyFloat(u"skipped", Property::SKIP_READ, &skipped)); // never read: never refused
    EXPECT_FALSE(findValueOutsideRange(&tree, search));
    tree.addChild(new PropertyArray<float>(u"sizes", 0, &array, &count));
    tree.addChild(new PropertyInt(u"level", 0, &level, {0.0, 7.0}));
    PropertyRangeFault fault = findValueOutsideRange(&tree, search);
    ASSERT_TRUE(fault);
    EXPECT_EQ(testUtf8(propertyPath(fault.property, fault.element)), "sizes 1");
    EXPECT_EQ(fault.value, 1e7);
    EXPECT_EQ(testUtf8(rangeWords(*fault.property->valueRange(), false)), "a number from -1000000 to 1000000");
    sizes[1] = 0.0f;
    fault = findValueOutsideRange(&tree, search);
    ASSERT_TRUE(fault);
    EXPECT_EQ(testUtf8(propertyPath(fault.property, fault.element)), "level");
    EXPECT_EQ(testUtf8(rangeWords(*fault.property->valueRange(), fault.property->takesWholeNumbers())),
              "a whole number from 0 to 7");
    inRange = -std::numeric_limits<float>::infinity();
    fault = findValueOutsideRange(&tree, search);
    ASSERT_TRUE(fault);
    EXPECT_EQ(testUtf8(propertyPath(fault.property, fault.element)), "group inRange");
}
