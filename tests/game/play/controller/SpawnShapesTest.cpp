// The shapes of the one door that run a part of the entry sequence: which steps each runs and
// in what order, seen on objects that count their post-replicate steps and a queue that
// records its commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplicaGame.h"
#include "controller/Spawn.h"
#include "net/RoleRunningScope.h"

namespace {

struct RecordingQueue {
    std::vector<QovBase*> queued;
    void addCommand(QovBase* command) { queued.push_back(command); }
};

int32_t pairSteps(const ReplicaThing* thing) { return thing->postReplicates + thing->postReplicates2; }

} // namespace

TEST(SpawnShapes, EachShapeRunsItsStepsInOrderAndLeavesTheOthersOut) {
    ReplicaServer server;
    const RoleRunningScope running(&server);
    RecordingQueue queue;

    // Queued with a step: registered before its set-up, the step after the pair and before
    // the queueing.
    std::vector<std::string> steps;
    ReplicaThing* path = spawnCommand(
        &queue, new ReplicaThing(),
        [&](ReplicaThing* t) { steps.push_back(t->isValidUID() ? "set up, registered" : "set up, unregistered"); },
        [&](ReplicaThing* t) {
            steps.push_back(pairSteps(t) == 2 ? "step after the pair" : "step before the pair");
            steps.push_back(queue.queued.empty() ? "not yet queued" : "already queued");
        });
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"set up, registered", "step after the pair", "not yet queued"}));

    // Queued without the pair (a removal): registered and queued after the path, nothing else.
    ReplicaThing* removal = queueUnpaired(&queue, new ReplicaThing());
    ASSERT_NE(removal, nullptr);
    EXPECT_TRUE(removal->isValidUID());
    EXPECT_EQ(pairSteps(removal), 0);
    EXPECT_EQ(queue.queued, (std::vector<QovBase*>{path, removal}));

    // Registered only, and registered and added: numbered, placed where asked, no pair.
    ReplicaThing* parent = registerOnly(new ReplicaThing());
    ASSERT_NE(parent, nullptr);
    ReplicaThing* added = registerAndAdd(parent, new ReplicaThing());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent, parent);
    EXPECT_EQ(pairSteps(parent) + pairSteps(added), 0);

    // Constructed and placed without the pair.
    ReplicaThing* record = spawnUnpaired(
        new ReplicaThing(), [](ReplicaThing* t) { t->value = 7; }, [parent](ReplicaThing* t) { parent->addChild(t); });
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->value, 7);
    EXPECT_EQ(record->parent, parent);
    EXPECT_EQ(pairSteps(record), 0);

    // The local mirror: numbered with the others, placed, nothing sent.
    ReplicaThing* mirror = mirrorLocal(new ReplicaThing(), [parent](ReplicaThing* t) { parent->addChild(t); });
    EXPECT_GT(mirror->objectUID, record->objectUID);
    EXPECT_EQ(mirror->parent, parent);
    EXPECT_EQ(pairSteps(mirror), 0);
}

// Without a running role the shapes make nothing, but for the local mirror, which a level built
// outside a game still needs.
TEST(SpawnShapes, WithoutARoleOnlyTheLocalMirrorIsMade) {
    RecordingQueue queue;
    EXPECT_EQ(registerOnly(new ReplicaThing()), nullptr);
    EXPECT_EQ(queueUnpaired(&queue, new ReplicaThing()), nullptr);
    EXPECT_EQ(spawnCommand(&queue, new ReplicaThing(), [](ReplicaThing*) {}, [](ReplicaThing*) {}), nullptr);
    EXPECT_TRUE(queue.queued.empty());
    ReplicaThing holder;
    EXPECT_EQ(registerAndAdd(&holder, new ReplicaThing()), nullptr);
    ReplicaThing* mirror = mirrorLocal(new ReplicaThing(), [&holder](ReplicaThing* t) { holder.addChild(t); });
    EXPECT_FALSE(mirror->isValidUID());
    EXPECT_EQ(mirror->parent, &holder);
    EXPECT_EQ(holder.countChildren(), 1);
}
