// The solo-run command.
#include "session/SoloRunCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "levels/file/LevelLoader.h"
#include "net/Client.h"
#include "net/Server.h"
#include "overlay/OverlayStack.h"
#include "session/InstallGameplay.h"
#include "util/SystemPaths.h"
#include "world/PlanetData.h"

namespace {

constexpr const char* kUsage =
    "usage: solo-run [--size WxH] [--client-size WxH] [--frames N] [--frame-time SECONDS] [--wave N] "
    "[--players 1|2] [--waves N] [--autopilot] [--audit-out FILE]\n";
constexpr const char* kOptions =
    "One solo game without a screen (its server and client in one process), the lockstep audit of\n"
    "the two compared after every frame.\n"
    "  --size WxH            the screen of the server and the clients (default 800x600)\n"
    "  --client-size WxH     a screen of the clients' own\n"
    "  --frames N            frames after the client has joined (default 600; with --waves, no limit)\n"
    "  --frame-time SECONDS  the fixed step (default 1/60)\n"
    "  --wave N              the wave the game starts at (0 to 119)\n"
    "  --players 1|2         2: a second local client\n"
    "  --waves N             run until the game has finished N waves\n"
    "  --autopilot           the test autopilot shoots the enemies down; the ships take no damage\n"
    "  --audit-out FILE      every audit entry of both sides written to FILE, one a line\n"
    "  --help                this text\n"
    "The level planets play the level files in levels/ beside the program, else in ./levels/.\n"
    "Exit status: 0 when the sides stayed in lockstep (and the waves asked for were played); 1 when\n"
    "they differ, the waves were not played or the game cannot go on (a level planet without its\n"
    "level); 2 for a wrong option.\n";
constexpr int32_t kLargestScreen = 16384;
constexpr int64_t kMostFrames = 10000000;
constexpr int32_t kLastWave = 119;

bool readInt(const std::string& text, int64_t low, int64_t high, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && value >= low && value <= high;
}

bool readSize(const std::string& text, int32_t& width, int32_t& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t w = 0, h = 0;
    if (!readInt(text.substr(0, x), 1, kLargestScreen, w) || !readInt(text.substr(x + 1), 1, kLargestScreen, h))
        return false;
    width = int32_t(w);
    height = int32_t(h);
    return true;
}

bool readSeconds(const std::string& text, double& value) {
    // strtod is locale-dependent only in its decimal point, and this program never sets a locale.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) && value > 0.0 && value <= 1.0;
}

// The level loader in force when the run began, and what a level planet of the run looked for
// in vain: a level planet without its level builds next to nothing, so the run stops instead.
LevelView* (*runLevelLoader)(int32_t planet) = nullptr;
std::string missingLevel;

LevelView* loadLevelOrStop(int32_t planet) {
    LevelView* level = runLevelLoader(planet);
    const WString name = PlanetData::getLevelFile(planet);
    if (!level && !name.empty() && missingLevel.empty()) {
        missingLevel = "the level of planet " + std::to_string(planet) + " could not be loaded (looked for";
        const char* separator = " ";
        for (WString place : levelFilePlaces(name)) {
            if (place[0] != u'/')
                place = getCurrentDirectory() + u"/" + (place.rfind(u"./", 0) == 0 ? place.substr(2) : place);
            missingLevel += separator + wstringToUtf8(place);
            separator = ", then ";
        }
        missingLevel += ")";
    }
    return level;
}

// The run's level loader, from its start to its end.
class LevelLoaderOfTheRun {
public:
    LevelLoaderOfTheRun() {
        missingLevel.clear();
        runLevelLoader = gameHooks().loadLevel;
        if (runLevelLoader) gameHooks().loadLevel = &loadLevelOrStop;
    }
    ~LevelLoaderOfTheRun() {
        if (runLevelLoader) gameHooks().loadLevel = runLevelLoader;
        runLevelLoader = nullptr;
    }
    LevelLoaderOfTheRun(const LevelLoaderOfTheRun&) = delete;
    LevelLoaderOfTheRun& operator=(const LevelLoaderOfTheRun&) = delete;
};

// The server's wave index, or -1 before its game controller exists.
int32_t serverWave(const SoloSession& session) {
    auto* root = session.server() ? dynamic_cast<MyRootObject*>(session.server()->root) : nullptr;
    return root && root->gameController ? root->gameController->wave : -1;
}

// The story sequence the client shows, or null.
const OverlayStack* shownStory(const SoloSession& session) {
    auto* root = session.client() ? dynamic_cast<MyRootObject*>(session.client()->root) : nullptr;
    return root ? dynamic_cast<const OverlayStack*>(root->contextOverlay.get()) : nullptr;
}

// What the command line asks for.
struct SoloRunRequest {
    SoloSession::Options options;
    int64_t frames = 600;
    bool framesGiven = false;
    bool autopilot = false;
    int64_t waves = 0;
    std::string auditOut;
};

// Reads the options into the request: 0, -1 after --help (the usage in out), or the exit status
// of a wrong option (its reason and the usage in err).
int readSoloRunOptions(const std::vector<std::string>& args, SoloRunRequest& request, std::string& out,
                       std::string& err) {
    SoloSession::Options& options = request.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help") {
            out += std::string(kUsage) + kOptions;
            return -1;
        }
        if (name == "--autopilot") {
            request.autopilot = true;
            options.bInvincibleShips = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            err += "solo-run: " + name + (name.rfind("--", 0) == 0 ? " needs a value\n" : ": unknown option\n");
            err += kUsage;
            return 2;
        }
        const std::string& value = args[++i];
        bool good = true;
        int64_t number = 0;
        if (name == "--size") {
            good = readSize(value, options.screenWidth, options.screenHeight);
        } else if (name == "--client-size") {
            good = readSize(value, options.clientScreenWidth, options.clientScreenHeight);
        } else if (name == "--frames") {
            good = readInt(value, 0, kMostFrames, request.frames);
            request.framesGiven = true;
        } else if (name == "--frame-time") {
            good = readSeconds(value, options.frameTime);
        } else if (name == "--wave") {
            good = readInt(value, 0, kLastWave, number);
            options.startWave = int32_t(number);
        } else if (name == "--waves") {
            good = readInt(value, 1, kLastWave + 1, request.waves);
        } else if (name == "--audit-out") {
            request.auditOut = value;
        } else if (name == "--players") {
            good = readInt(value, 1, 2, number);
            options.gameType = number == 2 ? NetHost::GAME_LOCAL2 : NetHost::GAME_LOCAL;
        } else {
            err += "solo-run: " + name + ": unknown option\n" + kUsage;
            return 2;
        }
        if (!good) {
            err += "solo-run: " + name + ": bad value '" + value + "'\n" + kUsage;
            return 2;
        }
    }
    return 0;
}

