// The pages after the connection test: the speed test's average and verdict, the connection
// type's limit on the number of players, the country selector's letter jumps and what it
// writes, the country page's map clicks and FINISH, and the whole chain from the connection
// test to FINISH keeping its choices in the saved configuration.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "LoadedFrontendFixture.h"
#include "config/MemoryIniFile.h"
#include "frontend/ContextNetworkConfig.h"
#include "frontend/ContextNetworkWizard1.h"
#include "frontend/ContextNetworkWizard2.h"
#include "frontend/ContextSelectCountry.h"
#include "frontend/CountrySelector.h"
#include "frontend/CountryTable.h"
#include "gui/MenuButton.h"
#include "gui/MessageViewer.h"
#include "gui/SpinBox.h"
#include "gui/TextSpinBox.h"
#include "io/MD5.h"
#include "language/TextIds.h"
#include "plat/testing/LocalHttpServer.h"
#include "render/Skin.h"
#include "scene/ProgressBar.h"
#include "scene/WorldMap.h"
#include "services/GameServices.h"

namespace {

std::string uiText(int32_t id) { return testUtf8(GameServices::text(id)); }

std::string code(const GameConfigurationRecord& config) {
    return std::string(reinterpret_cast<const char*>(config.countryCode), 2);
}

class NetworkSetupTest : public LoadedFrontendFixture {
protected:
    // Frames in which the pointer rests at (x, y) of the screen without pressing.
    void pointAt(Context* screen, float x, float y) {
        qov->pQovInput->mousePos = screen->camera->worldToScreen(x, y, 0.0f);
    }
    void type(char16_t c) {
        qov->pQovInput->typedChar = c;
        frame();
        qov->pQovInput->typedChar = 0;
    }
    std::string selectedCode(CountrySelector* selector) {
        return testUtf8(kCountryTable[CountrySelector::countryAt(*selector->value)].code);
    }
};

} // namespace

