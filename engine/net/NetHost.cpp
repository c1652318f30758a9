#include "net/NetHost.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "base/TextMarkup.h"
#include "net/NetConnection.h"
#include "net/NetIdSource.h"
#include "net/NetTexts.h"
#include "net/PlayerProof.h"
#include "net/QovNetwork.h"
#include "wire/Crc32.h"

QOV_RUNTIME_CLASS(NetHost, QovBase, nullptr)

namespace {
constexpr const char16_t* kSpecialFunction = u"NetHost::serviceInPacketSpecial";
} // namespace

NetHost::NetHost(int32_t gameType, bool isServer, const WString& gameName, double gameVersion,
                 const WString& playerName)
    : gameType(gameType), isServer(isServer), datagram(0, NetConnection::kReceiveCapacity), gameName(gameName),
      gameVersion(gameVersion), playerName(playerName) {
    QOV_LOG(u"Creating %s host...", WString(isServer ? u"SERVER" : u"CLIENT"));
    if (isServer) {
        hostUID = drawNetId();
        gameNumber = drawGameNumber();
    }
}

NetHost::~NetHost() {
    removeAllNodes();
    if (bOwnsConnection) delete connection;
    connection = nullptr;
}

void NetHost::onConnect(Node*) {}
void NetHost::onDisconnect(Node*) {}
void NetHost::handleMessage(Packet*) {}
void NetHost::onRefused(const WString&) {}
void NetHost::flushCommands() {}

// ---------------------------------------------------------------------------------------
// Receiving

void NetHost::service() {
    const double start = QovNetwork::currentTime();
    if (lastService_ >= 0.0 && start - lastService_ > kCountedServiceGap)
        for (const auto& node : nodes) node->timeLastReceived += start - lastService_ - kCountedServiceGap;
    lastService_ = start;
    if (connection) {
        std::unique_ptr<Packet> owned;
        while (Packet* received = connection->receive(owned)) {
            dispatchInPacket(received);
            received->peer = nullptr; // the node may go before the receive packet is reused
            if (connection->receivedAllWaiting()) break;
        }
    }
    removeFailedNodes();

    while (!inQready.empty()) {
        std::unique_ptr<Packet> message = std::move(inQready.front());
        inQready.pop_front();
        Node* from = message->peer;
        // A peer that has not joined: its first message lets it join, or not.
        if (from && hasNode(from) && !from->bAnswered && !admit(from, *message)) {
            recycleDatagramPacket(std::move(message));
            continue;
        }
        handleMessage(message.get());
        if (message->hasError() && from && hasNode(from)) from->bFailed = from->bRefusedMessage = true;
        recycleDatagramPacket(std::move(message));
    }
    removeFailedNodes();

    const double now = QovNetwork::currentTime();
    std::vector<Node*> silent;
    for (const auto& node : nodes)
        if (now > node->timeLastReceived + nodeTimeout) silent.push_back(node.get());
    for (Node* node : silent) forgetNode(node);
}

void NetHost::dispatchInPacket(Packet* received) {
    if (!received->hasBytesLeft(4)) return;
    uint32_t first = 0;
    received->doRawU32(first);
    if (first == kConnectionMarker)
        serviceInPacketSpecial(*received);
    else
        serviceInPacketNormal(*received, first);
}

