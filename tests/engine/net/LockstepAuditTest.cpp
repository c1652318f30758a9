// The lockstep audit: the comparison of a server's and a client's sequences (first difference
// as data with its neighbours, compared incrementally while the client lags), value probes
// (recorded only in code that runs on every peer, rounded to the quantum), and a game over the
// emulated localhost in which a creation on one side only is caught in the frame it happens.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "FatalTrap.h"
#include "NetTestWorld.h"
#include "ReplicaGame.h"
#include "net/LockstepCheck.h"
#include "net/LockstepProbe.h"
#include "net/RoleRunningScope.h"
#include "object/RoleClientScope.h"

namespace {

LockstepAudit joinedAudit() {
    LockstepAudit audit;
    audit.bEnabled = true;
    audit.bJoined = true;
    return audit;
}

void probe(LockstepAudit& audit, double x, double y) {
    const double values[2] = {x, y};
    audit.recordProbe(u"spawn", nullptr, values, 2);
}

// One side's history: creations of ReplicaThing (uid > 0) and probes of x (uid 0).
struct Step {
    int32_t uid;
    double x = 0.0;
    int draws = 0; // shared draws before the step
};

LockstepAudit play(std::initializer_list<Step> steps, int drawsAtEnd = 0) {
    LockstepAudit audit = joinedAudit();
    for (const Step& step : steps) {
        for (int i = 0; i < step.draws; ++i) audit.countDraw();
        if (step.uid > 0)
            audit.recordCreation(step.uid, &ReplicaThing::classRecord);
        else
            probe(audit, step.x, 1.0);
    }
    for (int i = 0; i < drawsAtEnd; ++i) audit.countDraw();
    return audit;
}

TEST(LockstepCheck, FinishFindsTheFirstDifferenceOfEachKind) {
    struct Case {
        const char* name;
        LockstepAudit server, client;
        bool agree;
        LockstepDifference::Kind kind;
        uint64_t index;
    };
    const double q = LockstepAudit::kQuantum;
    Case cases[] = {
        {"same", play({{10}, {0, 5.0}, {11, 0, 2}}), play({{10}, {0, 5.0}, {11, 0, 2}}), true, {}, 0},
        {"uid", play({{10}, {11}, {12}}), play({{10}, {12}, {13}}), false, LockstepDifference::ENTRY, 1},
        {"draws before", play({{10}, {11, 0, 1}}), play({{10}, {11, 0, 2}}), false, LockstepDifference::ENTRY, 1},
        {"probe within a quantum", play({{0, 100.0}}), play({{0, 100.0 + q * 0.4}}), true, {}, 0},
        {"probe a quantum off", play({{0, 100.0}}), play({{0, 100.0 + q}}), false, LockstepDifference::ENTRY, 0},
        {"only on server", play({{10}, {11}}), play({{10}}), false, LockstepDifference::ONLY_ON_SERVER, 1},
        {"only on client", play({{10}}), play({{10}, {0, 3.0}}), false, LockstepDifference::ONLY_ON_CLIENT, 1},
        {"draw totals", play({{10}}, 3), play({{10}}, 2), false, LockstepDifference::DRAWS, 1},
    };
    for (Case& c : cases) {
        LockstepCheck check;
        EXPECT_EQ(check.finish(c.server, c.client), c.agree) << c.name;
        if (c.agree) {
            EXPECT_EQ(check.difference(), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(check.difference(), nullptr) << c.name;
        EXPECT_EQ(check.difference()->kind, c.kind) << c.name;
        EXPECT_EQ(check.difference()->index, c.index) << c.name;
    }
}

TEST(LockstepCheck, ComparesAsTheClientCatchesUpAndKeepsNeighbours) {
    LockstepAudit server = joinedAudit(), client = joinedAudit();
    LockstepCheck check;
    for (int32_t uid = 100; uid < 110; ++uid) server.recordCreation(uid, &ReplicaThing::classRecord);
    for (int32_t uid = 100; uid < 106; ++uid) client.recordCreation(uid, &ReplicaThing::classRecord);

    // The client is behind: what it lacks is no difference yet.
    EXPECT_TRUE(check.compare(server, client));
    EXPECT_EQ(check.compared(), 6u);
    EXPECT_EQ(server.at(2), nullptr) << "compared entries are forgotten";
    EXPECT_NE(server.at(3), nullptr) << "but the last few are kept as neighbours";

    // A frame later the client records something else at position 8.
    client.recordCreation(106, &ReplicaThing::classRecord);
    client.recordCreation(107, &ReplicaThing::classRecord);
    client.recordCreation(108, &ReplicaRoot::classRecord);
    EXPECT_FALSE(check.compare(server, client));
    const LockstepDifference* d = check.difference();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, LockstepDifference::ENTRY);
    EXPECT_EQ(d->index, 8u);
    ASSERT_EQ(d->server.size(), 5u) << "positions 5 to 9";
    EXPECT_EQ(d->server.front().index, 5u);
    EXPECT_EQ(d->client.size(), 4u) << "positions 5 to 8: the client has no more yet";
    EXPECT_EQ(testUtf8(d->summary()),
              "entry 8: server creation uid=108 ReplicaThing draws=0, client creation uid=108 ReplicaRoot draws=0");

    // Later calls complete the neighbours that the client records afterwards.
    client.recordCreation(109, &ReplicaThing::classRecord);
    client.recordCreation(110, &ReplicaThing::classRecord);
    EXPECT_FALSE(check.compare(server, client));
    EXPECT_EQ(check.difference()->client.size(), 6u);
    const std::string text = testUtf8(check.difference()->describe());
    EXPECT_NE(text.find("> [8] creation uid=108 ReplicaRoot"), std::string::npos) << text;
}

// The entries kept sit in a ring that wraps as old ones are forgotten, grows when full, and
// takes the few left after a check back to its start: every kept position answers its own
// entry through all of these, and forgotten ones answer null.
TEST(LockstepAudit, KeptEntriesSurviveTheRingWrappingAndGrowing) {
    LockstepAudit audit = joinedAudit();
    const auto expectKept = [&](uint64_t from, const char* when) {
        SCOPED_TRACE(when);
        if (from > 0) {
            EXPECT_EQ(audit.at(from - 1), nullptr);
        }
        for (uint64_t i = from; i < audit.recorded(); ++i) {
            const LockstepAudit::Entry* entry = audit.at(i);
            ASSERT_NE(entry, nullptr) << i;
            ASSERT_EQ(entry->uid, int32_t(i + 1)) << i;
        }
        EXPECT_EQ(audit.at(audit.recorded()), nullptr);
    };
    const size_t ring = LockstepAudit::kFirstRing;
    int32_t uid = 1;
    for (size_t i = 0; i < ring - 10; ++i) audit.recordCreation(uid++, &ReplicaThing::classRecord);
    audit.forgetBefore(ring - 200);
    // Past the ring's end: the new entries wrap to its start.
    for (size_t i = 0; i < 300; ++i) audit.recordCreation(uid++, &ReplicaThing::classRecord);
    expectKept(ring - 200, "wrapped");
    // Full while wrapped: the ring grows and keeps the order.
    for (size_t i = 0; i < ring; ++i) audit.recordCreation(uid++, &ReplicaThing::classRecord);
    expectKept(ring - 200, "grown");
    // A check's few neighbours kept, then a frame's entries after them.
    const uint64_t few = audit.recorded() - 3;
    audit.forgetBefore(few);
    for (size_t i = 0; i < 50; ++i) audit.recordCreation(uid++, &ReplicaThing::classRecord);
    expectKept(few, "few kept");
    audit.forgetBefore(audit.recorded() + 5);
    EXPECT_EQ(audit.at(audit.recorded() - 1), nullptr) << "all forgotten";
    audit.recordCreation(uid++, &ReplicaThing::classRecord);
    expectKept(audit.recorded() - 1, "after forgetting all");
    audit.restart();
    EXPECT_EQ(audit.recorded(), 0u);
    EXPECT_EQ(audit.at(0), nullptr);
}

TEST(LockstepAudit, ProbeTextsAndOddValues) {
    LockstepAudit audit = joinedAudit();
    const double values[3] = {12.5, -0.015625, std::numeric_limits<double>::quiet_NaN()};
    audit.recordProbe(u"spawn", nullptr, values, 3);
    EXPECT_EQ(testUtf8(LockstepAudit::describe(*audit.at(0))), "probe spawn uid=0 - (12.500, -0.016, nan) draws=0");
    // NaN equals NaN here: both sides computing the same NaN agree.
    LockstepAudit other = joinedAudit();
    other.recordProbe(u"spawn", nullptr, values, 3);
    EXPECT_TRUE(audit.at(0)->sameAs(*other.at(0)));
    EXPECT_EQ(LockstepAudit::quantise(1.0e300), LockstepAudit::quantise(std::numeric_limits<double>::infinity()));

    LockstepAudit off;
    off.recordProbe(u"spawn", nullptr, values, 1);
    off.recordCreation(5, &ReplicaThing::classRecord);
    EXPECT_EQ(off.recorded(), 0u) << "nothing is recorded while the audit is off";
}

// An object that only the faulty code below creates.
class Ghost : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
QOV_RUNTIME_CLASS(Ghost, QovBase, &qovFactory<Ghost>)

// A game whose every-peer call can, on request, register an object on the server alone: the
// fault that makes the sides' object numbers drift apart.
class LopsidedRoot : public NetRoot {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    void tick(double time, double dt) override {
        QovBase::tick(time, dt);
        // A probe in a tick: each side runs it at a moment of its own, so it is not recorded.
        lockstep::probe(u"tick", this, double(frames));
        const RoleClientScope serverOnly;
        if (serverOnly.isClient) return;
        ++frames;
        if (frames % 4 == 0) spawn(frames == oneSidedFrame ? 1 : 0);
    }
    void spawn(int32_t oneSided) { callSpawn(this, oneSided); }
    void local_spawn(int32_t oneSided) {
        NetRole* role = NetRole::running();
        if (oneSided && role->isServer) {
            auto* ghost = new Ghost();
            role->registerObject(ghost, 0);
            addChild(ghost);
        }
        auto* thing = new ReplicaThing();
        thing->weight = role->random.getF(100.0f);
        role->registerObject(thing, 0);
        addChild(thing);
        lockstep::probe(u"spawn", thing, thing->weight, double(thing->objectUID));
    }
    static void callSpawn(LopsidedRoot* root, int32_t oneSided);

    int32_t frames = 0;
    static int32_t oneSidedFrame;
};
int32_t LopsidedRoot::oneSidedFrame = 0;
QOV_DECLARE_RPC(LopsidedRootRpcSpawn, &LopsidedRoot::local_spawn, RPC::BOTH_SIDES);
QOV_RUNTIME_CLASS(LopsidedRoot, NetRoot, &qovFactory<LopsidedRoot>)
QOV_RPC_CLASS(LopsidedRootRpcSpawn, 0x7E570101)
void LopsidedRoot::callSpawn(LopsidedRoot* root, int32_t oneSided) { LopsidedRootRpcSpawn::call(root, oneSided); }

class LopsidedServer : public Server {
public:
    LopsidedServer() : Server(GAME_LOCAL, 1, u"RaxVesperil", 5.05, u"host", 0.001) {}
    NetRoot* createRootObject() override { return new LopsidedRoot(); }
};

class LockstepGameTest : public ::testing::Test {
protected:
    void start(int32_t oneSidedFrame) {
        LopsidedRoot::oneSidedFrame = oneSidedFrame;
        const NetAddress localhost(0x7F000001, 0);
        server.connection = new NetConnection(localhost);
        server.bOwnsConnection = true;
        server.audit.bEnabled = true;
        server.start();
        client.connection = new NetConnection(localhost);
        client.bOwnsConnection = true;
        client.audit.bEnabled = true;
        client.start(server.connection->address);
    }
    // Frames until the check finds a difference or the frames run out; the frame it was found
    // in, or -1.
    int run(int frames) {
        for (int i = 0; i < frames; ++i) {
            now += 0.01;
            server.tick(now, 0.01);
            client.tick(now, 0.01);
            world.advance(0.01);
            if (!check.compare(server.audit, client.audit)) return static_cast<LopsidedRoot*>(server.root)->frames;
        }
        return -1;
    }

    NetTestWorld world;
    double now = 0.0;
    LopsidedServer server;
    ReplicaClient client{NetHost::GAME_LOCAL};
    LockstepCheck check;
};

TEST_F(LockstepGameTest, SidesInLockstepAgreeOnCreationsDrawsAndProbes) {
    start(0);
    EXPECT_EQ(run(60), -1);
    EXPECT_TRUE(check.finish(server.audit, client.audit))
        << testUtf8(check.difference() ? check.difference()->describe() : WString());
    EXPECT_GT(check.compared(), 20u) << "the snapshot, the creations and the spawn probes";
    EXPECT_GT(client.audit.draws(), 0u);
    for (uint64_t i = check.compared() - LockstepCheck::kNeighbours; i < check.compared(); ++i)
        EXPECT_NE(std::u16string_view(client.audit.at(i)->what ? client.audit.at(i)->what : u""), u"tick");
}

TEST_F(LockstepGameTest, ACreationOnOneSideIsCaughtInTheFrameItHappens) {
    start(20);
    EXPECT_EQ(run(60), 20);
    const LockstepDifference* d = check.difference();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, LockstepDifference::ENTRY);
    const std::string summary = testUtf8(d->summary());
    EXPECT_NE(summary.find("server creation uid="), std::string::npos) << summary;
    EXPECT_NE(summary.find(" Ghost "), std::string::npos) << "names the one-sided object: " << summary;
    EXPECT_NE(summary.find("client creation uid="), std::string::npos) << summary;
    EXPECT_NE(summary.find(" ReplicaThing "), std::string::npos) << summary;
}

} // namespace
