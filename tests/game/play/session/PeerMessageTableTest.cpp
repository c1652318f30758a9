// Every kind of message a peer can send, built over the class registry rather than by hand, so
// that a class added tomorrow is tried too: every call class a client takes from its server (and
// every one a server takes from its clients) with hostile numbers in each argument, aimed at a
// live object of its target's class and at one whose set-up never came; a spawn of every object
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
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "levels/file/LevelFile.h"
#include "net/RoleRunningScope.h"
#include "object/RPC.h"
#include "object/RuntimeClass.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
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

std::string className(const RuntimeClass* cls) { return testUtf8(readableClassName(cls)); }

class PeerMessageTable : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        stories = true; // the story's overlay stack is among the objects a message may name
    }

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

    void freshGame() {
        skipAudit = true; // the client takes what its server never sent
        session.reset();
        broken = false;
        startGame();
        frames(4);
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

    // The call sent with every hostile number in each of its number arguments in turn (and
    // once as a fresh call holds them).
    void hostileCalls(NetRole& to, const RuntimeClass* cls, QovBase* target, const std::string& where) {
        const std::unique_ptr<RPC> probe(static_cast<RPC*>(cls->factory()));
        PropertyContainer described(u"", 0);
        probe->addPropertiesTo(&described);
        const size_t numbers = numberSlots(described).size();
        const std::string name = className(cls) + " " + where;
        deliver(to, [&](Packet& m) { writeCall(m, cls, target, [](RPC&) {}); }, name);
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
                if (!broken) deliver(to, [&](Packet& m) { writeCall(m, cls, target, set(v)); }, argument + std::to_string(v));
            for (const double v : kHostileFloats)
                if (!broken) deliver(to, [&](Packet& m) { writeCall(m, cls, target, set(v)); }, argument + std::to_string(v));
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
    int32_t aimed = 0;
    for (const RuntimeClass* cls : calls) try {
        const std::unique_ptr<RPC> probe(static_cast<RPC*>(cls->factory()));
        const RuntimeClass* target = probe->objectClasses().at(0).record;
        const bool fromServer = probe->bExecuteOnClient;
        const bool fromClient = probe->bExecuteOnServer && probe->bCallableFromClient;
        if (broken || !clientGame() || client->bGameRefused) freshGame();
        if (fromServer) {
            if (QovBase* live = firstOf(*client, target)) {
                ++aimed;
                hostileCalls(*client, cls, live, "from the server at a live object");
            }
        }
        if (fromClient && !broken) {
            if (QovBase* live = firstOf(*server, target)) {
                ++aimed;
                hostileCalls(*server, cls, live, "from a client at a live object");
            }
        }
        if (!broken) playOn(1, className(cls));
    } catch (const FatalThrown& fatal) {
        record(className(cls) + " (outside a message)", fatal);
    }
    EXPECT_GT(aimed, 50);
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
            if (!broken && client->objectMap.count(uid)) hostileCalls(*client, call, blank, "from the server at a blank object");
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