void NetHost::serviceInPacketNormal(Packet& in, uint32_t senderUID) {
    Node* node = findNode(senderUID, &in.address);
    if (!node || node->bFailed) return;
    in.peer = node;

    uint32_t sequence = 0;
    uint8_t moreFragments = 0;
    in.doUInt(sequence);
    in.doBit(moreFragments, 0);
    if (in.hasError() || sequence > 0x7FFFFFFF) return;
    in.sequence = static_cast<int32_t>(sequence);
    in.bMoreFragments = (moreFragments & 1) != 0;
    // Duplicates and old datagrams change nothing, not even the acknowledgement; numbers far
    // ahead of what was received would let one datagram queue unbounded work.
    if (in.sequence <= node->sequenceIn) return;
    if (int64_t(in.sequence) > int64_t(node->sequenceIn) + Node::kReceiveWindow) return;

    uint32_t ack = 0;
    in.doUInt(ack);
    if (in.hasError() || ack > static_cast<uint32_t>(node->sequenceOut)) return;
    // A peer that has not joined proves with its first datagram that it reads what goes to its
    // address (it carries the identifier that only the ACCEPT told); it joins once its first
    // message (its player's proof) has arrived whole (admit).
    node->sequenceAcked = static_cast<int32_t>(ack);
    node->processAck();

    while (in.getPosition() < in.getLength()) {
        uint8_t kind = 0;
        in.doBits(kind, 1);
        if (in.hasError()) return;
        if ((kind & 1) == 0) {
            if (connection) ++connection->getStatsBucket().resendRequests;
            uint32_t wanted = 0;
            in.doUInt(wanted);
            if (in.hasError()) return;
            Packet* sent = wanted <= 0x7FFFFFFF ? node->findUnacked(static_cast<int32_t>(wanted)) : nullptr;
            if (sent && connection && QovNetwork::currentTime() > node->ping * 1.1 + sent->timeStamp) {
                connection->sendRaw(*sent, node->address);
                ++connection->getStatsBucket().resends;
            }
        } else {
            uint32_t length = 0;
            uint32_t crc = 0;
            in.doUInt(length);
            in.doRawU32(crc);
            // No sender puts more than a piece's bytes into a record (NETWORK_FORMAT.md).
            if (in.hasError() || length > uint32_t(Node::kMaxRecordBytes) ||
                !in.hasBytesLeft(static_cast<int32_t>(length)))
                return;
            std::unique_ptr<Packet> record = takeDatagramPacket();
            in.extractSubPacket(static_cast<int32_t>(length), *record);
            if (computeCrc32(record->data(), static_cast<size_t>(record->size())) != crc) {
                if (mayLogOutsideLine())
                    QOV_LOG(u"WARNING: received corrupt packet contents (from=%s, sequence=%d)", in.address.toString(),
                            in.sequence);
                recycleDatagramPacket(std::move(record));
                continue;
            }
            if (!node->newIncoming(std::move(record))) return;
        }
    }
}

void NetHost::serviceInPacketSpecial(Packet& in) {
    uint32_t type = 0;
    in.doRawU32(type);
    if (in.hasError() || type > MSG_DISCONNECT) return;
    const NetAddress source = in.address;

    switch (type) {
    case MSG_CONNECT:
        serviceConnectRequest(in, source);
        return;
    case MSG_ACCEPT:
        serviceAccept(in, source);
        return;
    case MSG_REFUSE:
        serviceRefuse(in, source);
        return;
    default:
        serviceDisconnectNotice(in, source);
        return;
    }
}

// A peer asks to join this server.
void NetHost::serviceConnectRequest(Packet& in, const NetAddress& source) {
    if (!isServer) return;
    const bool logged = mayLogOutsideLine();
    if (logged) consoleLine(kSpecialFunction, formatString(u"New Connect attempt from %s", source.toString()));
    if (Node* known = findNodeByAddress(source)) {
        if (logged) consoleLine(kSpecialFunction, formatString(u"%s already exists", source.toString()));
        // Its ACCEPT may have been lost: one datagram for one, as for a new request.
        if (!known->bAnswered && !known->bLeaving) sendAccept(known);
        return;
    }
    // A full game accepts too: who asks is known only once he proves it to this server, and
    // the join decides (a player of the game already is told so, a stranger that there is no
    // place). The request costs no more than any other: one ACCEPT and a place apart.
    WString peerGame;
    in.doUString(peerGame, kMaxNameLength);
    if (in.hasError()) return;
    if (peerGame.find(kGameNameTag) == WString::npos) {
        sendRefuse(source, netText(TXT_ERRORINCOMPATIBLEGAME));
        return;
    }
    double version = 0.0;
    in.doDouble(version);
    if (in.hasError()) return;
    if (!std::isfinite(version) || kMinimumVersion > version + kVersionTolerance) {
        sendRefuse(source, formatString(netText(TXT_ERRORMINVERSIONCLIENT), WString(kMinimumVersionText), version));
        return;
    }
    WString name;
    in.doUString(name, kMaxNameLength);
    if (in.hasError()) return;
    // Anything after the name (an older client's mark of its player) is not read: nothing a
    // request carries, which anyone may copy, tells who the player is.
    if (logged) consoleLine(kSpecialFunction, u"Accepting connection...");
    // A request's source may be forged: the peer waits apart from the players, and a
    // flood of requests pushes out the oldest that never answered, not a player.
    if (countUnanswered() >= kMaxUnansweredNodes) forgetNode(oldestUnanswered());
    nodes.push_back(std::make_unique<Node>(this));
    Node* node = nodes.back().get();
    node->address = source;
    node->name = name;
    node->challenge = drawJoinChallenge();
    node->bAnswered = false;
    sendAccept(node);
    if (logged) consoleLine(kSpecialFunction, u"Done.");
}

