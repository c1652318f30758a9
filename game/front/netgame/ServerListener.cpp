#include "netgame/ServerListener.h"

#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "net/NetRoot.h"
#include "net/QovNetwork.h"
#include "netgame/ContextNetManager.h"
#include "plat/KeyCodes.h"
#include "services/GameServices.h"

NetRoot* (*ServerListener::rootMaker)() = nullptr;
void (*ServerListener::systemMessage)(NetRoot* root, bool beep, const WString& text) = nullptr;
void (*ServerListener::beforeTick)(Server* server) = nullptr;

double ServerListener::tickIntervalFor(int32_t gameType) {
    return gameType == GAME_LOCAL || gameType == GAME_LOCAL2 ? 0.001 : 0.05;
}

ServerListener::ServerListener(int32_t gameType, int32_t maxPlayers, ContextNetManager* manager_,
                               const WString& gameName, double gameVersion, const WString& playerName)
    : Server(gameType, maxPlayers, gameName, gameVersion, playerName, tickIntervalFor(gameType)), manager(manager_),
      statisticsFont(GameServices::findFont(u"fontTiny")) {}

ServerListener::~ServerListener() = default;

void ServerListener::render() {
    if (!qov || qov->debugLocked || !qov->pQovInput || !qov->pQovInput->isKeyDown(plat::DIK_F3)) return;
    Server::render();
    if (root && qov->pQovGraphics)
        renderStatistics(-0.5f * float(qov->pQovGraphics->screenWidth), 0.5f * float(qov->pQovGraphics->screenHeight),
                         0.0f, statisticsFont);
}

void ServerListener::onConnect(Node* peer) {
    Server::onConnect(peer);
    if (manager) manager->nextHeartbeatTime = QovNetwork::currentTime() + 1.0;
}

void ServerListener::onDisconnect(Node* peer) {
    Server::onDisconnect(peer);
    if (!manager || gameType != GAME_INTERNET || bStopping) return;
    manager->nextHeartbeatTime = QovNetwork::currentTime() + 1.0;
    if (root && systemMessage) systemMessage(root, false, GameServices::text(TXT_INVITINGPLAYERS));
}

void ServerListener::onRefused(const WString& text) {
    if (manager) manager->reportRoleFailure(true, text);
}

void ServerListener::dispatchInPacket(Packet* datagram) {
    if (!ContextNetManager::divertMasterDatagram(manager, datagram)) Server::dispatchInPacket(datagram);
}

void ServerListener::tick(double time, double dt) {
    if (beforeTick) beforeTick(this);
    Server::tick(time, dt);
}

NetRoot* ServerListener::createRootObject() {
    if (makeRoot) return makeRoot();
    return rootMaker ? rootMaker() : new NetRoot();
}
