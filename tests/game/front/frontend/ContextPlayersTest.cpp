// The players screen and the name entry on the game object's stack, driven by scripted mouse
// and typing: a player is added under a typed name, picked by pointing at the list, deleted
// after the confirmation, and the profiles file holds the result for the next game object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "camera/Camera.h"
#include "font/FontQuad.h"
#include "frontend/ContextEnterName.h"
#include "frontend/ContextPlayers.h"
#include "frontend/ProfileListItem.h"
#include "gui/CharacterButton.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "text/TextRenderable.h"

namespace {

constexpr int kReturnKey = 28;
constexpr int kEscapeKey = 1;
constexpr int kBackspaceKey = 14;

class ContextPlayersTest : public FrontendFixture {
protected:
    ProfileManager& profiles() { return global->profiles; }
    std::string nameOf(int slot) { return wstringToUtf8(profiles().getProfileName(slot)); }
    void addProfiles(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) profiles().createProfile(name);
    }
    // Centre of row i of the list.
    static V3 row(int i) { return V3(0.0f, 135.0f - 30.0f * float(i), 0.0f); }
};

TEST_F(ContextPlayersTest, RowsHoldTheirTopEdgeAndTheListEndsAtItsLastProfile) {
    struct Case {
        float x, y;
        int rows, expected;
    } cases[] = {
        {0.0f, 150.0f, 3, 0},    {0.0f, 150.5f, 3, -1},    {0.0f, 121.0f, 3, 0},    {0.0f, 120.0f, 3, 1},
        {0.0f, 90.0f, 3, 2},     {0.0f, 60.0f, 3, -1},     {-150.0f, 135.0f, 3, 0}, {150.0f, 135.0f, 3, 0},
        {150.5f, 135.0f, 3, -1}, {-151.0f, 135.0f, 3, -1}, {0.0f, 135.0f, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileListItem::rowAt(c.x, c.y, c.rows), c.expected) << c.x << ", " << c.y << " of " << c.rows;
}

TEST_F(ContextPlayersTest, APlayerIsAddedPickedAndDeletedAndTheFileKeepsTheResult) {
    addProfiles({u"Ann"});
    auto* players = open(new ContextPlayers());
    ASSERT_EQ(top(), players);
    EXPECT_FALSE(players->addButton->bDisabled);
    EXPECT_TRUE(players->deleteButton->bDisabled) << "the last profile cannot be deleted";

    // Add: the name entry, typed with letters of the code page beyond ASCII and blanks
    // around them, which the profile loses.
    clickAt(players->addButton->position);
    auto* entry = dynamic_cast<ContextEnterName*>(top());
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->closeOnEscape);
    EXPECT_TRUE(entry->okButton->bDisabled);
    type("  Zoë Ångström  ");
    EXPECT_EQ(wstringToUtf8(entry->name), "  Zoë Ångström  ");
    EXPECT_FALSE(entry->okButton->bDisabled);
    clickAt(entry->okButton->position);
    EXPECT_EQ(top(), players);
    EXPECT_EQ(profiles().countProfiles(), 2);
    EXPECT_EQ(profiles().current, 1);
    EXPECT_EQ(nameOf(1), "Zoë Ångström");
    EXPECT_TRUE(global->config.bTutorial);
    EXPECT_FALSE(players->deleteButton->bDisabled);

    // Pointing at the first row picks Ann; a press beside the list picks nothing.
    clickAt(row(0));
    EXPECT_EQ(profiles().current, 0);
    clickAt(V3(200.0f, 135.0f, 0.0f));
    EXPECT_EQ(profiles().current, 0);
    clickAt(row(1));
    EXPECT_EQ(profiles().current, 1);

    // Delete asks first: NO keeps the profile, YES removes the current one.
    clickAt(players->deleteButton->position);
    answer(1);
    EXPECT_EQ(profiles().countProfiles(), 2);
    clickAt(players->deleteButton->position);
    answer(0);
    EXPECT_EQ(top(), players);
    EXPECT_EQ(profiles().countProfiles(), 1);
    EXPECT_EQ(nameOf(0), "Ann");
    EXPECT_EQ(profiles().current, 0);

    // Rename Ann by adding the new name and deleting the old one, then leave through DONE.
    clickAt(players->addButton->position);
    type("Ålice");
    pressKey(kReturnKey);
    ASSERT_EQ(top(), players);
    clickAt(row(0));
    clickAt(players->deleteButton->position);
    answer(0);
    ASSERT_EQ(profiles().countProfiles(), 1);
    EXPECT_EQ(nameOf(profiles().current), "Ålice");

    // The next game object reads what this one saved.
    startGame();
    EXPECT_EQ(profiles().countProfiles(), 1);
    EXPECT_EQ(nameOf(profiles().current), "Ålice");
}

