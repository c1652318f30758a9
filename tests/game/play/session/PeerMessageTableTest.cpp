// Every kind of message a peer can send, built over the class registry rather than by hand, so
// that a class added tomorrow is tried too: every call class a client takes from its server (and
// every one a server takes from its clients) with hostile numbers in each argument and null, an
// object of another class or a deleted one in each object argument, aimed at a live object of
// its target's class (in games under a planet's story, in a level wave and in every boss wave)
// and at one whose set-up never came; a spawn of every object
// class; the state of every object class cut short or filled with extreme bytes. Whatever the
// message, the receiving side refuses it or takes it and plays on: no fatal error is raised (the
// test's fatal hook throws), neither while the message is read nor in the frames that follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "WaveRows.h"
#include "levels/file/LevelFile.h"
#include "net/RoleRunningScope.h"
#include "object/RPC.h"
#include "object/RuntimeClass.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"
#include "wire/Packet.h"

namespace {

// The values a hostile peer tries in an argument: the ends of the type, just below and past the
// tables' usual sizes, and a half's extremes for floats (a half is what a float travels as).
// (the least int32 has no encoding: the next one is the least a peer can send)
const int32_t kHostileInts[] = {std::numeric_limits<int32_t>::min() + 1, -1, 1, 12, 120, 1000000,
                                std::numeric_limits<int32_t>::max()};
const double kHostileFloats[] = {-65504.0, -1.0, 1e-7, 65504.0};

// One numeric argument of a call, as its description names it.
struct NumberSlot {
    int32_t* asInt = nullptr;
    uint32_t* asWord = nullptr;
    float* asFloat = nullptr;
    double* asDouble = nullptr;
};

std::vector<NumberSlot> numberSlots(PropertyContainer& described) {
    std::vector<NumberSlot> slots;
    for (BasicLink* c = described.firstChild; c; c = c->next) {
        NumberSlot slot;
        if (auto* p = dynamic_cast<PropertyInt*>(c)) slot.asInt = p->pData;
        else if (auto* p = dynamic_cast<PropertyDWORD*>(c)) slot.asWord = p->pData;
        else if (auto* p = dynamic_cast<PropertyFloat*>(c)) slot.asFloat = p->pData;
        else if (auto* p = dynamic_cast<PropertyDouble*>(c)) slot.asDouble = p->pData;
        else continue;
        slots.push_back(slot);
    }
    return slots;
}

// The object arguments of a call, as its description names them (resources travel by name).
std::vector<PropertyPointer*> objectSlots(PropertyContainer& described) {
    std::vector<PropertyPointer*> slots;
    for (BasicLink* c = described.firstChild; c; c = c->next)
        if (auto* p = dynamic_cast<PropertyPointer*>(c); p && !(p->flags & Property::RESOURCE)) slots.push_back(p);
    return slots;
}

std::string className(const RuntimeClass* cls) { return testUtf8(readableClassName(cls)); }

class PeerMessageTable : public PlayFixture {
protected:

    // The message `write` makes, handled by `to` as from its peer; a fatal error is recorded
    // against `what`. True when the role took it.
    bool deliver(NetRole& to, const std::function<void(Packet&)>& write, const std::string& what) {
        Packet message(Packet::FLAG_COMMANDS, -1);
        write(message);
        message.rewindToRead();
        if (to.nodes.empty()) return false;
        message.peer = to.nodes.front().get();
        try {
            const RoleRunningScope running(&to);
            to.handleMessage(&message);
        } catch (const FatalThrown& fatal) {
            record(what, fatal);
            return false;
        }
        return !message.hasError();
    }

    // Frames of the game after the messages; a fatal error in them is recorded against `what`.
    void playOn(int n, const std::string& what) {
        try {
            frames(n);
        } catch (const FatalThrown& fatal) {
            record(what + " (in the frames after)", fatal);
        }
    }

    // Where a game starts for the table: its wave, whether the planet's story shows, and the
    // frames played before the messages (with `untilRunning`, after its wave has begun: a
    // level's objects come in along its rail, a boss after its entrance), so that the calls find
    // live targets of the story, the level and the boss classes.
    struct Start {
        int32_t wave;
        bool story;
        bool untilRunning;
        int frames;
        std::string name;
    };
    // The first wave and a level planet under their stories, a level wave under way, and every
    // boss wave of the table once its boss has come in.
    static std::vector<Start> starts() {
        std::vector<Start> list = {{0, true, false, 4, "the first wave under its story"},
                                   {30, true, false, 3, "a level planet's story"},
                                   {36, false, true, 300, "a level wave"}};
        for (const int32_t boss : bossWaveIndices())
            list.push_back({boss, false, true, 100, "boss wave " + std::to_string(boss)});
        return list;
    }

