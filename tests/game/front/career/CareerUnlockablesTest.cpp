// The career unlockables screen over the loaded game object: the carousel's layout in both
// reading orders, its start, drag, glide and arrows; the panels' states and the purchase
// that spends keys and switches the extra on; and the exclusive groups of starfields and
// preset paints, the only switching the screen does beyond the Off/On boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "LoadedFrontendFixture.h"
#include "camera/Camera.h"
#include "career/ContextCareerUnlockables.h"
#include "career/UnlockablePanel.h"
#include "core/Qov.h"
#include "font/FontLanguage.h"
#include "gui/MenuButton.h"
#include "gui/TextSpinBox.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "persistence/ProfileData.h"

namespace {

class CareerUnlockablesTest : public LoadedFrontendFixture {
protected:
    void SetUp() override {
        LoadedFrontendFixture::SetUp();
        if (HasFatalFailure()) return;
        global->profiles.createProfile(u"Tester");
        ContextCareerUnlockables::glideSpeed = 0.0f;
        englishFont_ = &FontLanguage::current();
    }
    void TearDown() override {
        ContextCareerUnlockables::glideSpeed = 0.0f;
        readRightToLeft(false);
        LoadedFrontendFixture::TearDown();
    }
    // The language's reading order for the layout and for the items' own mirroring.
    void readRightToLeft(bool rightToLeft) {
        static FontLanguage mirrored;
        mirrored = *englishFont_;
        mirrored.bRightToLeft = true;
        FontLanguage::publish(rightToLeft ? &mirrored : englishFont_);
        qov->pLanguage->rightToLeft = rightToLeft;
        setReadingOrderConstants(rightToLeft);
    }
    const FontLanguage* englishFont_ = nullptr;
    ProfileData& profile() { return global->profiles.getCurrentProfile(); }
    static std::vector<UnlockablePanel*> panels(ContextCareerUnlockables* screen) {
        std::vector<UnlockablePanel*> out;
        for (BasicLink* c = screen->list->firstChild; c; c = c->next)
            if (auto* p = dynamic_cast<UnlockablePanel*>(c)) out.push_back(p);
        return out;
    }
    static TextSpinBox* onOffBox(UnlockablePanel* panel) {
        for (BasicLink* c = panel->firstChild; c; c = c->next)
            if (auto* box = dynamic_cast<TextSpinBox*>(c)) return box;
        return nullptr;
    }
};

TEST_F(CareerUnlockablesTest, TheCarouselStartsOnExtraOneInEitherReadingOrder) {
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft);
        readRightToLeft(rightToLeft);
        auto* screen = open<ContextCareerUnlockables>();
        ASSERT_NE(screen, nullptr);
        const std::vector<UnlockablePanel*> all = panels(screen);
        ASSERT_EQ(all.size(), 31u);
        for (int32_t k = 0; k < 31; ++k) {
            EXPECT_EQ(all[size_t(k)]->unlockableIndex, k);
            EXPECT_EQ(all[size_t(k)]->price, ProfileData::EXTRA_PRICES[k]);
            EXPECT_EQ(all[size_t(k)]->position.x, 250.0f * float(rightToLeft ? 30 - k : k));
            EXPECT_EQ(all[size_t(k)]->position.y, 20.0f);
        }
        EXPECT_EQ(screen->scroll.start, rightToLeft ? 7750.0f : -250.0f);
        EXPECT_EQ(screen->scroll.target, rightToLeft ? 7250.0f : 250.0f);
        EXPECT_EQ(screen->currentIndex, rightToLeft ? 29 : 1);
        frame(0.3); // one move takes a quarter of a second
        EXPECT_EQ(screen->list->camera->position.x, rightToLeft ? 7250.0f : 250.0f);
        EXPECT_EQ(screen->list->camera->target.x, screen->list->camera->position.x);
        // The arrow that moves the carousel left stays on the left.
        EXPECT_EQ(screen->previousButton->position.x, -128.0f);
        EXPECT_EQ(screen->nextButton->position.x, 128.0f);
        screen->closing = true;
        frame();
    }
}

TEST_F(CareerUnlockablesTest, DragGlideAndArrowsMoveTheCarouselWithinItsEnds) {
    auto* screen = open<ContextCareerUnlockables>();
    ASSERT_NE(screen, nullptr);
    frame(0.3);
    EXPECT_TRUE(screen->previousButton->bDisabled) << "at the first slot";
    EXPECT_FALSE(screen->nextButton->bDisabled);

    // A drag of 100 to the left from 1000 moves the camera to 1100: slot 4.
    screen->scroll.setValue(1000.0f);
    auto* pointer = new InputPointer();
    pointer->held = 1;
    pointer->dragged = 1;
    pointer->screenDelta.x = -100.0f;
    qov->pQovInput->pointerList.addChild(pointer);
    frame(0.02);
    EXPECT_EQ(screen->scroll.value, 1100.0f);
    EXPECT_EQ(screen->currentIndex, 4);
    // Released while dragging: the carousel glides on at the release speed, to its end.
    pointer->held = 0;
    pointer->released = 1;
    pointer->velocity.x = -10000.0f;
    frame(0.02);
    releasePointers();
    for (int i = 0; i < 60; ++i) frame(0.02);
    EXPECT_EQ(screen->scroll.value, 7250.0f) << "held at the last slot";
    EXPECT_EQ(screen->currentIndex, 29);
    EXPECT_TRUE(screen->nextButton->bDisabled);
    EXPECT_EQ(ContextCareerUnlockables::glideSpeed, -10000.0f) << "no press has stopped it";
    // A press stops the glide; the previous arrow moves one slot back.
    pointer = new InputPointer();
    pointer->pressed = 1;
    qov->pQovInput->pointerList.addChild(pointer);
    frame(0.02);
    releasePointers();
    EXPECT_EQ(ContextCareerUnlockables::glideSpeed, 0.0f);
    screen->previousButton->bClicked = true;
    frame(0.02);
    EXPECT_EQ(screen->currentIndex, 28);
    EXPECT_EQ(screen->scroll.target, 7000.0f);
    frame(0.3);
    EXPECT_EQ(screen->scroll.value, 7000.0f);
}

