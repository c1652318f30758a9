// The client role's connection requests and its messages from the server.
#include "net/Client.h"

#include <algorithm>
#include <vector>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "net/NetRoot.h"
#include "object/RPC.h"

QOV_RUNTIME_CLASS(Client, NetRole, nullptr)

namespace {
Client::EmergencyKeySource emergencyKeySource = nullptr;
}

void Client::setEmergencyKeySource(EmergencyKeySource source) { emergencyKeySource = source; }

Client::Client(int32_t gameType, const WString& gameName, double gameVersion, const WString& playerName,
               double tickInterval)
    : NetRole(gameType, false, gameName, gameVersion, playerName, tickInterval) {
    maxNodes = 1;
}

Client::~Client() {
    bStopping = true;
    QOV_LOG(u"CLIENT stop");
}

void Client::start(const NetAddress& address) {
    // clang-format off
    QOV_ASSERT(connection!=NULL);
    // clang-format on
    serverAddress = address;
    consoleLine(u"Client::start", formatString(u"Connecting to %s", address.toString()));
}

void Client::tick(double now, double step) {
    NetRole::tick(now, step);
    // On the owner's clock (the match-making screen's game time), not the role's frame clock:
    // the first request at the first tick after 0, then one a second until accepted.
    if (now > nextConnectTime && gameType != GAME_PLAYBACK && nodes.empty() && quitReason == QUIT_NONE) {
        sendConnect(serverAddress);
        nextConnectTime = now + 1.0;
    }
    if (emergencyKeySource && emergencyKeySource()) quitReason = QUIT_EMERGENCY;
}

void Client::onRefused(const WString& text) {
    // One refusal ends the attempt: asking again would only be refused again.
    if (quitReason != QUIT_NONE) return;
    quitReason = QUIT_JOIN_REFUSED;
    refusalText = text;
}

bool Client::endSearch() {
    if (quitReason != QUIT_NONE || !isSearching() || !searchRefused()) return false;
    quitReason = QUIT_JOIN_REFUSED;
    refusalText = firstSearchRefusal();
    return true;
}

void Client::onConnect(Node*) { nextConnectTime += 999999.0; }

void Client::onDisconnect(Node* server) {
    // A game that refused the join of a search: the search asks the others again at once.
    if (server->bSearchRefused) {
        nextConnectTime = 0.0;
        return;
    }
    // A reason the game gave first stands: its end reached this side before the connection's.
    // This side ended it: the server's game could not be taken here. What the refused message
    // made before its refusal stays as it stood, and none of it runs.
    if (server->bRefusedMessage) bGameRefused = true;
    if (bStopping || quitReason != QUIT_NONE) return;
    if (server->bRefusedMessage) {
        quitReason = QUIT_GAME_REFUSED;
        return;
    }
    switch (server->disconnectReason) {
    case DISCONNECT_TICK_TOO_LARGE:
        quitReason = QUIT_TICK_TOO_LARGE;
        break;
    case DISCONNECT_GAME_OVER:
        quitReason = QUIT_GAMEOVER;
        break;
    default:
        quitReason = QUIT_DISCONNECTED;
        break;
    }
}

void Client::handleMessage(Packet* message) {
    // A client has one peer, its server; anything else has no say in its game. While it plays
    // a recording back, the recording is its server. After a message of it was refused, no
    // other is taken: the game no longer follows it.
    const bool fromServer =
        netPlayback ? message->peer == nullptr : !nodes.empty() && message->peer == nodes.front().get();
    if (!fromServer || bGameRefused || (message->peer && message->peer->bFailed)) {
        message->setError();
        return;
    }
    bReadingInitialState = bFirstMessage;
    initialStateOwed_.clear();
    initialStateRead_.clear();
    // The audit's sequence starts with the snapshot, as the server's did when it sent it.
    if (bFirstMessage && audit.bEnabled) {
        audit.restart();
        audit.bJoined = true;
    }
    NetRole::handleMessage(message);
    bReadingInitialState = false;
    // Every message after the snapshot is one network tick of the server's.
    if (!bFirstMessage && !message->hasError()) recordTickAudit();
    if (bFirstMessage && !message->hasError()) applyInitialState(message);
    if (message->hasError())
        QOV_LOG(u"Refused a message of the %s: the game is left.", WString(netPlayback ? u"recording" : u"server"));
    initialStateOwed_.clear();
    initialStateRead_.clear();
}

void Client::applyInitialState(Packet* message) {
    // Whole: every object named has its state. A state cut short names objects it never
    // describes, and what they would do with their constructors' values is nobody's game.
    std::vector<int32_t> owed = initialStateOwed_, read = initialStateRead_;
    std::sort(owed.begin(), owed.end());
    std::sort(read.begin(), read.end());
    if (owed != read || (!owed.empty() && !root)) {
        QOV_LOG(u"Refused the game's state received: %d objects named, %d of them described.",
                static_cast<int32_t>(owed.size()), static_cast<int32_t>(read.size()));
        message->setError();
        return;
    }
    // Read whole and in range: the second half of the set-up runs on all of it. What it
    // refuses (a precondition a value breaks) refuses the message as any value out of range does.
    const RPC::PeerInputScope peerInput;
    postReplicate2All();
    if (peerInput.refused()) {
        message->setError();
        return;
    }
    bFirstMessage = false;
}