// What a run saw, frame by frame.
struct SoloRunTally {
    int32_t firstWave = -1;
    bool wavesDone = false;
    // The most objects the server made in one frame (what the client is sent in that frame's
    // messages is at most that) and the most each role held after a frame.
    int64_t mostCreated = 0;
    size_t mostOnServer = 0, mostOnClient = 0;
    // The story sequences the client showed, in order, and the frames they were shown.
    std::vector<int32_t> stories;
    int32_t storyUid = -1;
    int64_t storyFrames = 0;
};

// Plays the frames asked for; a game that ends (won or lost), a lost lockstep, a client that
// its server sent away or the waves asked for played end the run early.
SoloRunTally playSoloRun(SoloSession& session, const SoloRunRequest& request, int64_t frames) {
    SoloRunTally tally;
    for (int64_t i = 0; i < frames && !session.difference() && session.server()->quitReason == 0 &&
                        !session.clientLeft() && !tally.wavesDone && missingLevel.empty();
         ++i) {
        if (request.autopilot && i % kTestAutopilotVolleyEvery == 0)
            testAutopilotVolley(session.server(), kTestAutopilotVolleyDamage);
        const int32_t uidBefore = session.server()->nextObjectUID;
        session.frame();
        tally.mostCreated = std::max<int64_t>(tally.mostCreated, int64_t(session.server()->nextObjectUID) - uidBefore);
        tally.mostOnServer = std::max(tally.mostOnServer, session.server()->objectMap.size());
        tally.mostOnClient = std::max(tally.mostOnClient, session.client()->objectMap.size());
        if (const OverlayStack* story = shownStory(session); story && story->bBuilt) {
            if (story->objectUID != tally.storyUid) tally.stories.push_back(story->stackId);
            tally.storyUid = story->objectUID;
            ++tally.storyFrames;
        }
        const int32_t wave = serverWave(session);
        if (tally.firstWave < 0) tally.firstWave = wave;
        tally.wavesDone = request.waves > 0 && tally.firstWave >= 0 && wave >= tally.firstWave + request.waves;
    }
    return tally;
}