TEST_F(ContextPlayersTest, TheKeyboardFindsOneAnchorPerRow) {
    addProfiles({u"a", u"b", u"c"});
    auto* players = open(new ContextPlayers());
    // Every row has an anchor at the left end of its centre line, and none beyond the list.
    for (int i = 0; i < 3; ++i) {
        const V3 expected = players->camera->worldToScreen(-150.0f, 135.0f - 30.0f * float(i), 0.0f);
        EXPECT_EQ(players->profileList->getNavigationPoint(i).y, expected.y) << i;
    }
    EXPECT_EQ(players->profileList->getNavigationPoint(3).x, -1.0f);
}

TEST_F(ContextPlayersTest, RightToLeftPutsTheNamesAtTheRightAndTheCheckMarkAtTheLeft) {
    addProfiles({u"Ann", u"Bo"});
    engine->pLanguage->rightToLeft = 1;
    open(new ContextPlayers());
    engine->pLanguage->rightToLeft = 0;
    const std::vector<DrawnText> drawn = textsDrawnBy([this] { frame(); });
    auto at = [&](const WString& text) { return findText(drawn, text); };
    ASSERT_TRUE(at(u"Ann") && at(u"Bo") && at(u"\x01"));
    EXPECT_EQ(at(u"Ann")->x, 150.0f);
    EXPECT_EQ(at(u"Ann")->flags, 24u + TEXT_GDI);
    EXPECT_EQ(at(u"Ann")->colour, 0xFF80FF80u);
    EXPECT_EQ(at(u"Bo")->colour, 0xFFFFFFFFu) << "the current profile";
    EXPECT_EQ(at(u"\x01")->x, -160.0f);
    EXPECT_EQ(at(u"\x01")->y, 105.0f);
}

TEST_F(ContextPlayersTest, AddStopsAtEightProfilesAndEscapeLeavesTheProfilesAlone) {
    addProfiles({u"a", u"b", u"c", u"d", u"e", u"f", u"g"});
    auto* players = open(new ContextPlayers());
    clickAt(players->addButton->position);
    ASSERT_TRUE(dynamic_cast<ContextEnterName*>(top()));
    type("h");
    pressKey(kEscapeKey);
    EXPECT_EQ(top(), players);
    EXPECT_EQ(profiles().countProfiles(), 7);

    addProfiles({u"h"});
    frame();
    EXPECT_TRUE(players->addButton->bDisabled);
    clickAt(players->addButton->position);
    EXPECT_EQ(top(), players);
}

TEST_F(ContextPlayersTest, TheNameEntryTakesPrintableCharactersUpToItsLimit) {
    auto* entry = open(new ContextEnterName(false));
    // Backspace on nothing, control characters and the halves of a character beyond 16 bits
    // are ignored; blanks alone leave OK disabled.
    pressKey(kBackspaceKey);
    type("\x1e{ff0000}\t ");
    type("\xF0\x9F\x98\x80"); // one character outside the 16-bit range: two halves
    EXPECT_EQ(entry->name, u"{ff0000} ");
    for (int i = 0; i < 9; ++i) pressKey(kBackspaceKey);
    EXPECT_TRUE(entry->name.empty());
    type("   ");
    EXPECT_TRUE(entry->okButton->bDisabled);
    pressKey(kReturnKey);
    EXPECT_EQ(top(), entry);

    // Without close-on-Escape only OK leaves.
    pressKey(kEscapeKey);
    EXPECT_EQ(top(), entry);

    // The 33rd character is not taken; a name of 32 three-byte characters fits the field.
    type(std::string(64, 'x'));
    EXPECT_EQ(entry->name.size(), 32u);
    while (!entry->name.empty()) pressKey(kBackspaceKey);
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "€";
    type(wide);
    ASSERT_EQ(entry->name.size(), 32u);
    pressKey(kReturnKey);
    EXPECT_EQ(top(), mainMenu);
    const ProfileData& created = profiles().getCurrentProfile();
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(created.name)), 96u);
    EXPECT_EQ(profiles().getProfileName(profiles().current), WString(32, u'€'));
}

