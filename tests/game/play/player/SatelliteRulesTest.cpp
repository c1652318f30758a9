// Rules of the satellites and the ship's effects as tables: the microgun's barrel sides, the
// ammunition gauge, the ring's pulse and burst, the energy pull's orbit angle and the energy
// gathering's brightness and particle budget.
#include <gtest/gtest.h>

#include <cmath>

#include "fx/particles/EnergyPullEffect.h"
#include "player/EnergyPull.h"
#include "player/RingEffect.h"
#include "player/SatelliteArmed.h"
#include "player/SatelliteMicrogun.h"

namespace {

TEST(SatelliteRulesTest, BarrelSidesAndTheAmmunitionGauge) {
    const int32_t sides[] = {-1, 0, 1, 0, -1};
    for (int32_t c = 0; c < 5; ++c) EXPECT_EQ(SatelliteMicrogun::barrelSide(c), sides[c]) << c;
    EXPECT_EQ(SatelliteArmed::gaugeFrame(60, 125, 5), 2);
    EXPECT_EQ(SatelliteArmed::gaugeFrame(125, 125, 5), 4) << "at most the last frame";
    EXPECT_EQ(SatelliteArmed::gaugeFrame(0, 125, 5), 0);
    EXPECT_EQ(SatelliteArmed::gaugeFrame(3, 0, 5), 0);
}

TEST(SatelliteRulesTest, TheRingPulsesThenBurstsAndFades) {
    float inner = 0, outer = 0;
    int32_t alpha = 0;
    RingEffect::radiiFor(3.0, inner, outer, alpha);
    EXPECT_NEAR(inner, 85.60f, 0.01f);
    EXPECT_NEAR(outer, 42.80f, 0.01f);
    EXPECT_EQ(alpha, 255);
    RingEffect::radiiFor(0.2, inner, outer, alpha);
    const float c = 0.5f + 0.5f * std::cos(1.6f);
    EXPECT_NEAR(inner, 50.0f + 800.0f * c, 0.01f);
    EXPECT_NEAR(outer, 25.0f + 400.0f * c, 0.01f);
    EXPECT_EQ(alpha, 129);
}

TEST(SatelliteRulesTest, TheEnergyPullKeepsItsAngleInOneTurn) {
    const float a = EnergyPull::advanceAngle(0.1f, -2.0f, 0.5);
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 6.2831855f);
    EXPECT_NEAR(a, 0.1f - 1.0f + 6.2831855f, 1e-5f);
    EXPECT_NEAR(EnergyPull::advanceAngle(6.0f, 1.0f, 0.5), 0.5f - 0.2831855f, 1e-5f);
}

TEST(SatelliteRulesTest, EnergyGatheringBrightensEmitsAndFades) {
    EnergyPullEffect effect(0, 0, 0, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 4.0f, 2.0f, 1.0);
    EXPECT_NEAR(effect.intensityAt(0.25), 0.5f, 1e-6f);
    EXPECT_EQ(effect.intensityAt(0.9), 1.0f);
    EXPECT_NEAR(effect.intensityAt(1.25), 0.5f, 1e-6f);
    EXPECT_EQ(effect.particleLimitAt(0.0), 1);
    EXPECT_EQ(effect.particleLimitAt(0.5), 9);
    EXPECT_EQ(effect.particleLimitAt(10.0), EnergyPullEffect::kMaxParticles);
    for (int i = 0; i < 200 && !effect.bDeleted; ++i) effect.tick(i * 0.02, 0.02);
    EXPECT_TRUE(effect.bDeleted) << "dark and empty after its emission";
    EnergyPullEffect forever(0, 0, 0, 1.0f, 0, 0, 1.0f, 1.0f, -1.0);
    EXPECT_EQ(forever.intensityAt(100.0), 1.0f);
}

} // namespace