// The server this client asked accepts it.
void NetHost::serviceAccept(Packet& in, const NetAddress& source) {
    if (isServer || !acceptsHandshakeFrom(source)) return;
    // A host that refused this search has no more say in it.
    if (hasRefusedSearch(source)) return;
    const bool logged = mayLogOutsideLine();
    if (logged) consoleLine(kSpecialFunction, formatString(u"Connection acccepted by %s", source.toString()));
    if (isFull()) return;
    if (findNodeByAddress(source)) {
        if (logged) QOV_LOG_AS("NetHost::serviceInPacketSpecial", u"%s already exists", source.toString());
        return;
    }
    WString serverGame;
    in.doUString(serverGame, kMaxNameLength);
    if (in.hasError()) return;
    if (serverGame.find(kGameNameTag) == WString::npos) {
        sendRefuse(source, netText(TXT_ERRORINCOMPATIBLEGAME));
        refusedBy(source, netText(TXT_ERRORINCOMPATIBLEGAME));
        return;
    }
    double version = 0.0;
    in.doDouble(version);
    if (in.hasError()) return;
    if (!std::isfinite(version) || kMinimumVersion > version + kVersionTolerance) {
        refusedBy(source, formatString(netText(TXT_ERRORMINVERSIONSERVER), WString(kMinimumVersionText), version));
        return;
    }
    uint32_t serverUID = 0;
    uint32_t ownUID = 0;
    in.doRawU32(serverUID);
    in.doRawU32(ownUID);
    if (in.hasError()) return;
    for (uint32_t uid : {serverUID, ownUID})
        if (uid == 0 || uid == kConnectionMarker) return;
    // The game's number and this peer's challenge; an older server sends neither, and is
    // sent no proof.
    GameNumber game{};
    JoinChallenge challenge{};
    const bool challenged = in.hasBytesLeft(int32_t(game.size() + challenge.size()));
    if (challenged) {
        in.doBytes(game.data(), int32_t(game.size()));
        in.doBytes(challenge.data(), int32_t(challenge.size()));
    }
    flushCommands();
    Node* node = createNode(in, u"ServerPlayer");
    node->nodeUID = serverUID;
    hostUID = ownUID;
    // The proof is this client's first message: the server lets it join once it has it.
    if (challenged && isPlayerSecret(playerSecret)) sendProof(node, game, challenge);
    onConnect(node);
}

// A refusal of the handshake.
void NetHost::serviceRefuse(Packet& in, const NetAddress& source) {
    // A refusal counts only from the host this one is connecting to: for a client the
    // server its request went to, until that server has sent it anything of its game (a
    // server refuses a peer only before it joins), for a server a peer it has accepted that
    // has not joined yet (which then leaves). Anyone else could fill the screen and the log,
    // or end a game with a forged source.
    Node* refusing = nullptr;
    if (isServer) {
        refusing = findNodeByAddress(source);
        if (!refusing || refusing->bAnswered || refusing->bLeaving) return;
    } else {
        if (!acceptsHandshakeFrom(source) || hasRefusedSearch(source)) return;
        refusing = findNodeByAddress(source);
        // Once a server has sent this client its game, nothing refuses the join any more.
        const Node* current = nodes.empty() ? nullptr : nodes.front().get();
        if (current && (current->sequenceIn > 0 || current->bLeaving)) return;
        // Once a server has accepted this client, only its refusal ends a join to it; another
        // game's refusal of a search (whose broadcast reaches every game) is remembered.
        if (!refusing && current && !isSearching()) return;
    }
    WString text;
    in.doUString(text);
    if (in.hasError()) return;
    // Its text is shown and logged: no line break or other control character of it may
    // pass as the host's own.
    const WString escaped = escapeControlCharacters(text);
    if (isServer) {
        // The role hears the refusal after the peer, which it never heard of, is gone.
        if (refusing) forgetNode(refusing);
        onRefused(escaped);
        return;
    }
    // The role hears the refusal before it hears that its server is gone.
    refusedBy(source, escaped);
    if (refusing) {
        refusing->bSearchRefused = isSearching();
        forgetNode(refusing);
    }
}