    void freshGame() {
        skipAudit = true; // the client takes what its server never sent
        session.reset();
        broken = false;
        stories = start.story;
        gameHooks().createStoryOverlay = storyOverlay; // a start without the story took it away
        startGame(NetHost::GAME_LOCAL, start.wave);
        if (start.untilRunning) runUntilState(GameController::STATE_WAVE_RUNNING, 1200);
        frames(start.frames);
    }
    Start start = starts().front();
    QovBase* (*storyOverlay)(int32_t) = nullptr;

    void SetUp() override {
        PlayFixture::SetUp();
        storyOverlay = gameHooks().createStoryOverlay;
    }

    // A call of class `cls` at `target`, its arguments at their defaults but for one number.
    void writeCall(Packet& message, const RuntimeClass* cls, QovBase* target, const std::function<void(RPC&)>& set) {
        std::unique_ptr<RPC> call(static_cast<RPC*>(cls->factory()));
        call->target = target;
        set(*call);
        uint8_t code = NetRole::CALL;
        message.doBits(code, 2);
        message.doClassID(cls);
        call->serialize(&message);
    }

    // The role's object of the UID (null once it is gone: a call may end its target).
    static QovBase* objectOf(NetRole& role, int32_t uid) {
        const auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : it->second;
    }

    // The call sent with every hostile number in each of its number arguments in turn (and
    // once as a fresh call holds them), at the role's object of the UID while it lasts.
    void hostileCalls(NetRole& to, const RuntimeClass* cls, int32_t targetUid, const std::string& where) {
        const std::unique_ptr<RPC> probe(static_cast<RPC*>(cls->factory()));
        PropertyContainer described(u"", 0);
        probe->addPropertiesTo(&described);
        const size_t numbers = numberSlots(described).size();
        const std::string name = className(cls) + " " + where + " (" + start.name + ")";
        const auto target = [&] { return objectOf(to, targetUid); };
        deliver(to, [&](Packet& m) { writeCall(m, cls, target(), [](RPC&) {}); }, name);
        for (size_t slot = 0; slot < numbers && !broken; ++slot) {
            const auto set = [&](double value) {
                return [&, value](RPC& call) {
                    PropertyContainer args(u"", 0);
                    call.addPropertiesTo(&args);
                    const NumberSlot s = numberSlots(args).at(slot);
                    if (s.asInt) *s.asInt = static_cast<int32_t>(value);
                    if (s.asWord) *s.asWord = static_cast<uint32_t>(static_cast<int64_t>(value));
                    if (s.asFloat) *s.asFloat = static_cast<float>(value);
                    if (s.asDouble) *s.asDouble = value;
                };
            };
            const std::string argument = name + ", argument " + std::to_string(slot) + " = ";
            for (const int32_t v : kHostileInts)
                if (!broken && target())
                    deliver(to, [&](Packet& m) { writeCall(m, cls, target(), set(v)); }, argument + std::to_string(v));
            for (const double v : kHostileFloats)
                if (!broken && target())
                    deliver(to, [&](Packet& m) { writeCall(m, cls, target(), set(v)); }, argument + std::to_string(v));
        }
        hostileObjects(to, cls, targetUid, name);
    }

    // Each object argument of the call in turn as null, as an object of another class and as an
    // object that was deleted. The reference a call carries is its object's UID: an object of
    // the argument's class that the role holds carries the other UIDs while the call is written.
    void hostileObjects(NetRole& to, const RuntimeClass* cls, int32_t targetUid, const std::string& name) {
        const std::unique_ptr<RPC> probe(static_cast<RPC*>(cls->factory()));
        PropertyContainer described(u"", 0);
        probe->addPropertiesTo(&described);
        const std::vector<PropertyPointer*> slots = objectSlots(described);
        for (size_t slot = 0; slot < slots.size() && !broken; ++slot) {
            int32_t carrierUid = 0, otherClass = 0, deleted = 0;
            for (const auto& [uid, object] : to.objectMap)
                if (object && uid != targetUid && slots[slot]->accepts(object) &&
                    object->isKindOf(slots[slot]->targetClass))
                    carrierUid = uid;
            if (to.root && !slots[slot]->accepts(to.root)) otherClass = to.root->objectUID;
            for (int32_t uid = to.nextObjectUID - 1; uid > 0 && !deleted; --uid)
                if (!to.objectMap.count(uid)) deleted = uid;
            struct Case {
                int32_t uid;
                const char* what;
            };
            for (const Case c : {Case{0, "null"}, Case{otherClass, "an object of another class"},
                                 Case{deleted, "a deleted object"}}) {
                QovBase* target = objectOf(to, targetUid);
                QovBase* carrier = objectOf(to, carrierUid);
                if (broken || !target || (c.uid != 0 && !carrier)) continue;
                const auto write = [&](Packet& m) {
                    if (carrier) carrier->objectUID = c.uid;
                    writeCall(m, cls, target, [&](RPC& call) {
                        PropertyContainer args(u"", 0);
                        call.addPropertiesTo(&args);
                        objectSlots(args).at(slot)->setValue(c.uid ? carrier : nullptr);
                    });
                    if (carrier) carrier->objectUID = carrierUid;
                };
                deliver(to, write, name + ", object argument " + std::to_string(slot) + " = " + c.what);
            }
        }
    }

