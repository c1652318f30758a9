#include "netgame/ClientListener.h"

#include "base/Format.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "gui/MessageViewer.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "net/Node.h"
#include "netgame/ContextNetManager.h"
#include "netgame/ServerListener.h"
#include "plat/KeyCodes.h"
#include "screen/Context.h"
#include "services/GameServices.h"

ClientListener::ClientListener(int32_t gameType, ContextNetManager* manager_, const WString& gameName,
                               double gameVersion, const WString& playerName)
    : Client(gameType, gameName, gameVersion, playerName, ServerListener::tickIntervalFor(gameType)),
      statisticsFont(GameServices::findFont(u"fontTiny")), manager(manager_) {
    const float width = qov && qov->pQovGraphics ? float(qov->pQovGraphics->screenWidth) : 800.0f;
    const float height = qov && qov->pQovGraphics ? float(qov->pQovGraphics->screenHeight) : 480.0f;
    statisticsPosition = V3(0.0f, 0.5f * height, 0.0f);
    overlay = new Context();
    messageViewer = MessageViewer::newInGameList(width, height);
    // Connection notices matter in network games only: in a game on this machine they would
    // only tell the player about the game's own plumbing.
    messageViewer->bHidden = gameType == GAME_LOCAL || gameType == GAME_LOCAL2;
    overlay->addChild(messageViewer);
}

ClientListener::~ClientListener() {
    delete overlay;
    overlay = nullptr;
    messageViewer = nullptr;
}

void ClientListener::tick(double time, double dt) {
    Client::tick(time, dt);
    overlay->managedTick(time, dt);
}

void ClientListener::render() {
    if (qov && !qov->debugLocked && qov->pQovInput && qov->pQovInput->isKeyDown(plat::DIK_F2)) return;
    Client::render();
    if (bSecondLocalClient) return;
    if (root) renderStatistics(statisticsPosition.x, statisticsPosition.y, statisticsPosition.z, statisticsFont);
    overlay->managedRender();
}

void ClientListener::onConnect(Node* peer) {
    Client::onConnect(peer);
    if (!recordingPath.empty()) startRecording(recordingPath);
    // The host's own client connects to the server of this program: nothing to tell its player.
    if (manager && manager->server) return;
    messageViewer->addMessage(formatString(GameServices::text(TXT_CONNECTEDTO), peer->address.toString()));
}

bool ClientListener::showNotice(const WString& text) {
    messageViewer->addMessage(text);
    return true;
}

void ClientListener::onDisconnect(Node* peer) {
    Client::onDisconnect(peer);
    // A server that refused the join was never joined: its refusal is what the player reads,
    // or, for a search that goes on, nothing.
    if (!bStopping && quitReason != QUIT_JOIN_REFUSED && !peer->bSearchRefused)
        messageViewer->addMessage(formatString(GameServices::text(TXT_DISCONNECTEDFROM), peer->address.toString()));
}

void ClientListener::dispatchInPacket(Packet* datagram) {
    if (!ContextNetManager::divertMasterDatagram(manager, datagram)) Client::dispatchInPacket(datagram);
}