// A peer says it leaves.
void NetHost::serviceDisconnectNotice(Packet& in, const NetAddress& source) {
    if (mayLogOutsideLine())
        QOV_LOG_AS("NetHost::serviceInPacketSpecial", u"%s: New DISCONNECT notify from %s", WString(isServer ? u"SERVER" : u"CLIENT"), source.toString());
    if (!in.hasBytesLeft(4)) return;
    uint32_t uid = 0;
    in.doRawU32(uid);
    Node* node = findNode(uid, &source);
    if (!node) return;
    uint32_t reason = DISCONNECT_UNSPECIFIED;
    if (in.hasBytesLeft(4)) in.doRawU32(reason);
    node->disconnectReason =
        reason == DISCONNECT_TICK_TOO_LARGE || reason == DISCONNECT_GAME_OVER ? reason : DISCONNECT_UNSPECIFIED;
    removeNode(node, false);
}

bool NetHost::mayLogOutsideLine() {
    const double second = std::floor(QovNetwork::currentTime());
    if (second != logSecond_) {
        if (outsideLinesWithheld_ > 0)
            QOV_LOG(u"Left %d network log lines out, over %d a second.", outsideLinesWithheld_,
                    kMaxOutsideLinesPerSecond);
        logSecond_ = second;
        outsideLinesThisSecond_ = 0;
        outsideLinesWithheld_ = 0;
    }
    if (++outsideLinesThisSecond_ <= kMaxOutsideLinesPerSecond) return true;
    ++outsideLinesWithheld_;
    ++outsideLinesWithheldTotal;
    return false;
}

bool NetHost::isSearching() const { return !isServer && serverAddress.isBroadcast(); }

void NetHost::refusedBy(const NetAddress& source, const WString& text) {
    if (!isSearching()) {
        onRefused(text);
        return;
    }
    if (mayLogOutsideLine())
        consoleLine(kSpecialFunction, formatString(u"%s refused the search: %s", source.toString(), text));
    if (!bSearchRefused_) {
        bSearchRefused_ = true;
        searchRefusal_ = text;
    }
    if (searchRefusers_.size() < kMaxSearchRefusers && !hasRefusedSearch(source)) searchRefusers_.push_back(source);
}

bool NetHost::hasRefusedSearch(const NetAddress& source) const {
    return isSearching() && std::find(searchRefusers_.begin(), searchRefusers_.end(), source) != searchRefusers_.end();
}

bool NetHost::acceptsHandshakeFrom(const NetAddress& source) const {
    if (serverAddress.isBroadcast()) return source.hostPort() == serverAddress.hostPort();
    return source == serverAddress;
}

void NetHost::consoleLine(const char16_t* function, const WString& message) {
    const WString line =
        formatString(u"%s %s |   %s", WString(isServer ? u"S      " : u"     C "), WString(function), message);
    if (QovNetwork* network = QovNetwork::instance())
        network->printToConsole(line);
    else
        QOV_LOG(u"%s", line);
}

// ---------------------------------------------------------------------------------------
// Sending

void NetHost::sendToPeer(Packet& message, Node* node) {
    // A peer that has not answered is sent its ACCEPT and nothing else: its address may be
    // someone else's.
    if (!connection || !node || node->bFailed || !node->bAnswered) return;
    const int32_t total = message.size();
    const int32_t pieces = total / kMaxFragmentBytes + 1;
    const int32_t pieceSize = total / pieces + 1;
    // At least one piece: the empty message is what keeps an idle connection alive. The
    // pieces leave together, stamped with one time.
    const double now = QovNetwork::currentTime();
    // The peer's acknowledgement stops at the oldest datagram it lacks, and everything behind
    // that one waits for it. Its requests cycle through all its gaps one per message, so a
    // lost request or resend of that very datagram would wait a whole cycle (many seconds
    // after a large message on a lossy link, long enough to pass the silence that ends the
    // connection): it is resent on this side's own clock as well.
    if (!node->outQunacked.empty()) {
        Packet& oldest = *node->outQunacked.front();
        const double timeout = std::max(kResendTimeoutFloor, kResendTimeoutPings * node->ping);
        if (now - oldest.timeStamp > timeout && now - node->lastTimedResend > timeout) {
            connection->sendRaw(oldest, node->address);
            node->lastTimedResend = now;
            ++connection->getStatsBucket().resends;
        }
    }
    int32_t offset = 0;
    do {
        sendFragment(message, node, offset, pieceSize, now);
        offset += pieceSize;
    } while (offset < total && !node->bFailed);
    connection->flushSends();
}

