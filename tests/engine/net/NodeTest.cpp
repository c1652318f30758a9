#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NetTestWorld.h"
#include "net/NetHost.h"
#include "net/Node.h"

namespace {

std::unique_ptr<Packet> nodeRecord(int32_t sequence, bool more = false, std::vector<uint8_t> bytes = {}) {
    auto packet = std::make_unique<Packet>(0, static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) packet->doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    packet->rewindToRead();
    packet->sequence = sequence;
    packet->bMoreFragments = more;
    return packet;
}

class NodeTest : public ::testing::Test {
protected:
    NetTestWorld world;
    NetConnection connection{NetAddress(0x7F000001, 1)};
    NetHost host{NetHost::GAME_LAN, true, u"RaxVesperil", 5.05, u""};
    Node* node = nullptr;

    void SetUp() override {
        host.connection = &connection;
        host.nodes.push_back(std::make_unique<Node>(&host));
        node = host.nodes.back().get();
    }
    uint32_t outOfOrder() { return connection.getStatsBucket().outOfOrder; }
};

} // namespace

TEST_F(NodeTest, PutsRecordsInOrderAndCountsOutOfOrderArrivals) {
    node->newIncoming(nodeRecord(1));
    EXPECT_EQ(node->sequenceIn, 1);
    node->newIncoming(nodeRecord(3));
    EXPECT_EQ(node->sequenceIn, 1);
    EXPECT_EQ(outOfOrder(), 0u);  // waiting alone is not out of order
    node->newIncoming(nodeRecord(3)); // a second copy changes nothing
    EXPECT_EQ(node->inQarrived.size(), 1u);
    node->newIncoming(nodeRecord(2));
    EXPECT_EQ(outOfOrder(), 1u);
    EXPECT_EQ(node->sequenceIn, 3);
    EXPECT_TRUE(node->inQarrived.empty());
    EXPECT_EQ(host.inQready.size(), 3u);
    node->newIncoming(nodeRecord(2)); // already delivered
    EXPECT_EQ(host.inQready.size(), 3u);
}

TEST_F(NodeTest, JoinsFragmentsOnlyWhenTheLastHasArrived) {
    node->newIncoming(nodeRecord(1, true, {1, 2}));
    node->newIncoming(nodeRecord(3, false, {6}));
    EXPECT_TRUE(host.inQready.empty());
    node->newIncoming(nodeRecord(2, true, {3, 4, 5}));
    ASSERT_EQ(host.inQready.size(), 1u);
    const Packet& message = *host.inQready.front();
    EXPECT_FALSE(message.isWriting());
    EXPECT_EQ(std::vector<uint8_t>(message.data(), message.data() + message.size()),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(message.peer, node);
}

TEST_F(NodeTest, ResendRequestsCycleThroughTheGaps) {
    node->sequenceIn = 4;
    node->newIncoming(nodeRecord(7));
    node->newIncoming(nodeRecord(10));
    std::vector<int32_t> asked;
    for (int i = 0; i < 6; ++i) asked.push_back(node->nextResendRequest());
    EXPECT_EQ(asked, (std::vector<int32_t>{5, 6, 8, 9, 5, 6}));

    Node idle(&host);
    EXPECT_EQ(idle.nextResendRequest(), 0);
}

TEST_F(NodeTest, AcknowledgementsSmoothThePing) {
    for (int32_t sequence = 1; sequence <= 3; ++sequence) {
        auto sent = nodeRecord(sequence);
        sent->timeStamp = QovNetwork::currentTime() - (sequence == 1 ? 0.1 : 0.3);
        node->keepUnacked(std::move(sent));
    }
    EXPECT_EQ(node->findUnacked(2)->sequence, 2);
    EXPECT_EQ(node->findUnacked(4), nullptr);

    node->sequenceAcked = 0;
    node->processAck(); // covers nothing
    EXPECT_DOUBLE_EQ(node->ping, 0.25);
    node->sequenceAcked = 2; // datagrams sent 0.1 s and 0.3 s ago
    node->processAck();
    EXPECT_NEAR(node->ping, 0.235, 1e-9);
    EXPECT_EQ(node->outQunacked.size(), 1u);
    EXPECT_EQ(node->findUnacked(1), nullptr);
}

TEST_F(NodeTest, AMessageThatNeverEndsFailsTheNode) {
    int32_t sequence = 0;
    bool accepted = true;
    while (accepted && sequence <= Node::kMaxMessageFragments + 1)
        accepted = node->newIncoming(nodeRecord(++sequence, true));
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(node->bFailed);
    EXPECT_EQ(sequence, Node::kMaxMessageFragments + 1);
    EXPECT_TRUE(host.inQready.empty());

    Node big(&host);
    std::vector<uint8_t> piece(512, 0xAB);
    sequence = 0;
    accepted = true;
    while (accepted && sequence < 3000) accepted = big.newIncoming(nodeRecord(++sequence, true, piece));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(sequence, Node::kMaxMessageBytes / 512 + 1);
}

// What waits behind a gap is bounded by the host's window (records further ahead never reach
// a node) and the record size: a whole window of full records behind a missing first one is
// kept, and becomes one message when the gap fills.
TEST_F(NodeTest, AWholeWindowOfFullRecordsWaitsBehindAGap) {
    const std::vector<uint8_t> piece(Node::kMaxRecordBytes, 0x5A);
    for (int32_t sequence = 2; sequence <= Node::kReceiveWindow; ++sequence)
        ASSERT_TRUE(node->newIncoming(nodeRecord(sequence, sequence < Node::kReceiveWindow, piece))) << sequence;
    EXPECT_TRUE(host.inQready.empty());
    ASSERT_TRUE(node->newIncoming(nodeRecord(1, true, piece)));
    ASSERT_EQ(host.inQready.size(), 1u);
    EXPECT_EQ(host.inQready.front()->size(), Node::kReceiveWindow * Node::kMaxRecordBytes);
    EXPECT_FALSE(node->bFailed);
}
