// The game's services with no game object installed: every read is empty and a pushed screen
// is deleted rather than lost; installed services answer until they are taken away again.
#include <gtest/gtest.h>

#include "ScreenTestFixture.h"
#include "TestServices.h"
#include "screen/Context.h"
#include "services/GameServices.h"

namespace {

class GameServicesTest : public ScreenTestFixture {};

class CountedScreen : public Context {
public:
    explicit CountedScreen(int& deleted) : deleted_(deleted) {}
    ~CountedScreen() override { ++deleted_; }

private:
    int& deleted_;
};

TEST_F(GameServicesTest, WithoutAGameObjectReadsAreEmptyAndAPushedScreenIsDeleted) {
    ASSERT_EQ(GameServices::installed(), nullptr);
    GameServices& none = gameServices();
    EXPECT_EQ(none.configuration(), nullptr);
    EXPECT_EQ(none.currentProfile(), nullptr);
    EXPECT_EQ(none.font(FONT_MEDIUM), nullptr);
    EXPECT_EQ(none.topScreen(), nullptr);
    EXPECT_EQ(none.resourceRoot(), nullptr);
    EXPECT_EQ(none.makeMessageBoxButton(u"OK", V3(0.0f, 0.0f, 0.0f), 160.0f), nullptr);
    int deleted = 0;
    none.pushScreen(new CountedScreen(deleted));
    EXPECT_EQ(deleted, 1);
    none.saveUserData();
    none.closeTopScreen();
    none.quitProgram(u"https://example.org/");
}

TEST_F(GameServicesTest, InstalledServicesAnswerUntilTheyGo) {
    int deleted = 0, pushed = 0;
    {
        TestServices services;
        services.onPush = [&pushed](Context* screen) {
            ++pushed;
            delete screen;
        };
        EXPECT_EQ(&gameServices(), &services);
        gameServices().pushScreen(new CountedScreen(deleted));
        EXPECT_EQ(pushed, 1);
        {
            TestServices inner;
            EXPECT_EQ(&gameServices(), &inner);
        }
        EXPECT_EQ(&gameServices(), &services) << "the services installed before come back";
    }
    EXPECT_EQ(GameServices::installed(), nullptr);
    EXPECT_EQ(deleted, 1);
}

} // namespace