void NetHost::sendToAll(Packet& message) {
    for (const auto& node : nodes) sendToPeer(message, node.get());
}

void NetHost::sendFragment(Packet& message, Node* node, int32_t offset, int32_t length, double now) {
    const int32_t total = message.size();
    uint8_t moreFragments = 1;
    if (offset + length >= total) {
        moreFragments = 0;
        length = total - offset;
    }
    // Written straight into the packet that is kept until acknowledged (it outlives the send
    // queue, which sendToPeer flushes).
    std::unique_ptr<Packet> out = takeDatagramPacket();
    out->doRawU32(hostUID);
    uint32_t sequence = static_cast<uint32_t>(++node->sequenceOut);
    out->doUInt(sequence);
    out->doBit(moreFragments, 0);
    uint32_t ack = static_cast<uint32_t>(node->sequenceIn);
    out->doUInt(ack);
    if (offset == 0) {
        if (const int32_t wanted = node->nextResendRequest(); wanted > 0) {
            uint8_t kind = 0;
            out->doBits(kind, 1);
            uint32_t value = static_cast<uint32_t>(wanted);
            out->doUInt(value);
        }
    }
    uint8_t kind = 1;
    out->doBits(kind, 1);
    uint32_t size = static_cast<uint32_t>(length);
    out->doUInt(size);
    uint32_t crc = length > 0 ? computeCrc32(message.data() + offset, static_cast<size_t>(length)) : 0;
    out->doRawU32(crc);
    out->writeRange(message, offset, length);
    out->sequence = node->sequenceOut;
    out->bMoreFragments = moreFragments != 0;
    connection->queueRaw(*out, node->address, now);
    node->keepUnacked(std::move(out));
}

std::unique_ptr<Packet> NetHost::takeDatagramPacket() {
    if (spareDatagramPackets_.empty()) return std::make_unique<Packet>(0, kDatagramPacketCapacity);
    std::unique_ptr<Packet> packet = std::move(spareDatagramPackets_.back());
    spareDatagramPackets_.pop_back();
    return packet;
}

void NetHost::recycleDatagramPacket(std::unique_ptr<Packet> packet) {
    // A message joined from pieces has a size of its own; a packet of another class or kind
    // came from elsewhere.
    if (!packet) return;
    const Packet& given = *packet;
    if (given.getCapacity() != kDatagramPacketCapacity || given.flags != 0 || typeid(given) != typeid(Packet) ||
        spareDatagramPackets_.size() >= kMaxSpareDatagramPackets)
        return;
    packet->resetForReuse();
    spareDatagramPackets_.push_back(std::move(packet));
}

void NetHost::startConnectionMessage(uint32_t type) {
    datagram.resetToWrite();
    uint32_t marker = kConnectionMarker;
    datagram.doRawU32(marker);
    datagram.doRawU32(type);
}

void NetHost::sendDatagram(const NetAddress& to) {
    if (connection) connection->sendRaw(datagram, to);
}

void NetHost::sendConnect(const NetAddress& address) {
    if (address != serverAddress) {
        searchRefusers_.clear();
        searchRefusal_.clear();
        bSearchRefused_ = false;
    }
    serverAddress = address;
    startConnectionMessage(MSG_CONNECT);
    WString game = gameName;
    WString name = playerName;
    double version = gameVersion;
    datagram.doUString(game, kMaxNameLength);
    datagram.doDouble(version);
    datagram.doUString(name, kMaxNameLength);
    sendDatagram(address);
}

void NetHost::sendAccept(Node* node) {
    startConnectionMessage(MSG_ACCEPT);
    WString game = gameName;
    double version = gameVersion;
    uint32_t serverUID = hostUID;
    uint32_t newUID = node->nodeUID;
    datagram.doUString(game, kMaxNameLength);
    datagram.doDouble(version);
    datagram.doRawU32(serverUID);
    datagram.doRawU32(newUID);
    GameNumber number = gameNumber;
    JoinChallenge challenge = node->challenge;
    datagram.doBytes(number.data(), int32_t(number.size()));
    datagram.doBytes(challenge.data(), int32_t(challenge.size()));
    sendDatagram(node->address);
}

