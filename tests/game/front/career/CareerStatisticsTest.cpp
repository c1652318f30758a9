// The career statistics screen over the loaded game object: the number formats of its lines
// (large scores, flight times, percentages, damaged values held), where the captions and
// values stand in both reading orders, and the profile's record it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "LoadedFrontendFixture.h"
#include "career/ContextCareerStatistics.h"
#include "core/Qov.h"
#include "language/Language.h"
#include "persistence/ProfileData.h"
#include "screens/ContextMenu.h"
#include "text/TextRenderable.h"

namespace {

class CareerStatisticsTest : public LoadedFrontendFixture {
protected:
    void SetUp() override {
        LoadedFrontendFixture::SetUp();
        if (HasFatalFailure()) return;
        global->profiles.createProfile(u"Tester");
    }
    void TearDown() override {
        setReadingOrderConstants(false);
        LoadedFrontendFixture::TearDown();
    }
    ProfileData& profile() { return global->profiles.getCurrentProfile(); }
    // The screen's text lines in the order it added them, captions and values alternating.
    static std::vector<TextRenderable*> lines(ContextCareerStatistics* screen) {
        std::vector<TextRenderable*> out;
        for (BasicLink* c = screen->firstChild; c; c = c->next)
            if (auto* t = dynamic_cast<TextRenderable*>(c); t && t->position.y <= 150.0f) out.push_back(t);
        return out;
    }
};

TEST_F(CareerStatisticsTest, NumbersAreFormattedAndDamagedValuesHeld) {
    const struct {
        double seconds;
        const char16_t* text;
    } times[] = {
        {0.0, u"00:00:00"},          {59.9, u"00:00:59"},
        {360005.0, u"100:00:05"},    {-5.0, u"00:00:00"},
        {1e12, u"596523:14:07"},     {std::numeric_limits<double>::quiet_NaN(), u"00:00:00"},
        {std::numeric_limits<double>::infinity(), u"596523:14:07"},
    };
    for (const auto& t : times) EXPECT_EQ(formatFlightTime(t.seconds), t.text) << t.seconds;

    const struct {
        int32_t remainder, billions;
        const char16_t* text;
    } scores[] = {
        {0, 0, u"0"},
        {999, 0, u"999"},
        {4500000, 2, u"2,004,500,000"},
        {0, 1234, u"1,234,000,000,000"},
        // A remainder of a whole billion carries instead of showing one billion short.
        {1000000000, 2, u"3,000,000,000"},
    };
    for (const auto& s : scores) EXPECT_EQ(formatLargeNumber(s.remainder, s.billions), s.text) << s.remainder;

    EXPECT_EQ(formatPercentage(3, 8), u"37.50%");
    EXPECT_EQ(formatPercentage(0, 0), u"0.00%");
    EXPECT_EQ(formatPercentage(5, -1), u"0.00%") << "a damaged total";
    EXPECT_EQ(formatPercentage(10, 10), u"100.00%");
}

TEST_F(CareerStatisticsTest, ShowsTheCareerRecordInTwelveLinesInEitherReadingOrder) {
    Stats& s = profile().totalStats;
    s.score = 4500000;
    s.scoreBillions = 2;
    s.playTime = 360005.0;
    s.missionsFlown = 1234;
    s.shotsImpacted = 3;
    s.shotsFired = 8;
    s.keysCollected = 77;
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        qov->pLanguage->rightToLeft = rightToLeft;
        auto* screen = open<ContextCareerStatistics>();
        ASSERT_NE(screen, nullptr);
        const std::vector<TextRenderable*> texts = lines(screen);
        ASSERT_EQ(texts.size(), 24u);
        const float dir = rightToLeft ? -1.0f : 1.0f;
        for (size_t i = 0; i < 12; ++i) {
            TextRenderable* caption = texts[2 * i];
            TextRenderable* value = texts[2 * i + 1];
            EXPECT_EQ(caption->position.y, 150.0f - 30.0f * float(i));
            EXPECT_EQ(caption->position.x, -5.0f * dir);
            EXPECT_EQ(value->position.x, 5.0f * dir);
            EXPECT_EQ(caption->color, 0xff80ff80u);
            EXPECT_FALSE(caption->bShadow);
            EXPECT_TRUE(value->bShadow);
            // The caption ends at the centre line and the value starts there.
            EXPECT_EQ(caption->flags & 0xEu, rightToLeft ? 0x2u : 0x8u);
            EXPECT_EQ(value->flags & 0xEu, rightToLeft ? 0x8u : 0x2u);
        }
        EXPECT_EQ(texts[1]->text, u"2,004,500,000");
        EXPECT_EQ(texts[3]->text, u"100:00:05");
        EXPECT_EQ(texts[5]->text, u"1,234");
        EXPECT_EQ(texts[13]->text, u"77");
        EXPECT_EQ(texts[15]->text, u"37.50%");
        EXPECT_EQ(texts[17]->text, u"0.00%") << "no power-up appeared";
        screen->closing = true;
        frame();
    }
    qov->pLanguage->rightToLeft = 0;
}

} // namespace
