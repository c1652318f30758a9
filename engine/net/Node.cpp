#include "net/Node.h"

#include <algorithm>

#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/NetIdSource.h"
#include "net/QovNetwork.h"

QOV_RUNTIME_CLASS(Node, QovBase, nullptr)

Node::Node(NetHost* host) : nodeUID(drawNetId()), timeLastReceived(QovNetwork::currentTime()), host_(host) {}

Node::~Node() = default;

bool Node::newIncoming(std::unique_ptr<Packet> packet) {
    if (bFailed) return false;
    // A second record of a datagram already delivered by the first: nothing new.
    if (packet->sequence <= sequenceIn) return true;
    // The usual case, the next record with nothing waiting ahead of a gap, goes straight on.
    if (inQarrived.empty() && packet->sequence == sequenceIn + 1) {
        takeInOrder(std::move(packet));
    } else {
        insertBySequence(std::move(packet));
        deliverInOrder();
    }
    assembleMessages();
    if (static_cast<int64_t>(inQcontiguous.size()) > kMaxMessageFragments || contiguousBytes_ > kMaxMessageBytes ||
        (host_ && host_->inQready.size() > NetHost::kMaxReadyMessages))
        bFailed = true;
    return !bFailed;
}

void Node::countOutOfOrder() {
    if (host_ && host_->connection) ++host_->connection->getStatsBucket().outOfOrder;
}

void Node::insertBySequence(std::unique_ptr<Packet> packet) {
    for (auto it = inQarrived.end(); it != inQarrived.begin();) {
        --it;
        if ((*it)->sequence == packet->sequence) return; // a duplicate
        if ((*it)->sequence < packet->sequence) {
            if (std::next(it) != inQarrived.end()) countOutOfOrder();
            inQarrived.insert(std::next(it), std::move(packet));
            return;
        }
    }
    if (!inQarrived.empty()) countOutOfOrder();
    inQarrived.push_front(std::move(packet));
}

void Node::deliverInOrder() {
    while (!inQarrived.empty() && inQarrived.front()->sequence == sequenceIn + 1) {
        takeInOrder(std::move(inQarrived.front()));
        inQarrived.pop_front();
    }
}

void Node::takeInOrder(std::unique_ptr<Packet> packet) {
    contiguousBytes_ += packet->size();
    inQcontiguous.push_back(std::move(packet));
    ++sequenceIn;
    timeLastReceived = QovNetwork::currentTime();
}

void Node::recycle(std::unique_ptr<Packet> packet) {
    if (host_) host_->recycleDatagramPacket(std::move(packet));
}

void Node::assembleMessages() {
    while (!inQcontiguous.empty()) {
        // The pieces earlier calls looked at all announced more: each piece is looked at once.
        bool complete = false;
        while (scannedPieces_ < inQcontiguous.size()) {
            // Tested before joining: the piece that completes a message may not pass the bound.
            if (scannedPieces_ >= size_t(kMaxMessageFragments)) {
                bFailed = true;
                return;
            }
            const Packet& piece = *inQcontiguous[scannedPieces_++];
            scannedBytes_ += piece.size();
            if (!piece.bMoreFragments) {
                complete = true;
                break;
            }
        }
        if (!complete) return;
        const size_t count = scannedPieces_;
        const int64_t total = scannedBytes_;
        scannedPieces_ = 0;
        scannedBytes_ = 0;
        // Bounded while it grew: a complete message is at most kMaxMessageBytes.
        if (total > kMaxMessageBytes) {
            bFailed = true;
            return;
        }
        std::unique_ptr<Packet> message;
        if (count == 1) {
            message = std::move(inQcontiguous.front());
            inQcontiguous.pop_front();
        } else {
            message = std::make_unique<Packet>(inQcontiguous.front()->flags, static_cast<int32_t>(total));
            for (size_t i = 0; i < count; ++i) {
                inQcontiguous.front()->appendTo(*message);
                recycle(std::move(inQcontiguous.front()));
                inQcontiguous.pop_front();
            }
            message->rewindToRead();
        }
        contiguousBytes_ -= total;
        message->peer = this;
        if (host_) host_->inQready.push_back(std::move(message));
    }
}

int32_t Node::nextResendRequest() {
    if (inQarrived.empty()) return 0;
    int32_t lowestMissing = 0;
    int32_t expected = sequenceIn + 1;
    for (const auto& packet : inQarrived) {
        for (; expected < packet->sequence; ++expected) {
            if (lowestMissing == 0) lowestMissing = expected;
            if (expected > lastResendRequest) {
                lastResendRequest = expected;
                return expected;
            }
        }
        expected = packet->sequence + 1;
    }
    lastResendRequest = lowestMissing;
    return lowestMissing;
}

void Node::processAck() {
    const double now = QovNetwork::currentTime();
    double smallestAge = 1000000.0;
    while (!outQunacked.empty() && outQunacked.front()->sequence <= sequenceAcked) {
        smallestAge = std::min(smallestAge, now - outQunacked.front()->timeStamp);
        recycle(std::move(outQunacked.front()));
        outQunacked.pop_front();
    }
    if (smallestAge < 1000000.0) ping = ping * 0.9 + smallestAge * 0.1;
}

Packet* Node::findUnacked(int32_t sequence) {
    if (outQunacked.empty()) return nullptr;
    // Kept datagrams carry consecutive numbers: the one asked for is found by its distance.
    const int64_t index = int64_t(sequence) - outQunacked.front()->sequence;
    if (index < 0 || index >= static_cast<int64_t>(outQunacked.size())) return nullptr;
    Packet* found = outQunacked[static_cast<size_t>(index)].get();
    return found->sequence == sequence ? found : nullptr;
}

bool Node::keepUnacked(std::unique_ptr<Packet> datagram) {
    outQunacked.push_back(std::move(datagram));
    if (outQunacked.size() > kMaxUnacked) bFailed = true;
    return !bFailed;
}