void NetHost::sendProof(Node* server, const GameNumber& game, const JoinChallenge& challenge) {
    JoinProof proof = signJoin(playerSecret, game, challenge, server->nodeUID, hostUID);
    Packet message(0, kProofBytes);
    uint32_t marker = kProofMarker;
    message.doRawU32(marker);
    message.doBytes(proof.token.data(), int32_t(proof.token.size()));
    message.doBytes(proof.signature.data(), int32_t(proof.signature.size()));
    sendToPeer(message, server);
}

void NetHost::sendRefuse(const NetAddress& address, const WString& text) {
    startConnectionMessage(MSG_REFUSE);
    WString copy = text;
    datagram.doUString(copy);
    sendDatagram(address);
}

void NetHost::sendDisconnect(Node* node, uint32_t reason) {
    startConnectionMessage(MSG_DISCONNECT);
    uint32_t uid = hostUID;
    datagram.doRawU32(uid);
    if (reason != DISCONNECT_UNSPECIFIED) datagram.doRawU32(reason);
    sendDatagram(node->address);
}

// ---------------------------------------------------------------------------------------
// Nodes

Node* NetHost::createNode(const Packet& from, const WString& name) {
    nodes.push_back(std::make_unique<Node>(this));
    Node* node = nodes.back().get();
    node->address = from.address;
    node->name = uniqueName(name);
    return node;
}

WString NetHost::uniqueName(const WString& name) const {
    // Made unique as the players see it: a name that differs from another only in what is not
    // shown (control characters, direction marks) is that name.
    const WString clean = TextMarkup::sanitizeName(name);
    const WString base = clean.empty() ? WString(TextMarkup::kAnonymous) : clean;
    WString chosen = base;
    for (int32_t suffix = 1; isNameInUse(chosen) && suffix <= kMaxNameSuffix; ++suffix)
        chosen = base + formatString(u"-%d", suffix);
    return chosen;
}

Node* NetHost::findJoinedPlayer(const PlayerToken& token) {
    if (!isPlayerToken(token)) return nullptr;
    for (const auto& node : nodes)
        if (node->bAnswered && !node->bLeaving && node->playerToken == token) return node.get();
    return nullptr;
}

void NetHost::setOwnPlayer(const PlayerSecret& secret) {
    ownPlayerToken = isPlayerSecret(secret) ? playerTokenFor(secret, gameNumber) : PlayerToken{};
}

bool NetHost::isOwnPlayer(const Node* node) const {
    return isPlayerToken(ownPlayerToken) && node->playerToken == ownPlayerToken;
}

bool NetHost::admit(Node* node, Packet& message) {
    // A proof is a message of its own size that opens with its marker; anything else is the
    // first message of a client that proves nothing, for the role.
    const uint8_t* bytes = message.data();
    const bool proofShaped = message.size() == kProofBytes && message.getPosition() == 0 &&
                             (uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                              uint32_t(bytes[3]) << 24) == kProofMarker;
    if (!proofShaped) return join(node);
    uint32_t marker = 0;
    message.doRawU32(marker);
    JoinProof proof;
    message.doBytes(proof.token.data(), int32_t(proof.token.size()));
    message.doBytes(proof.signature.data(), int32_t(proof.signature.size()));
    // A proof answers this peer's own challenge of this game: a copy of another's, sent from
    // another address, answers another challenge and proves nothing.
    if (message.hasError() || !verifyJoin(proof, gameNumber, node->challenge, hostUID, node->nodeUID)) {
        if (mayLogOutsideLine())
            consoleLine(u"NetHost::admit", formatString(u"%s sent a proof that fails", node->address.toString()));
        refuseUnjoined(node, netText(TXT_ERRORINCOMPATIBLEGAME));
        return false;
    }
    node->playerToken = proof.token;
    join(node);
    return false;
}

void NetHost::refuseUnjoined(Node* node, const WString& text) {
    sendRefuse(node->address, text);
    forgetNode(node);
}

