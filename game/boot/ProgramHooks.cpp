// The hooks the program installs, and what each one does.
#include "ProgramHooks.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "core/Console.h"
#include "core/Qov.h"
#include "core/ScheduledPictures.h"
#include "FrameLog.h"
#include "GlobalGame.h"
#include "base/Log.h"
#include "base/Text.h"
#include "career/GameMainMenu.h"
#include "editor/LevelEditorEntry.h"
#include "frontend/ContextHighscores.h"
#include "global/Global.h"
#include "gui/GUIthemeMinimal.h"
#include "hud/GalleryCommand.h"
#include "input/QovInput.h"
#include "io/File.h"
#include "levels/file/LevelLoader.h"
#include "net/LockstepAudit.h"
#include "net/NetRole.h"
#include "netgame/ClientListener.h"
#include "netgame/ContextNetManager.h"
#include "netgame/ServerListener.h"
#include "persistence/ProfileManager.h"
#include "scene/WorldMap.h"
#include "screens/ContextManager.h"
#include "session/InstallGameplay.h"
#include "time/TimeKeeper.h"
#include "util/CommandLine.h"
#include "wire/NetAddress.h"

namespace {

// The argument after `name` on the command line; empty when there is none.
WString commandLineValue(const WString& name) {
    const auto at = std::find(commandLineArguments.begin(), commandLineArguments.end(), name);
    return at == commandLineArguments.end() || at + 1 == commandLineArguments.end() ? WString() : *(at + 1);
}

// The lockstep audit of one role of the running game, written to a file as the game goes
// (one line per entry from the join on), so that the test that started two programs can compare
// the server of one with the client of the other once either has ended.
class AuditStream {
public:
    explicit AuditStream(WString path) : path_(std::move(path)) {}

    // `game` tells the games of one screen apart (the screen draws a new registration id at
    // every reset): a role of another game, or another role, starts a new file.
    void follow(NetRole* role, uint32_t game) {
        if (!role) return;
        if (role != role_ || game != game_) {
            role_ = role;
            game_ = game;
            role->audit.bEnabled = true;
            file_ = std::make_unique<File>(path_, File::MODE_WRITE);
            written_ = 0;
        }
        LockstepAudit& audit = role->audit;
        if (!audit.bJoined || !file_->bOpen) return;
        for (; written_ < audit.recorded(); ++written_)
            if (const LockstepAudit::Entry* entry = audit.at(written_))
                file_->writeLine(LockstepAudit::describe(*entry));
        audit.forgetBefore(written_);
        file_->flush();
    }

private:
    WString path_;
    const NetRole* role_ = nullptr; // compared only, never read: the screen owns the roles
    uint32_t game_ = 0;
    std::unique_ptr<File> file_;
    uint64_t written_ = 0;
};

std::unique_ptr<AuditStream> gServerAudit, gClientAudit;

// The games' root maker, and the test switches of the end-to-end scripts (never part of a
// configuration).
void installTestSwitches() {
    // A test switch for end-to-end pictures, never part of a configuration: "--test-start-wave
    // N" (0-119) starts every game at wave N instead of where it would begin.
    static int32_t testStartWave = -1;
    if (const WString wave = commandLineValue(u"--test-start-wave"); !wave.empty()) {
        int32_t n = 0;
        bool digits = wave.size() <= 3;
        for (char16_t c : wave) {
            digits = digits && c >= u'0' && c <= u'9';
            if (!digits) break; // a long or foreign value is never summed (no overflow)
            n = n * 10 + (c - u'0');
        }
        if (digits && n < 120) testStartWave = n;
    }
    ServerListener::rootMaker = [] {
        SoloSession::Options options;
        options.startWave = testStartWave;
        return makeGameRoot(options);
    };
    // A test switch, for end-to-end tests only and never part of a configuration: with
    // "--test-autopilot" on the command line the players' ships take no damage and the test
    // autopilot's volleys shoot every enemy down as it comes on screen (solo-run's --autopilot),
    // so that waves play to their ends unattended.
    if (hasCommandLineArgument(u"--test-autopilot")) {
        ServerListener::rootMaker = [] {
            SoloSession::Options options;
            options.startWave = testStartWave;
            options.bInvincibleShips = true;
            return makeGameRoot(options);
        };
        ServerListener::beforeTick = [](Server* server) {
            static int64_t ticks = 0;
            if (ticks++ % kTestAutopilotVolleyEvery == 0) testAutopilotVolley(server, kTestAutopilotVolleyDamage);
        };
    }
    // A test switch for end-to-end pictures, never part of a configuration: with
    // "--test-pictures-at-losses" every ship lost is pictured as F9 would (".bmp"): in the frame
    // its loss is decided (what hit it, the explosion's start), twice while the explosion
    // spreads, and when the ship is back in play with its ring.
    if (hasCommandLineArgument(u"--test-pictures-at-losses")) {
        static constexpr auto pictures = [](std::initializer_list<double> after) {
            if (!qov || !qov->pTimeKeeper) return;
            const double now = qov->pTimeKeeper->getTime();
            for (double seconds : after) schedulePicture(now + seconds);
        };
        gameHooks().shipLost = [] { pictures({0.0, 0.15, 0.4}); };
        gameHooks().shipBack = [] { pictures({0.0}); };
    }
    // Test switches of the end-to-end test of two programs playing together, never part of a
    // configuration: "--test-audit PATH" writes the lockstep audit of the game's server role to
    // PATH.server and of the player's client role to PATH.client (network games; a game in one
    // process compares its roles itself); "--test-lan-broadcast A.B.C.D" makes LAN games look
    // for a server there (127.255.255.255 keeps two programs of one machine on loopback).
    if (const WString auditPath = commandLineValue(u"--test-audit"); !auditPath.empty()) {
        gServerAudit = std::make_unique<AuditStream>(auditPath + u".server");
        gClientAudit = std::make_unique<AuditStream>(auditPath + u".client");
    }
    // A test switch for the benchmark that plays the program, never part of a configuration:
    // "--test-frame-log PATH" writes a line per presented frame to PATH (see FrameLog.h).
    if (const WString frameLog = commandLineValue(u"--test-frame-log"); !frameLog.empty() && !startFrameLog(frameLog))
        std::fprintf(stderr, "RaxVesperil: the frame log %s cannot be written\n", wstringToUtf8(frameLog).c_str());
    if (gServerAudit || frameLogging()) {
        ContextNetManager::afterRolesTick = [](ContextNetManager& manager) {
            if (frameLogging()) frameLogFollowGame(manager);
            if (manager.session || !gServerAudit) return;
            gServerAudit->follow(manager.server, manager.registrationId);
            gClientAudit->follow(manager.client, manager.registrationId);
        };
    }
    if (const WString broadcast = commandLineValue(u"--test-lan-broadcast"); !broadcast.empty()) {
        NetAddress address;
        if (address.setBoth(0, broadcast)) ContextNetManager::lanBroadcastAddress = address.hostAddress();
    }
}

} // namespace