TEST_F(NetworkSetupTest, SpeedTestAveragesThePerFrameRatesForThreeSecondsAndPassesAtTwenty) {
    const struct {
        const char* name;
        std::vector<double> rates; // repeated frame by frame
        bool passes;
        std::string result;
    } cases[] = {
        {"exactly 20 passes", {20.0}, true, "Average frames per second: 20.0"},
        {"the mean of the rates, not frames over time", {10.0, 30.0}, true, "Average frames per second: 20.0"},
        {"19.9 fails", {19.9}, false, "Average frames per second: 19.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = new ContextNetworkWizard2();
        EXPECT_EQ(page->state, ContextNetworkWizard2::STATE_MEASURING);
        EXPECT_EQ(page->progressBar->progress, 1.0f);
        push(page);
        EXPECT_TRUE(page->nextButton->bDisabled);
        page->fpsSum = 0.0f; // the frame that made it the top is not part of the case
        page->frameCount = 0;
        for (int i = 0; page->state == ContextNetworkWizard2::STATE_MEASURING && i < 100; ++i) {
            qov->fps = c.rates[size_t(i) % c.rates.size()];
            frame(0.125);
            if (i == 22) {
                EXPECT_NEAR(page->progressBar->progress, 0.0f, 0.05f); // nearly 3 s in
            }
        }
        ASSERT_EQ(page->state, ContextNetworkWizard2::STATE_DONE);
        EXPECT_TRUE(page->progressBar->bHidden);
        std::vector<std::string> expected = {uiText(TXT_FPSTESTINTRO1), uiText(TXT_FPSTESTINTRO2), c.result};
        if (c.passes) {
            expected.push_back(uiText(TXT_SUCCESS));
        } else {
            expected.push_back(uiText(TXT_FPSTESTFAIL1));
            expected.push_back("You need at least 20 frames per second.");
            expected.push_back(uiText(TXT_FAILED));
        }
        std::vector<std::string> lines;
        for (const WString& line : page->messages->lines) lines.push_back(testUtf8(line));
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(page->nextButton->bDisabled, !c.passes);
        if (c.passes) {
            click(page->nextButton);
            EXPECT_NE(dynamic_cast<ContextNetworkConfig*>(manager().getTop()), nullptr);
        }
        manager().getTop()->closing = true;
        frame();
    }
}

TEST_F(NetworkSetupTest, TheConnectionTypeLimitsThePlayers) {
    config().connectionType = 2;
    config().maxPlayers = 3;
    auto* page = push(new ContextNetworkConfig());
    EXPECT_EQ(config().maxPlayers, 4); // opening resets it to the limit
    const struct { int32_t type, limit; } steps[] = {{0, 2}, {1, 3}, {2, 4}, {3, 4}, {0, 2}};
    for (const auto& step : steps) {
        config().connectionType = step.type;
        click(page->connectionItem);
        EXPECT_EQ(config().maxPlayers, step.limit) << step.type;
        EXPECT_EQ(page->maxPlayersItem->maximum, step.limit) << step.type;
    }
    // Lowered players come back to the limit when the page is opened again.
    config().connectionType = 2;
    config().maxPlayers = 2;
    page->closing = true;
    frame();
    page = push(new ContextNetworkConfig());
    EXPECT_EQ(config().maxPlayers, 4);
    click(page->nextButton);
    EXPECT_NE(dynamic_cast<ContextSelectCountry*>(manager().getTop()), nullptr);
}

TEST_F(NetworkSetupTest, CountrySelectorJumpsByLetterAndWritesCodeAndPlace) {
    auto* page = open<ContextSelectCountry>();
    ASSERT_NE(page, nullptr);
    CountrySelector* selector = page->countrySelector;
    // Positions follow the codes: AD, AE, AF, ...
    EXPECT_EQ(testUtf8(kCountryTable[CountrySelector::countryOrder[1]].code), "AD");
    EXPECT_EQ(testUtf8(kCountryTable[CountrySelector::countryOrder[240]].code), "ZW");
    for (int i = 2; i <= 240; ++i)
        EXPECT_LT(WString(kCountryTable[CountrySelector::countryOrder[i - 1]].code),
                  WString(kCountryTable[CountrySelector::countryOrder[i]].code));
    selector->bForceHover = true;
    type(u'A');
    type(u'A');
    type(u'A');
    EXPECT_EQ(selectedCode(selector), "AF");
    EXPECT_EQ(testUtf8(selector->valueText()), "AF (Afghanistan)");
    const struct {
        char16_t typed;
        std::string code;
    } steps[] = {{u'G', "GA"}, {u'G', "GB"}, {u'g', "GD"}, {u'X', "GD"}, {u'Z', "ZA"}, {u'-', "--"}, {u'Z', "ZA"}};
    for (const auto& step : steps) {
        type(step.typed);
        EXPECT_EQ(selectedCode(selector), step.code) << char(step.typed);
        EXPECT_EQ(code(config()), step.code) << char(step.typed);
    }
    // The place is the capital's: Pretoria for ZA.
    const float a = -24.26f * 3.14159265f / 180.0f, b = 28.2f * 3.14159265f / 180.0f;
    EXPECT_NEAR(config().mapPosition[0], std::cos(a) * std::sin(b), 1e-5f);
    EXPECT_NEAR(config().mapPosition[1], std::sin(a), 1e-5f);
    EXPECT_NEAR(config().mapPosition[2], -std::cos(a) * std::cos(b), 1e-5f);
    type(u'-');
    EXPECT_EQ(config().mapPosition[2], -1.0f);
    EXPECT_EQ(testUtf8(selector->valueText()), "-- (not specified)");
    // Only the hovered selector takes letters.
    selector->bForceHover = false;
    pointAt(page, 0.0f, -1000.0f);
    type(u'Z');
    EXPECT_EQ(selectedCode(selector), "--");
}

TEST_F(NetworkSetupTest, CountryPageMovesThePlaceByCountryAndByMapClick) {
    auto* page = open<ContextSelectCountry>();
    ASSERT_NE(page, nullptr);
    frame();
    EXPECT_TRUE(page->finishButton->bDisabled); // the default place
    EXPECT_TRUE(page->crosshair->bHidden);

    page->countrySelector->bForceHover = true;
    qov->pQovInput->typedChar = u'D';
    frame();
    qov->pQovInput->typedChar = 0;
    frame();
    EXPECT_EQ(code(config()), "DE");
    const V3 pin = page->worldMap->pushpin->position;
    EXPECT_GT(pin.x, 0.0f); // east
    EXPECT_GT(pin.y, 0.0f); // north
    EXPECT_FALSE(page->finishButton->bDisabled);
    page->countrySelector->bForceHover = false;

    // Over the map the crosshair replaces the pointer; a click there moves the place only.
    const float w = page->worldMap->pSkin->width * 0.8f, h = page->worldMap->pSkin->height * 0.8f;
    pressAt(page, -w / 4.0f, -h / 4.0f);
    frame();
    releasePointers();
    EXPECT_FALSE(page->showMousePointer);
    EXPECT_FALSE(page->crosshair->bHidden);
    EXPECT_NEAR(page->crosshair->position.x, -w / 4.0f, 0.5f);
    EXPECT_EQ(code(config()), "DE");
    // Latitude -45, longitude -90.
    EXPECT_NEAR(config().mapPosition[0], -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(config().mapPosition[1], -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(config().mapPosition[2], 0.0f, 1e-3f);
    EXPECT_NEAR(page->worldMap->pushpin->position.x, -w / 4.0f, 0.5f);
    EXPECT_NEAR(page->worldMap->pushpin->position.y, -h / 4.0f, 0.5f);

    // The map's centre is latitude 0, longitude 0: FINISH is withdrawn.
    pressAt(page, 0.0f, 0.0f);
    frame();
    releasePointers();
    frame();
    EXPECT_NEAR(config().mapPosition[2], -1.0f, 1e-6f);
    EXPECT_TRUE(page->finishButton->bDisabled);

    pointAt(page, 0.0f, float(page->cornerY) + 100.0f);
    frame();
    EXPECT_TRUE(page->showMousePointer);
    EXPECT_TRUE(page->crosshair->bHidden);
}

// From the connection test to FINISH: the master server address and the country stay in the
// configuration record that the game object saves.
TEST_F(NetworkSetupTest, TheWholeChainKeepsItsChoicesInTheSavedConfiguration) {
    const std::string payload = "masterServer=127.0.0.1:27900\r\n";
    std::string block = "\x04\x03\x02\x01";
    for (int i = 0; i < 4; ++i) block += char((payload.size() >> (8 * i)) & 0xff);
    const Md5Digest digest = md5OfBlock(payload.data(), int32_t(payload.size()));
    block.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    block += payload;
    LocalHttpServer server([&](int socket, const std::string&, const std::atomic<bool>&) {
        LocalHttpServer::sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(block.size()) +
                                             "\r\n\r\n" + block);
    });
    qov->pConfig->setString(ContextNetworkWizard1::kHostSection, ContextNetworkWizard1::kHostKey,
                            utf8ToWString(server.host()));
    ContextNetworkWizard1::probeAddress = NetAddress(0x7F000001, 0);

    auto* test = push(new ContextNetworkWizard1());
    click(test->nextButton);
    for (int i = 0; i < 2000 && test->nextButton->bDisabled; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ContextNetworkWizard1::probeAddress = NetAddress(0, 23016);
    click(test->nextButton);
    auto* speed = dynamic_cast<ContextNetworkWizard2*>(manager().getTop());
    ASSERT_NE(speed, nullptr);
    qov->fps = 60.0;
    for (int i = 0; i < 20; ++i) frame(0.25);
    click(speed->nextButton);
    auto* network = dynamic_cast<ContextNetworkConfig*>(manager().getTop());
    ASSERT_NE(network, nullptr);
    config().connectionType = 1;
    click(network->connectionItem);
    click(network->nextButton);
    auto* country = dynamic_cast<ContextSelectCountry*>(manager().getTop());
    ASSERT_NE(country, nullptr);
    country->countrySelector->bForceHover = true;
    qov->pQovInput->typedChar = u'N';
    frame();
    qov->pQovInput->typedChar = 0;
    country->countrySelector->bForceHover = false;
    frame();
    click(country->finishButton);
    frame();
    EXPECT_TRUE(dynamic_cast<TestMainMenu*>(manager().getTop()));

    global.reset(); // saves the configuration record
    GameConfiguration saved;
    NetAddress master;
    std::memcpy(static_cast<void*>(&master), &saved.masterServerAddress, sizeof master);
    EXPECT_EQ(testUtf8(master.toString()), "127.0.0.1:27900");
    EXPECT_EQ(code(saved), "NA");
    EXPECT_TRUE(saved.bCountryChosen);
    EXPECT_EQ(testUtf8(kCountryTable[CountrySelector::countryAt(saved.countryIndex)].code), "NA");
    EXPECT_EQ(saved.connectionType, 1);
    EXPECT_EQ(saved.maxPlayers, 3);
    EXPECT_NEAR(saved.mapPosition[1], std::sin(-21.41f * 3.14159265f / 180.0f), 1e-5f);
}
