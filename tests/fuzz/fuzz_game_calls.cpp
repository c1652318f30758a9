// Feeds a running game's client the calls of a hostile server: a solo game (server and client
// roles with the game's real classes) starts at the wave the input's first byte chooses (the
// first wave, a level wave or a boss wave, so that their classes are there to be named) and
// plays its first frames, then every record of the input
// becomes one message as a server sends it: a call of any registered call class, on any
// object the client holds (or none), its arguments read from the fuzzer's bytes. Whatever the
// server sends, the client must refuse it or run it: no crash, no out-of-bounds read, no fatal
// error (a fatal error aborts the run here, unlike in the targets of the program's own data),
// no leak. The game then plays a few frames on whatever the calls left.
// Input: [start, modulo the starts' table] then records [class, two bytes low first][target]
// [length][argument bytes], the class and
// the target picking from their lists modulo the lists' sizes; a target byte of 255 names no
// object, 250 to 254 name the parts the client's own code holds (254 the current wave, 253 a
// draw layer, 252 the HUD screen, 251 an enemy's navigator, 250 the draw-layer screen). Two
// class words are the server's engine calls on the target itself, without argument bytes:
// 0xFFFF deletes it (the root's delete call), 0xFFFE destroys its children. A refused message
// does not end the input: each record is a message of its own, as the server of a new game may
// send it again.
#include <algorithm>
#include <iterator>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Fatal.h"
#include "controller/GameHooks.h"
#include "levels/file/LevelLoader.h"
#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/Wave.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "net/Client.h"
#include "net/NetRoot.h"
#include "net/NetRole.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/QovBaseRpc.h"
#include "screen/ContextBlender.h"
#include "object/RPC.h"
#include "object/RuntimeClass.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"
#include "wire/Packet.h"

namespace {

// Where a game may start: the wave, the frames played before the calls (a level's objects
// come in along its rail, a boss after the planet's arrival and its entrance: about 10 and
// 20 seconds), and whether the planet's story is shown.
struct Start {
    int32_t wave;
    int frames;
    bool bStory;
};
constexpr Start kStarts[] = {{0, 6, true}, {36, 200, false}, {9, 400, false}};

// The game's own story overlay maker, for the starts that keep the story.
QovBase* (*storyOverlay)(int32_t) = nullptr;

// A fatal error on the client's side is what this target looks for: reported, then aborted.
void abortingFatalHandler(const FatalReport& report) {
    std::fprintf(stderr, "fatal error in %s (%s:%d): %s %s\n", report.function.c_str(), report.file.c_str(),
                 report.line, wstringToUtf8(report.message).c_str(), wstringToUtf8(report.statement).c_str());
    std::abort();
}

const std::vector<const RuntimeClass*>& callClasses() {
    static const std::vector<const RuntimeClass*> classes = [] {
        std::vector<const RuntimeClass*> list;
        for (const RuntimeClass* cls : RuntimeClassManager::getInstance()->classArray)
            if (cls && cls != &RPC::classRecord && cls->isDerivedFrom(&RPC::classRecord) && cls->factory)
                list.push_back(cls);
        return list;
    }();
    return classes;
}

// The client's objects in UID order, so that a target byte names the same object every run.
std::vector<int32_t> objectUids(const NetRole& role) {
    std::vector<int32_t> uids;
    for (const auto& [uid, object] : role.objectMap)
        if (object) uids.push_back(uid);
    std::sort(uids.begin(), uids.end());
    return uids;
}

// A part the client's own code holds, by the target byte that names it (0 when there is none).
int32_t partUid(Client& client, uint8_t name) {
    auto* root = dynamic_cast<MyRootObject*>(client.root);
    GameController* game = root ? root->gameController.get() : nullptr;
    if (!game) return 0;
    QovBase* part = nullptr;
    switch (name) {
    case 254: part = game->currentWave; break;
    case 253: part = game->waveLayerA; break;
    case 252: part = game->contextHud; break;
    case 250: part = game->contextGame; break;
    default: // the navigator of the enemy with the lowest UID, the same one every run
        for (const int32_t uid : objectUids(client))
            if (auto* enemy = dynamic_cast<Enemy*>(client.objectMap[uid]); enemy && enemy->navigator) {
                part = enemy->navigator;
                break;
            }
    }
    return part ? part->objectUID : 0;
}

// One call as a server writes it: the command code, the class index, the target's reference
// (the plain encoding of a UID, 0 for none), then the object argument's reference when one is
// given, then the argument bytes.
void deliver(Client& client, const RuntimeClass* cls, int32_t uid, const uint8_t* args, size_t n,
             const int32_t* objectArgument = nullptr) {
    Packet message(Packet::FLAG_COMMANDS, -1);
    uint8_t code = 3;
    message.doBits(code, 2);
    uint32_t index = static_cast<uint32_t>(cls->classIndex);
    message.doUInt(index);
    uint32_t reference = static_cast<uint32_t>(uid);
    message.doUInt(reference);
    if (objectArgument) {
        uint32_t object = static_cast<uint32_t>(*objectArgument);
        message.doUInt(object);
    }
    for (size_t i = 0; i < n; ++i) {
        uint8_t byte = args[i];
        message.doBits(byte, 8);
    }
    message.rewindToRead();
    if (client.nodes.empty()) return;
    message.peer = client.nodes.front().get();
    const RoleRunningScope running(&client);
    client.handleMessage(&message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setFatalHandler(&abortingFatalHandler);
    installGameplay();
    // The level waves play the build's generated levels: the program's folder of the same
    // build lies beside this target's.
    if (*argc > 0) {
        std::string self = (*argv)[0];
        const size_t slash = self.find_last_of('/');
        self = slash == std::string::npos ? std::string() : self.substr(0, slash + 1);
        levelFilesFolder = utf8ToWString(self + "../bin/");
    }
    storyOverlay = gameHooks().createStoryOverlay;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SoloSession::Options options;
    options.screenWidth = 800;
    options.screenHeight = 480;
    options.frameTime = 0.05;
    options.bAudit = false;
    if (size == 0) return 0;
    const Start& start = kStarts[data[0] % std::size(kStarts)];
    options.startWave = start.wave;
    // The planet's story would cover a level or boss wave until a player closed it, and the
    // game waits under it: those starts go without it (the first start keeps it).
    gameHooks().createStoryOverlay = start.bStory ? storyOverlay : nullptr;
    ++data;
    --size;
    SoloSession session(options, makeGameRoot);
    WString failure;
    if (!session.start(failure) || !session.join()) std::abort();
    for (int i = 0; i < start.frames; ++i) session.frame();
    Client& client = *session.client();
    const std::vector<const RuntimeClass*>& classes = callClasses();
    const std::vector<int32_t> uids = objectUids(client);
    size_t at = 0;
    while (at + 4 <= size) {
        const size_t word = data[at] | size_t(data[at + 1]) << 8;
        const uint8_t name = data[at + 2];
        int32_t uid = 0;
        if (name >= 250 && name < 255)
            uid = partUid(client, name);
        else if (name != 255 && !uids.empty())
            uid = uids[name % uids.size()];
        const size_t n = std::min<size_t>(data[at + 3], size - at - 4);
        if (word == 0xFFFF)
            deliver(client, &NetRootRpcDelete::classRecord, 1, nullptr, 0, &uid);
        else if (word == 0xFFFE)
            deliver(client, &QovBaseRpcDestroyChildren::classRecord, uid, nullptr, 0);
        else
            deliver(client, classes[word % classes.size()], uid, data + at + 4, n);
        at += 4 + n;
    }
    for (int i = 0; i < 4; ++i) session.frame();
    return 0;
}