void installProgramHooks() {
    installGameplay();
    // The ship steers to the pointer as the screen stack's pointer screen sees it.
    gameHooks().pointerPosition = []() -> V3 {
        if (theGlobal && theGlobal->contextManager && theGlobal->contextManager->pointerContext)
            return theGlobal->contextManager->pointerContext->mouse;
        const QovInput* input = QovInput::installed();
        return input ? input->mousePos : V3();
    };
    // The row a finished solo game entered is the one the high-score screen marks.
    gameHooks().highscoreEntered = [](int32_t row) {
        if (theGlobal) theGlobal->lastHighscoreIndex = row;
    };
    // A new current profile has other scores: the row marked as the last one entered is gone.
    ProfileManager::currentProfileChangedHook = [] {
        if (theGlobal) theGlobal->lastHighscoreIndex = -1;
    };
    installTestSwitches();
    // "--edit-level <new|water|file>" opens a level in the level editor in place of the main
    // menu (a level that cannot be read or is refused is left as it is: the editor opens on an
    // empty level, and the reason goes to its status line, the log and stderr).
    if (const WString level = commandLineValue(u"--edit-level"); !level.empty()) {
        static WString editedLevel;
        editedLevel = level;
        GlobalGame::mainMenuMaker = [](Global& global) -> Context* {
            WString why;
            Context* editor = LevelEditorEntry::open(editedLevel, global.themeMinimal, why);
            if (!why.empty()) {
                QOV_LOG(u"%s", why);
                std::fprintf(stderr, "RaxVesperil: %s\n", wstringToUtf8(why).c_str());
            }
            return editor ? editor : new GameMainMenu();
        };
    }
    // "--play-edited-levels": planets play the levels saved by the level editor where one of
    // the same file name exists.
    if (hasCommandLineArgument(u"--play-edited-levels")) editedLevelsFolder = LevelEditorEntry::savedLevelsFolder();
    // The servers of this program play the game; their system messages go to its players.
    ServerListener::systemMessage = [](NetRoot* root, bool beep, const WString& text) {
        if (auto* game = dynamic_cast<MyRootObject*>(root)) game->addSystemMessage(beep, text);
    };
    // A solo game that ends lost shows the high scores.
    ContextNetManager::highscoresMaker = []() -> Context* { return new ContextHighscores(); };
    // The matched player's place: the map below the messages, the pin at the place.
    ContextNetManager::worldMapMaker = [](const float location[3]) -> Renderable* {
        auto* map = new WorldMap(0.0f, -140.0f, 0.0f, 0.25f, 1);
        map->placePushpin(location[0], location[1], location[2]);
        return map;
    };
    // The console's scenery and effect galleries go on top of the screen stack.
    Console::gameCommand = [](const WString& command) {
        Context* screen = makeGalleryScreen(command);
        if (!screen) return false;
        if (theGlobal && theGlobal->contextManager)
            theGlobal->contextManager->pushContext(screen);
        else
            delete screen;
        return true;
    };
}