bool NetHost::join(Node* node) {
    if (isPlayerToken(node->playerToken)) {
        // The host's own player is in the game from its start; only his own client joins as him.
        const bool ownClient = isOwnPlayer(node) && node->address == ownClientAddress;
        Node* earlier = findJoinedPlayer(node->playerToken);
        if (earlier == node) earlier = nullptr;
        const double now = QovNetwork::currentTime();
        const bool inGame = (isOwnPlayer(node) && !ownClient) ||
                            (earlier && (isOwnPlayer(earlier) || now - earlier->timeLastReceived <= kLiveSilence));
        if (inGame) {
            if (mayLogOutsideLine())
                consoleLine(u"NetHost::join", formatString(u"%s is a player in the game already: refused",
                                                           node->address.toString()));
            refuseUnjoined(node, netText(TXT_ERRORPLAYERINGAME));
            return false;
        }
        // The same player's earlier connection has gone silent with his program: it leaves
        // first, so that his place and his record are free for him.
        if (earlier) {
            if (mayLogOutsideLine())
                consoleLine(u"NetHost::join", formatString(u"%s joins again: closing the connection of %s",
                                                           node->address.toString(), earlier->address.toString()));
            removeNode(earlier, true);
            if (!hasNode(node) || node->bLeaving) return false;
        }
    }
    // Two peers may have asked for the last place: the first to answer takes it.
    if (isFull()) {
        refuseUnjoined(node, netText(TXT_ERRORSERVERISFULL));
        return false;
    }
    // What was written before goes to the players that had the game before; the new one's
    // messages start with what its role sends it on connecting.
    flushCommands();
    node->name = uniqueName(node->name);
    node->bAnswered = true;
    onConnect(node);
    return hasNode(node) && !node->bFailed && !node->bLeaving;
}

int32_t NetHost::countUnanswered() const {
    return static_cast<int32_t>(
        std::count_if(nodes.begin(), nodes.end(), [](const std::unique_ptr<Node>& n) { return !n->bAnswered; }));
}

Node* NetHost::oldestUnanswered() {
    for (const auto& node : nodes)
        if (!node->bAnswered) return node.get();
    return nullptr;
}

void NetHost::removeNode(Node* node, bool notify, uint32_t reason) {
    if (!hasNode(node) || node->bLeaving) return;
    // A peer that never answered may be someone else's address: it hears nothing more.
    if (notify && node->bAnswered) sendDisconnect(node, reason);
    forgetNode(node);
}

void NetHost::forgetNode(Node* node) {
    // The role may remove other nodes while it hears of this one: look it up again after.
    if (!hasNode(node) || node->bLeaving) return;
    node->bLeaving = true;
    // The role never heard of a peer that did not answer.
    if (node->bAnswered) onDisconnect(node);
    dropMessagesFrom(node);
    std::erase_if(nodes, [node](const std::unique_ptr<Node>& n) { return n.get() == node; });
}

void NetHost::removeAllNodes(uint32_t reason) {
    std::vector<Node*> all;
    for (const auto& node : nodes) all.push_back(node.get());
    for (Node* node : all) removeNode(node, true, reason);
}

void NetHost::removeFailedNodes() {
    std::vector<Node*> failed;
    for (const auto& node : nodes)
        if (node->bFailed) failed.push_back(node.get());
    for (Node* node : failed) removeNode(node, true);
}

void NetHost::dropMessagesFrom(Node* node) {
    std::erase_if(inQready, [node](const std::unique_ptr<Packet>& message) { return message->peer == node; });
}

bool NetHost::hasNode(const Node* node) const {
    return std::any_of(nodes.begin(), nodes.end(), [node](const std::unique_ptr<Node>& n) { return n.get() == node; });
}

Node* NetHost::findNode(uint32_t uid, const NetAddress* address) {
    for (const auto& node : nodes)
        if (node->nodeUID == uid && (!address || node->address == *address)) return node.get();
    return nullptr;
}

Node* NetHost::findNodeByAddress(const NetAddress& address) {
    for (const auto& node : nodes)
        if (node->address == address) return node.get();
    return nullptr;
}

Node* NetHost::findNodeByUID(uint32_t uid) { return findNode(uid, nullptr); }

int32_t NetHost::countNodes() const {
    if (gameType == GAME_PLAYBACK) return 1;
    return static_cast<int32_t>(nodes.size()) - countUnanswered();
}

bool NetHost::isFull() const {
    if (gameType == GAME_PLAYBACK) return maxNodes <= 1;
    return countNodes() >= maxNodes;
}

bool NetHost::isNameInUse(const WString& name) const {
    return std::any_of(nodes.begin(), nodes.end(),
                       [&name](const std::unique_ptr<Node>& n) { return n->bAnswered && n->name == name; });
}
