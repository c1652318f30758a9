// The career medals screen over the loaded game object: the colour scaling of the medal
// copies, the pages and where each medal lies, the copies and counts an award count gives,
// the zoom between the overview and one page, and the hover that works only zoomed in.
#include <gtest/gtest.h>

#include <vector>

#include "LoadedFrontendFixture.h"
#include "camera/Camera.h"
#include "career/ContextCareerMedals.h"
#include "career/MedalItem.h"
#include "core/Qov.h"
#include "gui/MenuButton.h"
#include "input/QovInput.h"
#include "persistence/ProfileData.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screen/ContextBlender.h"

namespace {

class CareerMedalsTest : public LoadedFrontendFixture {
protected:
    void SetUp() override {
        LoadedFrontendFixture::SetUp();
        if (HasFatalFailure()) return;
        global->profiles.createProfile(u"Tester");
    }
    ProfileData& profile() { return global->profiles.getCurrentProfile(); }
    static std::vector<MedalItem*> medals(ContextCareerMedals* screen) {
        std::vector<MedalItem*> out;
        for (BasicLink* c = screen->pages->firstChild; c; c = c->next)
            if (auto* m = dynamic_cast<MedalItem*>(c)) out.push_back(m);
        return out;
    }
    static int children(QovBase* item) {
        int n = 0;
        for (BasicLink* c = item->firstChild; c; c = c->next) ++n;
        return n;
    }
    void frames(int n, double seconds = 0.02) {
        for (int i = 0; i < n; ++i) frame(seconds);
    }
};

TEST(ScaleColorRGB, ScalesTheColourBytesAndKeepsAlpha) {
    const struct {
        uint32_t colour;
        float factor;
        uint32_t scaled;
    } cases[] = {
        {0xFFFFFFFF, 1.0f, 0xFFFFFFFF}, {0xFFFFFFFF, 0.7f, 0xFFB2B2B2}, {0xFFFFFFFF, 0.4f, 0xFF666666},
        {0x80102030, 0.5f, 0x80081018}, {0x12345678, 0.0f, 0x12000000},
    };
    for (const auto& c : cases) {
        uint32_t colour = c.colour;
        EXPECT_EQ(scaleColorRGB(colour, c.factor), c.scaled) << std::hex << c.colour;
        EXPECT_EQ(colour, c.scaled);
    }
}

TEST_F(CareerMedalsTest, ThreePagesShowTheProfilesAwards) {
    profile().medals[0][ProfileData::MEDALWAVE40MULTIKILL] = 1;
    profile().medals[1][ProfileData::MEDALWAVE40MULTIKILL] = 2;
    profile().medals[2][ProfileData::MEDALWAVE40MULTIKILL] = 5;
    auto* screen = open<ContextCareerMedals>();
    ASSERT_NE(screen, nullptr);
    const std::vector<MedalItem*> all = medals(screen);
    ASSERT_EQ(all.size(), 39u);
    auto* texture = ResourceManager::findInstalled<Texture>(true, u"medals");
    for (int d = 0; d < 3; ++d) {
        MedalItem* trophy = all[size_t(13 * d)];
        EXPECT_EQ(trophy->medalIndex, ProfileData::MEDALWIN);
        EXPECT_EQ(trophy->pSkin, texture->skins[size_t(12 + d)].get()) << "each difficulty's own trophy";
        EXPECT_EQ(trophy->pageOrigin.x, 800.0f * float(d - 1));
        EXPECT_FLOAT_EQ(trophy->position.y, 96.0f) << "offsets are 0.8 high";
    }
    MedalItem* first = all[1];
    EXPECT_EQ(first->medalIndex, 0);
    EXPECT_FLOAT_EQ(first->position.x, -1120.0f);
    EXPECT_FLOAT_EQ(first->position.y, -80.0f);
    EXPECT_EQ(first->pSkin, texture->skins[0].get());

    // Copies by award count: none (a silhouette), one, two, five (three copies).
    const struct {
        MedalItem* medal;
        int copies;
    } counts[] = {{all[2], 1}, {all[1], 1}, {all[14], 2}, {all[27], 3}};
    for (const auto& c : counts) EXPECT_EQ(children(c.medal), c.copies) << c.medal->count;
    EXPECT_EQ(static_cast<Renderable*>(all[2]->firstChild)->color, 0x80000000u) << "never awarded: dark";
    EXPECT_EQ(static_cast<Renderable*>(all[1]->firstChild)->color, 0xFFFFFFFFu);
    // The full-size copy is the last child (drawn on top), the smaller darker ones before it.
    auto* front = static_cast<Renderable*>(all[27]->lastChild);
    auto* back = static_cast<Renderable*>(all[27]->firstChild);
    EXPECT_EQ(front->scale.x, 1.0f);
    EXPECT_EQ(front->color, 0xFFFFFFFFu);
    EXPECT_EQ(back->scale.x, 0.5f);
    EXPECT_EQ(back->color, 0xFF656565u) << "255 x (1 - 0.3 x 2) in single precision, truncated";
    EXPECT_EQ(all[27]->scale.x, 0.75f) << "at rest";
}

TEST_F(CareerMedalsTest, ZoomsOntoAPageAndOutAgainThenCloses) {
    auto* screen = open<ContextCareerMedals>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->state, ContextCareerMedals::STATE_OVERVIEW);
    frames(60);
    EXPECT_NEAR(screen->pages->camera->position.z, -1200.0f, 0.5f);
    MedalItem* medal = medals(screen)[2]; // medal 1 of the first page
    // Hovering in the overview does nothing.
    qov->pQovInput->mousePos = screen->pages->camera->worldToScreen(medal->position.x, medal->position.y, 0.0f);
    frames(20);
    EXPECT_EQ(medal->hoverAmount, 0.0);

    screen->difficultyButtons[0]->bClicked = true;
    frame();
    EXPECT_EQ(screen->state, ContextCareerMedals::STATE_PAGE);
    frames(60);
    for (MenuButton* b : screen->difficultyButtons) EXPECT_TRUE(b->bHidden);
    EXPECT_NEAR(screen->pages->camera->position.x, -800.0f, 0.5f);
    EXPECT_NEAR(screen->pages->camera->position.z, -400.0f, 0.5f);
    // Zoomed in, a quarter of a second over the medal brings it to full size.
    qov->pQovInput->mousePos = screen->pages->camera->worldToScreen(medal->position.x, medal->position.y, 0.0f);
    frames(13);
    EXPECT_EQ(medal->hoverAmount, 1.0);
    EXPECT_FLOAT_EQ(medal->scale.x, 1.0f);

    screen->backButton->bClicked = true;
    frame();
    EXPECT_EQ(screen->state, ContextCareerMedals::STATE_PAGE) << "the overview returns a second later";
    frames(40);
    EXPECT_TRUE(screen->difficultyButtons[1]->bHidden);
    frames(15);
    EXPECT_EQ(screen->state, ContextCareerMedals::STATE_OVERVIEW);
    frame();
    EXPECT_FALSE(screen->difficultyButtons[1]->bHidden);
    screen->backButton->bClicked = true;
    frames(2);
    EXPECT_EQ(dynamic_cast<ContextCareerMedals*>(top()), nullptr) << "back in the overview closes";
}

} // namespace
