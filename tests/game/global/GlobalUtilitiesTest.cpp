// The game object's utilities: grouped numbers, random bright colours, the table arc sine and
// the angle and rectangle geometry, each against its worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScreenTestFixture.h"
#include "base/SharedRandom.h"
#include "global/GlobalGame.h"
#include "global/GlobalUtilities.h"
#include "language/Language.h"

namespace {

constexpr float kPi = 3.14159265359f;

class GlobalUtilitiesTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        global = std::make_unique<GlobalGame>();
    }
    void TearDown() override { global.reset(); }
    std::unique_ptr<GlobalGame> global;
};

} // namespace

TEST_F(GlobalUtilitiesTest, FormatThousandsUsesTheLanguageSeparatorAndKeepsTheSignInFront) {
    struct Case {
        int language; // 0 English ",", 1 French " " (a no-break space or a space), 2 German "."
        int32_t value;
        const char16_t* expected;
    } cases[] = {
        {0, 0, u"0"},       {0, 999, u"999"},      {0, 1000, u"1,000"},        {0, 1234567, u"1,234,567"},
        {0, -123, u"-123"}, {0, -1234, u"-1,234"}, {2, 1234567, u"1.234.567"}, {0, 2147483647, u"2,147,483,647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        qov->pLanguage->setLanguage(c.language);
        if (qov->pLanguage->currentLanguage != c.language) continue; // a language not complete yet
        EXPECT_EQ(testUtf8(formatThousands(c.value)), testUtf8(c.expected));
    }
}

TEST_F(GlobalUtilitiesTest, RandomColoursAreBrightButNeverWhite) {
    seedSharedRandom(12345);
    for (int i = 0; i < 10000; ++i) {
        const uint32_t colour = randomColor();
        ASSERT_EQ(colour >> 24, 0xffu);
        int full = 0;
        for (int shift : {16, 8, 0}) {
            const uint32_t level = (colour >> shift) & 0xff;
            if (level == 255)
                ++full;
            else
                ASSERT_TRUE(level % 32 == 0 && level <= 128) << std::hex << colour;
        }
        ASSERT_GE(full, 1);
        ASSERT_LE(full, 2);
    }
}

TEST_F(GlobalUtilitiesTest, TheArcSineTableAndItsInterpolation) {
    EXPECT_EQ(global->asinTable[0], 0.0f);
    EXPECT_FLOAT_EQ(global->asinTable[255], kPi / 2.0f);
    for (float x = -1.0f; x <= 1.0f; x += 0.001f) {
        // Linear steps cannot follow the curve's steep end: the last interval is off by up to
        // about 0.022 (at 0.999), everything below 0.98 within 1e-3.
        ASSERT_NEAR(fastAsin(x), std::asin(std::fabs(x)), std::fabs(x) < 0.98f ? 1e-3 : 0.025) << x;
        ASSERT_EQ(fastAsin(x), fastAsin(-x));
    }
    EXPECT_NEAR(fastAsin(1.0f), kPi / 2.0f, 1e-5); // float rounding of (1 - 254/255) * 255
}

TEST_F(GlobalUtilitiesTest, AnglesAndRectangleEdges) {
    struct Wrap {
        float a, b, expected;
    } wraps[] = {
        {0.0f, 3 * kPi / 2, -kPi / 2},
        {3 * kPi / 2, 0.0f, kPi / 2},
        {0.0f, kPi / 2, kPi / 2},
        {-kPi / 2, 0.0f, kPi / 2},
        {1.0f, 1.0f, 0.0f},
        {0.0f, kPi, -kPi},
        {kPi, 0.0f, kPi},
    };
    for (const Wrap& w : wraps) EXPECT_NEAR(wrapAngle(w.a, w.b), w.expected, 1e-5) << w.a << " " << w.b;

    const float rect[4] = {-100.0f, 50.0f, 100.0f, -50.0f}; // 200 x 100, y up
    struct Ray {
        float angle, x, y;
    } rays[] = {
        {0.0f, 100.0f, 0.0f}, {kPi / 2, 0.0f, 50.0f},  {-kPi / 2, 0.0f, -50.0f},
        {kPi, -100.0f, 0.0f}, {2 * kPi, 100.0f, 0.0f}, // an unwrapped angle
    };
    for (const Ray& r : rays) {
        const V3 p = rayToRectEdge(0.0f, 0.0f, 7.0f, r.angle, rect);
        EXPECT_NEAR(p.x, r.x, 1e-3) << r.angle;
        EXPECT_NEAR(p.y, r.y, 1e-3) << r.angle;
        EXPECT_EQ(p.z, 7.0f);
    }

    float longitude = 0.0f, latitude = 0.0f;
    directionToAngles(0.0f, 1.0f, 0.0f, &longitude, &latitude);
    EXPECT_NEAR(latitude, kPi / 2, 1e-6);
    directionToAngles(0.0f, -1.0001f, 0.0f, &longitude, &latitude); // a rounding past the pole
    EXPECT_NEAR(latitude, -kPi / 2, 1e-6);
    directionToAngles(-1.0f, 0.0f, -0.0001f, &longitude, &latitude);
    EXPECT_NEAR(longitude, -kPi / 2, 1e-3); // atan2 near -pi, plus pi/2, stays in range
}