    // The first object of the role of exactly the class (lowest UID first).
    static QovBase* firstOf(NetRole& role, const RuntimeClass* cls) {
        QovBase* found = nullptr;
        int32_t uid = 0;
        for (const auto& [u, object] : role.objectMap)
            if (object && object->getRuntimeClass() == cls && (!found || u < uid)) found = object, uid = u;
        return found;
    }

    // A new object of the class spawned on the client as its server would, with no state or
    // set-up after it (null when the client refuses it).
    QovBase* spawnOnClient(const RuntimeClass* cls) {
        const int32_t uid = client->nextObjectUID;
        const bool taken = deliver(*client,
                [&](Packet& m) {
                    uint8_t code = NetRole::SPAWNOBJ;
                    m.doBits(code, 2);
                    m.doClassID(cls);
                    uint32_t u = static_cast<uint32_t>(uid);
                    m.doUInt(u);
                },
                "a spawn of " + className(cls));
        auto it = client->objectMap.find(uid);
        return !taken || it == client->objectMap.end() ? nullptr : it->second;
    }

    void record(const std::string& what, const FatalThrown& fatal) {
        fatalErrors.push_back(what + ": " + testUtf8(fatal.report.message) + " " + testUtf8(fatal.report.statement) +
                              " (" + fatal.report.function + ", " + fatal.report.file + ":" +
                              std::to_string(fatal.report.line) + ")");
        broken = true;
    }