// The report of a run that stayed in lockstep: its frames and screens, the audit, the most
// objects, the stories, the planet and the players' scores.
void reportSoloRun(const SoloSession& session, const SoloSession::Options& options, const SoloRunTally& tally,
                   std::string& out) {
    const int32_t clientWidth = options.clientScreenWidth > 0 ? options.clientScreenWidth : options.screenWidth;
    const int32_t clientHeight = options.clientScreenHeight > 0 ? options.clientScreenHeight : options.screenHeight;
    out += "solo-run: " + std::to_string(session.frames()) + " frames, server " + std::to_string(options.screenWidth) +
           "x" + std::to_string(options.screenHeight) + ", client " + std::to_string(clientWidth) + "x" +
           std::to_string(clientHeight) + ", " + std::to_string(session.check().compared()) +
           " audit entries compared, in lockstep, at wave " + std::to_string(serverWave(session)) +
           (session.server()->quitReason == NetRole::QUIT_GAMEOVER ? ", the game is over" : "") + "\n";
    out += "solo-run: at most " + std::to_string(tally.mostCreated) + " objects made in one frame; at most " +
           std::to_string(tally.mostOnServer) + " held by the server and " + std::to_string(tally.mostOnClient) +
           " by the client\n";
    if (!tally.stories.empty()) {
        out += "solo-run: story sequences shown:";
        // Appended piece by piece: GCC 12 at -O3 takes " " + a temporary string for a copy of
        // unbounded size and warns.
        for (int32_t id : tally.stories) {
            out += ' ';
            out += std::to_string(id);
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", double(tally.storyFrames) * options.frameTime);
        out += " (" + std::string(seconds) + " s)\n";
    }
    // Where the game stands: its planet and the players' scores.
    if (auto* root = dynamic_cast<MyRootObject*>(session.server()->root); root && root->gameController) {
        out += "solo-run: planet " + std::to_string(root->gameController->planet);
        for (PlayerInfo* player : root->players())
            out += ", player " + std::to_string(player->playerNumber) + " scored " + std::to_string(player->score);
        out += "\n";
    }
}

} // namespace

int runSoloCommand(const std::vector<std::string>& args, const SoloSession::RootMaker& rootMaker, std::string& out,
                   std::string& err) {
    SoloRunRequest request;
    if (const int wrong = readSoloRunOptions(args, request, out, err)) return wrong < 0 ? 0 : wrong;
    SoloSession::Options& options = request.options;
    // The audit records, one line each ("S " server, "C " client), for comparing two runs.
    std::unique_ptr<FILE, int (*)(FILE*)> auditFile(nullptr, &std::fclose);
    if (!request.auditOut.empty()) {
        auditFile.reset(std::fopen(request.auditOut.c_str(), "wb"));
        if (!auditFile) {
            err += "solo-run: cannot write '" + request.auditOut + "'\n";
            return 1;
        }
        options.auditSink = [file = auditFile.get()](char side, const LockstepAudit::Entry& entry) {
            std::fprintf(file, "%c %s\n", side, wstringToUtf8(LockstepAudit::describe(entry)).c_str());
        };
    }
    const LevelLoaderOfTheRun levelLoader;
    SoloSession session(options, rootMaker);
    WString failure;
    if (!session.start(failure)) {
        err += "solo-run: the game could not start: " + wstringToUtf8(failure) + "\n";
        return 1;
    }
    if (!session.join()) {
        err += "solo-run: the client did not join its server\n";
        return 1;
    }
    // With a number of waves the run goes on until the game has finished them (at most the
    // frames given, or a bound that no planet needs).
    const int64_t frames = request.waves > 0 && !request.framesGiven ? kMostFrames : request.frames;
    const SoloRunTally tally = playSoloRun(session, request, frames);
    if (!missingLevel.empty()) {
        err += "solo-run: " + missingLevel + "\n";
        return 1;
    }
    if (session.clientLeft()) {
        err += "solo-run: the server ended the client's game in frame " + std::to_string(session.frames()) + ": " +
               wstringToUtf8(session.client()->getQuitReasonText()) + "\n";
        return 1;
    }
    if (!session.finish()) {
        err += "solo-run: lockstep lost after frame " + std::to_string(session.frames()) + ": " +
               wstringToUtf8(session.difference()->describe()) + "\n";
        return 1;
    }
    if (request.waves > 0 && !tally.wavesDone) {
        err += "solo-run: " + std::to_string(request.waves) + " waves were not played within " +
               std::to_string(frames) + " frames (the game is at wave " + std::to_string(serverWave(session)) + ")\n";
        return 1;
    }
    reportSoloRun(session, options, tally, out);
    return 0;
}
