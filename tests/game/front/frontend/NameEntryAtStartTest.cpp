// The game's main menu over the stand-in data set with a profile that has no name: once the
// start-up screens are gone the name entry is on top, Escape does not close it, and the name
// typed there becomes the current profile's; then the menu asks no more.
#include <gtest/gtest.h>

#include "LoadedGameFixture.h"
#include "career/GameMainMenu.h"
#include "frontend/ContextEnterName.h"

namespace {

class NameEntryAtStartTest : public LoadedGameFixture {
protected:
    void SetUp() override {
        LoadedGameFixture::SetUp();
        qov->singleLanguage = -1;
        loadGame();
    }
};

TEST_F(NameEntryAtStartTest, TheMenuAsksForTheFirstNameAndOnlyOkLeaves) {
    ASSERT_TRUE(global->profiles.getProfileName(global->profiles.current).empty());
    // Skip the splash and the title; the menu pushes the entry in its first tick on top.
    for (int frame = 0; frame < 10 && !dynamic_cast<ContextEnterName*>(top()); ++frame) {
        top()->closing = true;
        tick();
    }
    auto* entry = dynamic_cast<ContextEnterName*>(top());
    ASSERT_TRUE(entry) << "the name entry is on top at once";
    Context* menu = dynamic_cast<Context*>(entry->prev);
    ASSERT_TRUE(dynamic_cast<GameMainMenu*>(menu)) << "over the main menu";
    tick();

    setKeys({1}); // Escape
    tick();
    setKeys({});
    tick();
    EXPECT_EQ(top(), entry);

    for (char16_t c : WString(u"Zoë\r")) {
        input().typedChar = c;
        tick();
    }
    input().typedChar = 0;
    tick();
    EXPECT_EQ(top(), menu);
    EXPECT_EQ(global->profiles.getProfileName(global->profiles.current), u"Zoë");
    tick(3);
    EXPECT_EQ(top(), menu) << "asked only while the name is empty";
}

} // namespace