TEST_F(ContextPlayersTest, TheNameStaysCentredWithItsCaretAndKeepsItsShrink) {
    // A large font's outline companion, so that 32 characters can be wider than 600 units.
    fontNamed(u"fontLarge")->fontHeight = 80;
    auto* entry = open(new ContextEnterName(true));
    type("abc");
    const float width = entry->nameText->font->measureText(false, nullptr, entry->nameText->flags, u"abc_").width;
    EXPECT_FLOAT_EQ(entry->nameText->position.x, -0.5f * width);
    EXPECT_FLOAT_EQ(entry->nameText->scale.x, 1.0f);
    EXPECT_TRUE(entry->nameText->text == u"abc" || entry->nameText->text == u"abc_");

    // Wider than 600 units: shrunk in x only, still centred with its caret; backspaces that
    // bring it below 600 units do not undo the shrink.
    type(std::string(29, 'W'));
    TextRenderable& text = *entry->nameText;
    ASSERT_GT(text.font->measureText(false, nullptr, text.flags, entry->name).width, 600.0f);
    EXPECT_LT(text.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(text.scale.y, 1.0f);
    const float full = text.font->measureText(false, nullptr, text.flags, entry->name + u"_").width;
    EXPECT_FLOAT_EQ(text.position.x, -0.5f * text.scale.x * full);
    for (int i = 0; i < 20; ++i) pressKey(kBackspaceKey);
    ASSERT_LT(text.font->measureText(false, nullptr, text.flags, entry->name).width, 600.0f);
    EXPECT_LT(text.scale.x, 1.0f);
}

} // namespace

namespace {

class ContextEnterNameTouchTest : public FrontendFixture {
protected:
    // A tap of one finger on a point of the screen.
    void tapAt(V3 at) {
        const int pass = script().currentPass();
        const int x = wx(at.x) * 100, y = wy(at.y) * 100;
        script().touch(pass + 1, {plat::TouchRecord{x, y, 1, plat::TouchRecord::kDown}});
        script().touch(pass + 3, {plat::TouchRecord{x, y, 1, plat::TouchRecord::kUp}});
        frames(5);
    }
    int keys(ContextEnterName& entry) {
        int n = 0;
        for (ChildIterator it(&entry, 0); !it.done; it.advance())
            n += dynamic_cast<CharacterButton*>(it.current) != nullptr;
        return n;
    }
};

TEST_F(ContextEnterNameTouchTest, TouchBringsUpTheKeyboardAndTheTypedNameStays) {
    auto* entry = open(new ContextEnterName(true));
    type("ab");
    EXPECT_EQ(keys(*entry), 0);
    EXPECT_FLOAT_EQ(entry->okButton->position.y, -80.0f);

    // The first tap switches to touch and the keyboard comes up.
    tapAt(V3(0.0f, 110.0f, 0.0f));
    EXPECT_EQ(input().inputMode, QovInput::INPUT_TOUCH);
    EXPECT_EQ(ContextMenu::menuNavigationMode, ContextMenu::NAVIGATION_POINTER);
    EXPECT_EQ(keys(*entry), 28);
    EXPECT_FLOAT_EQ(entry->okButton->position.y, -150.0f);
    EXPECT_FLOAT_EQ(entry->nameText->position.y, 150.0f);
    EXPECT_EQ(entry->name, u"ab");
    tapAt(V3(-74.0f, 50.0f, 0.0f)); // 'c', the third key of the top row
    EXPECT_EQ(entry->name, u"abc");

    tapAt(V3(222.0f, -100.0f, 0.0f)); // backspace
    tapAt(V3(148.0f, -100.0f, 0.0f)); // space
    tapAt(V3(74.0f, -100.0f, 0.0f));  // 'z': fourth row, fifth column
    EXPECT_EQ(entry->name, u"ab z");
    tapAt(entry->okButton->position);
    EXPECT_EQ(top(), mainMenu);
    EXPECT_EQ(global->profiles.getProfileName(global->profiles.current), u"ab z");
}

} // namespace