    std::vector<std::string> fatalErrors;
    bool broken = false; // a fatal error left the game as it stood: the next class gets a new one
};

// Whether a class is the program's (the test suites register classes of their own).
bool isProgramClass(const RuntimeClass* cls) {
    const std::string name = className(cls);
    return name.find("(anonymous") == std::string::npos && name.find("Test") == std::string::npos &&
           name.rfind("Replica", 0) == std::string::npos;
}

// The program's classes of the registry that are calls or objects.
std::vector<const RuntimeClass*> callClasses() {
    std::vector<const RuntimeClass*> list;
    for (const RuntimeClass* cls : RuntimeClassManager::getInstance()->classArray)
        if (cls && cls != &RPC::classRecord && cls->isDerivedFrom(&RPC::classRecord) && cls->factory &&
            isProgramClass(cls))
            list.push_back(cls);
    return list;
}
std::vector<const RuntimeClass*> objectClasses() {
    std::vector<const RuntimeClass*> list;
    for (const RuntimeClass* cls : RuntimeClassManager::getInstance()->classArray)
        if (cls && cls->factory && cls->isDerivedFrom(&QovBase::classRecord) && !cls->isDerivedFrom(&RPC::classRecord) &&
            isProgramClass(cls))
            list.push_back(cls);
    return list;
}

// Every call class a client runs from its server, with hostile numbers, at the client's object
// of its target's class; then the frames after it. Every call class a server takes from a
// client, the same way at the server's object.
TEST_F(PeerMessageTable, EveryCallWithHostileNumbersIsRefusedOrPlayedOnWithoutAFatalError) {
    freshGame(); // the registry's table is laid out once the game's classes are in use
    const std::vector<const RuntimeClass*> calls = callClasses();
    ASSERT_GT(calls.size(), 100u);
    std::set<const RuntimeClass*> aimed; // the call classes that found a live target somewhere
    const StandinDataFolder data; // the level waves read the generated levels
    for (const Start& from : starts()) {
        start = from;
        freshGame();
        for (const RuntimeClass* cls : calls) try {
            const std::unique_ptr<RPC> probe(static_cast<RPC*>(cls->factory()));
            const RuntimeClass* target = probe->objectClasses().at(0).record;
            const bool fromServer = probe->bExecuteOnClient;
            const bool fromClient = probe->bExecuteOnServer && probe->bCallableFromClient;
            if (broken || !clientGame() || client->bGameRefused) freshGame();
            if (fromServer) {
                if (QovBase* live = firstOf(*client, target)) {
                    aimed.insert(cls);
                    hostileCalls(*client, cls, live->objectUID, "from the server at a live object");
                }
            }
            if (fromClient && !broken) {
                if (QovBase* live = firstOf(*server, target)) {
                    aimed.insert(cls);
                    hostileCalls(*server, cls, live->objectUID, "from a client at a live object");
                }
            }
            if (!broken) playOn(1, className(cls) + " (" + start.name + ")");
        } catch (const FatalThrown& fatal) {
            record(className(cls) + " (outside a message, " + start.name + ")", fatal);
        }
    }
    // About a third of the call classes find a live target of their class in these games (the
    // first wave alone: about a fifth); the others are tried at blank objects below.
    EXPECT_GT(aimed.size(), 90u) << "of " << calls.size();
    for (const std::string& fatal : fatalErrors) ADD_FAILURE() << fatal;
    skipAudit = true; // the client took calls its server never sent
}

// Every object class spawned on a client by its server and left without its set-up: every call
// class of its target's class with hostile numbers at it, its state cut short and filled with
// extreme bytes. The client refuses each or takes it without a fatal error.
TEST_F(PeerMessageTable, EveryClassSpawnedWithoutItsSetUpTakesHostileCallsAndStatesWithoutAFatalError) {
    freshGame(); // the registry's table is laid out once the game's classes are in use
    std::map<const RuntimeClass*, std::vector<const RuntimeClass*>> callsAt;
    for (const RuntimeClass* cls : callClasses()) {
        const std::unique_ptr<RPC> probe(static_cast<RPC*>(cls->factory()));
        if (probe->bExecuteOnClient) callsAt[probe->objectClasses().at(0).record].push_back(cls);
    }
    const std::vector<const RuntimeClass*> classes = objectClasses();
    ASSERT_GT(classes.size(), 100u);
    int32_t spawned = 0;
    for (const RuntimeClass* cls : classes) try {
        if (broken || !clientGame() || client->bGameRefused) freshGame();
        QovBase* blank = spawnOnClient(cls);
        if (!blank) continue;
        ++spawned;
        const int32_t uid = blank->objectUID;
        for (const RuntimeClass* call : callsAt[cls])
            if (!broken && client->objectMap.count(uid)) hostileCalls(*client, call, uid, "from the server at a blank object");
        // The state as the object writes it, then cut short and filled with extreme bytes.
        if (broken || !client->objectMap.count(uid)) continue;
        Packet written(Packet::FLAG_COMMANDS, -1);
        try {
            const RoleRunningScope running(client);
            client->objectMap[uid]->netSerializeState(&written);
        } catch (const FatalThrown&) {
            continue; // an object that cannot write its state untouched is no peer's doing
        }
        const std::vector<uint8_t> state(written.data(), written.data() + written.size());
        std::vector<std::vector<uint8_t>> variants;
        for (const size_t cut : {size_t(0), size_t(1), state.size() / 2, state.size() ? state.size() - 1 : 0})
            if (cut < state.size()) variants.emplace_back(state.begin(), state.begin() + long(cut));
        for (const uint8_t fill : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x7F), uint8_t(0x80)})
            variants.emplace_back(std::max<size_t>(state.size(), 8), fill);
        for (size_t v = 0; v < variants.size() && !broken && client->objectMap.count(uid); ++v) {
            deliver(*client,
                    [&](Packet& m) {
                        uint8_t code = NetRole::COPYOBJ;
                        m.doBits(code, 2);
                        uint32_t u = static_cast<uint32_t>(uid);
                        m.doUInt(u);
                        for (uint8_t byte : variants[v]) m.doBits(byte, 8);
                    },
                    "the state of " + className(cls) + ", variant " + std::to_string(v));
        }
    } catch (const FatalThrown& fatal) {
        record(className(cls) + " (outside a message)", fatal);
    }
    EXPECT_GT(spawned, 100);
    for (const std::string& fatal : fatalErrors) ADD_FAILURE() << fatal;
    skipAudit = true; // the client holds objects its server never made
}

} // namespace