TEST_F(CareerUnlockablesTest, APurchaseSpendsTheKeysAndSwitchesTheExtraOn) {
    const int32_t extra = ProfileData::UNLOCKABLEDIFFICULTY2; // 40 keys
    profile().keys = 40;
    auto* screen = open<ContextCareerUnlockables>();
    ASSERT_NE(screen, nullptr);
    frame();
    UnlockablePanel* panel = panels(screen)[size_t(extra)];
    UnlockablePanel* dearer = panels(screen)[ProfileData::UNLOCKABLEWAVE0WEAPONS]; // 60 keys
    EXPECT_EQ(panel->state, UnlockablePanel::STATE_AFFORDABLE) << "a balance equal to the price";
    EXPECT_EQ(dearer->state, UnlockablePanel::STATE_TOO_EXPENSIVE);
    EXPECT_EQ(dearer->unlockButton, nullptr);
    ASSERT_NE(panel->unlockButton, nullptr);
    EXPECT_EQ(onOffBox(panel), nullptr) << "nothing to switch before the purchase";

    panel->unlockButton->bClicked = true;
    frame();
    EXPECT_EQ(profile().keys, 0);
    EXPECT_TRUE(profile().bUnlocked[extra]);
    EXPECT_EQ(profile().extrasEnabled[extra], 1);
    frame();
    EXPECT_EQ(panel->state, UnlockablePanel::STATE_PURCHASED);
    EXPECT_EQ(panel->unlockButton, nullptr);
    TextSpinBox* box = onOffBox(panel);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value, &profile().extrasEnabled[extra]) << "the box switches the profile's flag";
    // Other panels that cost more than the balance now left stay unbought and switched off.
    for (int32_t k = 0; k < ProfileData::EXTRA_COUNT; ++k) {
        if (k == extra) continue;
        EXPECT_FALSE(profile().bUnlocked[k]) << k;
        EXPECT_EQ(profile().extrasEnabled[k], 0) << k;
        EXPECT_EQ(panels(screen)[size_t(k)]->state, UnlockablePanel::STATE_TOO_EXPENSIVE) << k;
    }
    // Switched off through its box, the extra stays bought.
    *box->value = 0;
    frame();
    EXPECT_TRUE(profile().bUnlocked[extra]);
    EXPECT_EQ(profile().extrasEnabled[extra], 0);
}

TEST_F(CareerUnlockablesTest, EachExclusiveGroupKeepsOneNewlySwitchedOnMember) {
    struct Case {
        const char* name;
        std::vector<int32_t> onBefore;  // as the profile held them when the frame began
        std::vector<int32_t> switchOn;  // switched on during the frame
        std::vector<int32_t> switchOff; // switched off during the frame
        std::vector<int32_t> onAfter;   // of the seven group members
    };
    const Case cases[] = {
        {"a second starfield turns the first off", {0}, {2}, {}, {2}},
        {"white over gold", {28}, {29}, {}, {29}},
        {"two newly on: the first in group order wins", {}, {30, 29}, {}, {29}},
        {"switching one off leaves the others", {28, 2}, {}, {28}, {2}},
        {"an older profile's pair stays until a member is switched on", {0, 1, 28, 30}, {}, {}, {0, 1, 28, 30}},
        {"then the new one alone", {0, 1, 28, 30}, {3}, {}, {3, 28, 30}},
        {"the groups are apart", {1}, {29}, {}, {1, 29}},
    };
    const int32_t members[] = {0, 1, 2, 3, 28, 29, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileData& p = profile();
        std::memset(p.extrasEnabled, 0, sizeof p.extrasEnabled);
        for (int32_t m : members) p.bUnlocked[m] = true;
        for (int32_t i : c.onBefore) p.extrasEnabled[i] = 1;
        auto* screen = open<ContextCareerUnlockables>();
        ASSERT_NE(screen, nullptr);
        // The switches of the frame, as the Off/On boxes make them while the screen ticks.
        struct Switcher : QovBase {
            const Case* c;
            ProfileData* p;
            bool done = false;
            void tick(double, double) override {
                if (std::exchange(done, true)) return;
                for (int32_t i : c->switchOn) p->extrasEnabled[i] = 1;
                for (int32_t i : c->switchOff) p->extrasEnabled[i] = 0;
            }
        };
        auto* switcher = new Switcher();
        switcher->c = &c;
        switcher->p = &p;
        screen->addChild(switcher);
        frame();
        std::vector<int32_t> on;
        for (int32_t m : members)
            if (p.extrasEnabled[m]) on.push_back(m);
        EXPECT_EQ(on, c.onAfter);
        for (int32_t m : members) EXPECT_TRUE(p.bUnlocked[m]) << "switching never unbuys";
        screen->closing = true;
        frame();
    }
}

} // namespace
