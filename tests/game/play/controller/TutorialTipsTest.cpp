// The tutorial's tips in a solo game name the keys the player has bound, by the names the key
// bindings show: the firing tip of the first planet's introduction names the fire key and the
// fire button, each tip its own bound key (a tip with a neighbour's key or none would read as
// a working one).
#include <gtest/gtest.h>

#include "ShipFixture.h"
#include "base/Format.h"
#include "fx/GameText.h"
#include "hud/ContextHud.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"

namespace {

class TutorialTipsTest : public ShipFixture {};

TEST_F(TutorialTipsTest, TheFiringTipNamesTheBoundFireKeyAndButton) {
    using Record = GameConfigurationRecord;
    config->bTutorial = true;
    config->mouseButtons[0] = 2;
    // Every key a tip may name has a name of its own.
    for (int32_t code = 0; code < QovInput::kKeyCodeCount; ++code) input->keyNames[code] = formatString(u"key%d", code);
    const int32_t fire = config->keyBindings[Record::CONTROLSFIRE][0];
    ASSERT_GT(fire, 0);
    emptyWaves = true;
    startGame();
    ASSERT_TRUE(runUntilState(GameController::STATE_PLANET_INTRO, 400));
    frames(3);
    ASSERT_NE(clientGame(), nullptr);
    const auto* hud = static_cast<ContextHud*>(clientGame()->contextHud);
    EXPECT_EQ(hud->messenger9.text, formatString(gameText(TXT_TIPFIRE), gameText(TXT_ENUMCONTROLSMOUSEBUTTON0 + 2),
                                                 formatString(u"key%d", fire)));
}

} // namespace
