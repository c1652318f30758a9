#include "netgame/ContextNetManager.h"

#include <memory>

#include "audio/QovAudio.h"
#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/SharedRandom.h"
#include "base/Text.h"
#include "config/MemoryIniFile.h"
#include "core/Qov.h"
#include "global/Global.h"
#include "gui/MenuButton.h"
#include "graphics/QovGraphics.h"
#include "gui/MessageViewer.h"
#include "io/MD5.h"
#include "io/SetAsideFiles.h"
#include "language/TextIds.h"
#include "net/MasterMessage.h"
#include "net/NetConnection.h"
#include "net/NetRoot.h"
#include "net/QovNetwork.h"
#include "netgame/ClientListener.h"
#include "netgame/MasterInbox.h"
#include "netgame/ServerListener.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "scene/ProgressBar.h"
#include "screens/ContextMenuBackground.h"
#include "screens/ContextMessageBox.h"
#include "screens/IrisWipe.h"
#include "services/GameServices.h"
#include "services/SetAsideNotice.h"
#include "session/SoloSession.h"
#include "wire/Packet.h"

Context* (*ContextNetManager::highscoresMaker)() = nullptr;
Renderable* (*ContextNetManager::worldMapMaker)(const float location[3]) = nullptr;
uint16_t ContextNetManager::lanPort = 23016;
uint32_t ContextNetManager::lanBroadcastAddress = 0xFFFFFFFFu;
void (*ContextNetManager::afterRolesTick)(ContextNetManager& manager) = nullptr;

namespace {

constexpr uint32_t kLocalhost = 0x7F000001;

// "now" of the match-making: game time, the clock of every network time stamp.
double now() { return QovNetwork::currentTime(); }

// The settings record the game object publishes; a default one while there is none.
const GameConfigurationRecord& configuration() {
    if (const GameConfigurationRecord* record = gameServices().configuration()) return *record;
    static GameConfigurationRecord defaults = [] {
        GameConfigurationRecord record;
        record.setDefaults();
        return record;
    }();
    return defaults;
}

WString gameName() { return readUtf8Field(configuration().productTag, sizeof configuration().productTag); }
double gameVersion() {
    const GameConfigurationRecord& record = configuration();
    return MasterMessage::versionNumber(readUtf8Field(record.versionTag, sizeof record.versionTag));
}
WString playerName() {
    if (!theGlobal) return WString();
    const ProfileData& profile = theGlobal->profiles.getCurrentProfile();
    return readUtf8Field(profile.name, sizeof profile.name);
}

} // namespace

WString ContextNetManager::text(int32_t id) { return GameServices::text(id); }

NetAddress ContextNetManager::storedMasterServerAddress() {
    NetAddress address;
    static_assert(sizeof address == sizeof(GameConfigurationRecord::StoredSocketAddress));
    const GameConfigurationRecord::StoredSocketAddress& stored = configuration().masterServerAddress;
    address.port[0] = stored.port[0];
    address.port[1] = stored.port[1];
    for (int i = 0; i < 4; ++i) address.address[i] = stored.address[i];
    return address;
}

NetAddress ContextNetManager::masterServerAddress() {
    const NetAddress stored = storedMasterServerAddress();
    if (!qov || !qov->pConfig) return stored;
    MemoryIniFile& settings = *qov->pConfig;
    if (!settings.hasKey(Global::kMasterServerSection, Global::kMasterServerKey)) return stored;
    const WString value = settings.getString(Global::kMasterServerSection, Global::kMasterServerKey);
    if (value.empty()) return stored;
    NetAddress named;
    const bool resolved = value.find(u':') == WString::npos ? named.setBoth(Global::kMasterServerDefaultPort, value)
                                                            : named.setFromText(value);
    if (!resolved || named.hostPort() == 0) {
        QOV_LOG(u"WARNING: the master server '%s' does not resolve; using %s.", value, stored.toString());
        return stored;
    }
    return named;
}

ContextNetManager::ContextNetManager(int32_t gameType_, bool bFriendsGame_, bool bDoNotMatch_)
    : gameType(gameType_), bFriendsGame(bFriendsGame_), bDoNotMatch(bDoNotMatch_) {
    deleteOnPop = true;
    closeOnEscape = false;
    QOV_LOG(u"Starting net manager for gametype %d, bFriendsGame=%d, bDoNotMatch=%d", gameType, int32_t(bFriendsGame),
            int32_t(bDoNotMatch));
    const float x = float(cornerX), y = float(cornerY);
    messageViewer = new MessageViewer();
    addChild(messageViewer);
    messageViewer->position = V3(0.0f, y, 0.0f);

    cancelButton = new MenuButton(80.0f - x, -y, 0.0f, text(TXT_CANCEL), WString());
    addItem(cancelButton);
    tryAgainButton = new MenuButton(0.0f, -y, 0.0f, text(TXT_TRYAGAIN), WString());
    addItem(tryAgainButton);
    startAnywayButton = new MenuButton(0.0f, -y, 0.0f, text(TXT_STARTANYWAY), WString());
    addItem(startAnywayButton);
    cancelButton->setWidth(160);
    setButtonShown(tryAgainButton, false);
    setButtonShown(startAnywayButton, false);

    auto* bar = qov->pResourceManager->find<Texture>(true, u"percentageBar");
    progressBar = new ProgressBar(bar, 0, 1, false);
    progressBar->setPosition(0.0f, -y, 0.0f);
    progressBar->updateVisuals();
    progressBar->bHidden = true;
    addChild(progressBar);

    if (theGlobal) theGlobal->lastHighscoreIndex = -1;
    // A game's frames meet no draw set-up that the drawing warm-up has still to draw: on a first
    // start (the driver compiling from nothing, over the menus' frames) a quick player's game
    // waits here for the rest of it.
    if (drawingWarmingUp())
        rolesAwaitDrawing = true;
    else
        startRoles();
}

bool ContextNetManager::drawingWarmingUp() {
    return qov && qov->pQovGraphics && qov->pQovGraphics->drawingWarmingUp();
}

ContextNetManager::~ContextNetManager() { reset(); }

void ContextNetManager::setButtonShown(MenuButton* button, bool shown) {
    button->bHidden = !shown;
    button->bDisabled = !shown;
    // A click on a button that has just gone counts for nothing: a Start anyway clicked in
    // the frame in which a match arrived would otherwise start a second server.
    if (!shown) button->bClicked = false;
}

void ContextNetManager::startRoles() {
    reset();
    messageViewer->clear();
    switch (gameType) {
    case NetHost::GAME_LOCAL:
    case NetHost::GAME_LOCAL2:
        startLocalGame();
        if (client) gotoState(WAITING_FOR_LOCAL_CONNECT, 0.0);
        break;
    case NetHost::GAME_LAN:
        masterConnection = openConnection(NetAddress(0, 0));
        if (!masterConnection) break;
        peerAddress = NetAddress(lanBroadcastAddress, lanPort);
        gotoState(CREATE_LOCAL_CLIENT, 0.0);
        break;
    case NetHost::GAME_INTERNET:
        // Worked out once an attempt: a name costs a lookup, and every datagram is compared.
        masterServer = masterServerAddress();
        QOV_LOG(u"Master server: %s.", masterServer.toString());
        masterConnection = openConnection(NetAddress(0, int32_t(uint16_t(configuration().localPort))));
        if (!masterConnection) break;
        gotoState(REGISTERING, 0.0);
        break;
    case NetHost::GAME_PLAYBACK: {
        // The recorded game, its messages taken from the file: the connection is never used.
        NetConnection* connection = openConnection(NetAddress(0, 0));
        if (!connection) break;
        client = newClient();
        client->connection = connection;
        client->bOwnsConnection = true;
        // A missing, foreign or damaged recording ends the playback at the client's first
        // network tick, and the screen stops with "Playback finished." as at the end of one.
        client->startPlayback(getCrashRecordingPath());
        gotoState(PLAY, 0.0);
        break;
    }
    default:
        break;
    }
}

ServerListener* ContextNetManager::newServer(int32_t maxPlayers) {
    auto* made = new ServerListener(gameType, maxPlayers, this, gameName(), gameVersion(), playerName());
    // The host's own player is in his game from its start: another program of his profile is
    // told so rather than taking his place.
    if (theGlobal && (gameType == NetHost::GAME_LAN || gameType == NetHost::GAME_INTERNET))
        made->setOwnPlayer(playerSecretOf(theGlobal->profiles.getCurrentProfile().playerKey(), false));
    return made;
}

ClientListener* ContextNetManager::newClient(bool secondLocalPlayer) {
    auto* made = new ClientListener(gameType, this, gameName(), gameVersion(), playerName());
    // Only a network game's server may see a player leave and come back: the key file is made
    // for the first of them.
    if (theGlobal && (gameType == NetHost::GAME_LAN || gameType == NetHost::GAME_INTERNET)) {
        const ProfileData& profile = theGlobal->profiles.getCurrentProfile();
        made->playerSecret = playerSecretOf(profile.playerKey(), secondLocalPlayer);
        // A damaged key set aside is told in the session's own notices, beside the join's, rather
        // than in a box that the join would wait behind.
        const WString keyFile = profile.getPlayerKeyFile();
        for (const SetAsideFile& file : SetAsideFiles::take([&](const SetAsideFile& f) { return f.path == keyFile; }))
            made->showNotice(setAsideNotice(file));
    }
    return made;
}

PlayerSecret ContextNetManager::playerSecretOf(const ProfileData::PlayerKey& key, bool secondLocalPlayer) {
    return md5Digest(secondLocalPlayer ? 2u : 1u, key.data(), int32_t(key.size()));
}

void ContextNetManager::recordIfAsked() {
    const QovNetwork* network = QovNetwork::instance();
    if (network && network->bRecordGames) client->recordingPath = getCrashRecordingPath();
}

NetConnection* ContextNetManager::openConnection(const NetAddress& local, bool hostsGame) {
    WString failure;
    int32_t error = 0;
    NetConnection* connection = NetConnection::open(local, failure, &error);
    if (!connection) {
        const bool hostedHere = hostsGame && error == NetConnection::kAddressInUse;
        messageViewer->addMessage(hostedHere ? text(TXT_NETMANAGERHOSTEDHERE) : failure);
        gotoState(STOP, 0.0);
    }
    return connection;
}

void ContextNetManager::startLocalGame() {
    SoloSession::Options options;
    options.gameType = gameType;
    // The player's own window and the engine's frames.
    options.screenWidth = options.screenHeight = 0;
    options.frameTime = 0.0;
    options.gameName = gameName();
    options.gameVersion = gameVersion();
    options.playerName = playerName();
    SoloSession::RoleMakers roles;
    roles.server = [this](int32_t maxPlayers, std::function<NetRoot*()> makeRoot) -> Server* {
        server = newServer(maxPlayers);
        server->makeRoot = std::move(makeRoot);
        return server;
    };
    roles.client = [this](bool secondLocalPlayer) -> Client* {
        ClientListener* made = newClient(secondLocalPlayer);
        if (secondLocalPlayer) {
            secondClient = made;
        } else {
            client = made;
            recordIfAsked();
        }
        return made;
    };
    const auto rootMaker = [](const SoloSession::Options&) -> NetRoot* {
        return ServerListener::rootMaker ? ServerListener::rootMaker() : new NetRoot();
    };
    session = std::make_unique<SoloSession>(options, rootMaker, std::move(roles));
    WString failure;
    if (!session->start(failure)) {
        session.reset();
        server = nullptr;
        client = secondClient = nullptr;
        messageViewer->addMessage(failure);
        gotoState(STOP, 0.0);
    }
}

void ContextNetManager::reset() {
    QOV_LOG(u"Resetting...");
    delete worldMap;
    worldMap = nullptr;
    if (session) {
        session.reset();
        server = nullptr;
        client = secondClient = nullptr;
    }
    delete client;
    client = nullptr;
    delete secondClient;
    secondClient = nullptr;
    delete server;
    server = nullptr;
    bHostHere = false;
    if (gameType == NetHost::GAME_INTERNET && masterConnection) sendUnregister();
    delete masterConnection;
    masterConnection = nullptr;
    registrationId = nextSharedId();
    // No game is shown any more. What closed the screen stack's wipe over it (the fade-out of a
    // lost game, a story scene) is gone and would never open it again, and no new screen comes
    // after a network game or a playback: the menu is shown through the open wipe.
    if (IrisWipe::screenStackWipe) IrisWipe::screenStackWipe->target = 0.0f;
    QOV_LOG(u"Reset OK.");
}

void ContextNetManager::sendHeartbeat(bool bReplyRequested, bool bHosting) {
    if (bHosting) {
        QOV_ASSERT_TEXT(!bReplyRequested, u"!bReplyRequested");
        QOV_ASSERT_TEXT(server != nullptr, u"server!=NULL");
    }
    if (masterConnection) {
        const GameConfigurationRecord& record = configuration();
        MasterMessage message;
        message.type = MasterMessage::HEARTBEAT;
        message.registrationId = registrationId;
        message.bHosting = bHosting;
        message.bReplyRequested = bReplyRequested;
        message.bDoNotMatch = bDoNotMatch;
        message.bFriendsGame = bFriendsGame;
        message.language = MasterMessage::languageByte(qov ? qov->defaultLanguage : 0);
        message.productTag = gameName();
        message.version = gameVersion();
        // The record's map position, matchmaking value and text are what the master server
        // knows as the location, the master-server value and the master-server text.
        for (int i = 0; i < 3; ++i) message.location[i] = record.mapPosition[i];
        message.masterServerValue = record.matchmakingValue;
        message.players = bHosting ? server->countNodes() : 0;
        message.maxPlayers = record.maxPlayers;
        message.masterServerText = readUtf8Field(record.matchmakingText, sizeof record.matchmakingText);
        Packet out(Packet::FLAG_COMMANDS, Packet::DEFAULT_CAPACITY);
        message.write(out);
        masterConnection->sendRaw(out, masterServer);
    }
    nextHeartbeatTime = now() + heartbeatInterval;
    if (bReplyRequested) countdown = countdownTotal = kRegistrationWait;
}

void ContextNetManager::sendUnregister() {
    if (!masterConnection) return;
    MasterMessage message;
    message.type = MasterMessage::UNREGISTER;
    Packet out(Packet::FLAG_COMMANDS, Packet::DEFAULT_CAPACITY);
    message.write(out);
    masterConnection->sendRaw(out, masterServer);
}

void ContextNetManager::sendProbe(const NetAddress& peer) {
    if (!masterConnection) return;
    Packet out(Packet::FLAG_COMMANDS, Packet::DEFAULT_CAPACITY);
    MasterMessage::writeProbe(out);
    masterConnection->sendRaw(out, peer);
    QOV_LOG(u"Sent probe to %s.", peer.toString());
}

int32_t ContextNetManager::readMessageType(Packet* packet) { return MasterMessage::readMessageType(*packet); }

bool ContextNetManager::divertMasterDatagram(ContextNetManager* manager, Packet* datagram) {
    if (!MasterMessage::isFromMaster(*datagram, manager ? manager->masterServer : storedMasterServerAddress()))
        return false;
    if (manager) manager->onInGameMasterServerPacket(datagram);
    return true;
}

void ContextNetManager::onInGameMasterServerPacket(Packet* packet) {
    QOV_LOG(u"Got in-game packet (t=%.3lf).", now());
    const MasterInbox::Reply reply = MasterInbox::readInGame(*packet);
    if (reply.kind != MasterInbox::MATCH) return;
    if (!reply.bHostHere) {
        QOV_LOG(u"Duplicate packet?");
        return;
    }
    sendProbe(reply.peer);
    nextHeartbeatTime = now() + 5.0;
}

void ContextNetManager::reportRoleFailure(bool fromServer, const WString& failure) {
    messageViewer->addMessage(formatString(u"%s failure: %s", WString(fromServer ? u"SERVER" : u"CLIENT"), failure));
}

void ContextNetManager::startAnyway() {
    // Once only: a second server would read the same endpoint as the first.
    if (server || !masterConnection) {
        QOV_LOG(u"Already hosting.");
        return;
    }
    bHostHere = true;
    server = newServer(configuration().maxPlayers);
    server->connection = masterConnection;
    server->start();
    gotoState(CREATE_LOCAL_CLIENT, 0.0);
}

void ContextNetManager::onStateChange() {
    QOV_LOG(u"State=%d", state);
    countdown = countdownTotal = 0.0;
    attempts = 0;
    setButtonShown(tryAgainButton, false);
    setButtonShown(startAnywayButton, false);

    switch (state) {
    case REGISTERING:
        messageViewer->addMessage(text(TXT_NETMANAGERREGISTERING));
        sendHeartbeat(true, false);
        break;
    case WAITING_FOR_MATCH:
        messageViewer->addMessage(text(TXT_NETMANAGERWAITINGFORMATCH));
        countdown = countdownTotal = kMatchWait;
        break;
    case WAITING_FOR_REMOTE:
        if (gameType == NetHost::GAME_LAN)
            setButtonShown(tryAgainButton, true);
        else
            countdown = countdownTotal = kRemoteClientWait;
        messageViewer->addMessage(text(TXT_NETMANAGERWAITINGFORREMOTE));
        break;
    case REMOTE_HOST_DELAY:
        countdown = countdownTotal = kRemoteHostDelay;
        break;
    case CREATE_LOCAL_CLIENT: {
        messageViewer->addMessage(text(TXT_NETMANAGERCREATELOCAL));
        NetConnection* own = masterConnection;
        if (bHostHere) {
            own = openConnection(NetAddress(0, 0));
            if (!own) return; // stopped
        }
        client = newClient();
        recordIfAsked();
        client->connection = own;
        if (bHostHere) {
            client->bOwnsConnection = true;
            // The server knows its own player's client by the address it asks from.
            server->ownClientAddress = NetAddress(kLocalhost, own->address.hostPort());
            client->start(NetAddress(kLocalhost, server->connection->address.hostPort()));
        } else {
            client->start(peerAddress);
        }
        gotoState(WAITING_FOR_LOCAL_CONNECT, 0.0);
        break;
    }
    case WAITING_FOR_LOCAL_CONNECT:
        countdown = countdownTotal = kLocalConnectWait;
        bJoinWaitExtended = false;
        messageViewer->addMessage(text(TXT_NETMANAGERWAITLOCALCONNECT));
        break;
    case PLAY:
        messageViewer->addMessage(text(TXT_NETMANAGERPLAY));
        break;
    case STOP: {
        messageViewer->addMessage(text(TXT_STOP));
        setButtonShown(tryAgainButton, true);
        const int32_t quitReason = client ? client->quitReason : 0;
        if (gameType == NetHost::GAME_LOCAL && quitReason == NetRole::QUIT_GAMEOVER && highscoresMaker)
            gameServices().pushScreen(highscoresMaker());
        if (gameType == NetHost::GAME_LOCAL || gameType == NetHost::GAME_LOCAL2) {
            // A game on this machine closes its screen with its end; one that its own server
            // ended, or whose state its client could not take, tells the player why first, over
            // the menu it goes back to.
            if (quitReason == NetRole::QUIT_TICK_TOO_LARGE || quitReason == NetRole::QUIT_GAME_REFUSED) {
                auto* box = new ContextMessageBox();
                box->message = client->getQuitReasonText();
                box->build();
                gameServices().pushScreen(box);
            }
            closing = true;
        }
        reset();
        break;
    }
    default:
        break;
    }
}

void ContextNetManager::tickSearching() {
    switch (state) {
    case REGISTERING:
        messageViewer->addMessage(formatString(text(TXT_NETMANAGERATTEMPTNORESPONSE), attempts + 1));
        ++attempts;
        if (attempts >= kMaxRegistrationAttempts) {
            messageViewer->addMessage(text(TXT_NETMANAGERRUNWIZARD));
            gotoState(STOP, 0.0);
        } else {
            sendHeartbeat(true, false);
        }
        return;
    case WAITING_FOR_MATCH:
        messageViewer->addMessage(text(TXT_NETMANAGERNOGAMES1));
        messageViewer->addMessage(text(TXT_NETMANAGERNOGAMES2));
        messageViewer->addMessage(text(TXT_NETMANAGERNOGAMES3));
        setButtonShown(startAnywayButton, true);
        return;
    case REMOTE_HOST_DELAY:
        gotoState(CREATE_LOCAL_CLIENT, 0.0);
        return;
    case WAITING_FOR_LOCAL_CONNECT:
        if (gameType == NetHost::GAME_LAN && !bHostHere) {
            // A game has taken the player and is still sending its game: the wait goes on for it,
            // once (a game that takes a player and never sends its game holds him no longer).
            if (client->countNodes() > 0 && !bJoinWaitExtended) {
                bJoinWaitExtended = true;
                countdown = countdownTotal = kLocalConnectWait;
                return;
            }
            // The search met games but none took the player: the first refusal is what he
            // reads, once, and no game is hosted after it.
            if (client->endSearch()) {
                messageViewer->addMessage(client->getQuitReasonText());
                break;
            }
            messageViewer->addMessage(text(TXT_NETMANAGERCREATESERVER));
            delete client;
            client = nullptr;
            bHostHere = true;
            delete masterConnection;
            masterConnection = nullptr;
            masterConnection = openConnection(NetAddress(0, lanPort), true);
            if (!masterConnection) return; // stopped
            server = newServer(4);
            server->connection = masterConnection;
            server->start();
            gotoState(WAITING_FOR_REMOTE, 0.0);
            return;
        }
        break;
    default:
        break;
    }
    gotoState(STOP, 0.0);
}

void ContextNetManager::readMasterDatagram() {
    if (!masterConnection) return;
    std::unique_ptr<Packet> owned;
    Packet* datagram = masterConnection->receive(owned);
    if (!datagram) return;
    // Everything needed is copied out: a state change below may close the connection that
    // owns the datagram.
    const MasterInbox::Reply reply = MasterInbox::readWhileSearching(*datagram, masterServer, state);
    switch (reply.kind) {
    case MasterInbox::MASTER_ERROR:
        messageViewer->addMessage(formatString(text(TXT_NETMANAGERRECEIVEDERROR), reply.errorText));
        gotoState(STOP, 0.0);
        break;
    case MasterInbox::REGISTERED:
        messageViewer->addMessage(text(TXT_NETMANAGERREGISTRATIONOK));
        heartbeatInterval = reply.heartbeatInterval;
        nextHeartbeatTime = now() + heartbeatInterval;
        if (bDoNotMatch)
            startAnyway();
        else
            gotoState(WAITING_FOR_MATCH, 0.0);
        break;
    case MasterInbox::MATCH:
        bHostHere = reply.bHostHere;
        peerAddress = reply.peer;
        messageViewer->addMessage(formatString(text(TXT_NETMANAGERMATCHEDWITH), peerAddress.toString()));
        delete worldMap;
        worldMap = worldMapMaker ? worldMapMaker(reply.location) : nullptr;
        if (worldMap) addChild(worldMap);
        sendProbe(peerAddress);
        if (bHostHere) {
            messageViewer->addMessage(text(TXT_NETMANAGERLOCALHOST));
            QOV_ASSERT_TEXT(server == nullptr, u"server==NULL");
            server = newServer(configuration().maxPlayers);
            server->connection = masterConnection;
            server->start();
            gotoState(WAITING_FOR_REMOTE, 0.0);
        } else {
            messageViewer->addMessage(text(TXT_NETMANAGERREMOTEHOST));
            gotoState(REMOTE_HOST_DELAY, 0.0);
        }
        break;
    default:
        break;
    }
}

void ContextNetManager::tickContents(double time_, double dt_) {
    if (rolesAwaitDrawing && !drawingWarmingUp()) {
        rolesAwaitDrawing = false;
        startRoles();
    }
    // A game on this machine: server and clients in one frame of the session.
    if (session)
        session->frame(dt_);
    else if (server)
        server->tick(time_, dt_);

    showMousePointer = state != PLAY;
    bKeyboardNavigation = state != PLAY;
    if (state == PLAY) {
        underlay = nullptr;
    } else {
        underlay = theGlobal ? theGlobal->backgroundContext : nullptr;
        ContextMenu::tickContents(time_, dt_);
    }

    if (!session) {
        if (client) client->tick(time_, dt_);
        if (secondClient) secondClient->tick(time_, dt_);
    }

    if (afterRolesTick) afterRolesTick(*this);

    if (countdown <= 0.0) {
        progressBar->bHidden = true;
    } else {
        progressBar->bHidden = false;
        countdown -= dt_;
        progressBar->setProgress(float(countdown / countdownTotal));
        if (countdown <= 0.0) tickSearching();
    }

    switch (state) {
    case REGISTERING:
        readMasterDatagram();
        break;
    case WAITING_FOR_MATCH:
        readMasterDatagram();
        if (now() > nextHeartbeatTime) sendHeartbeat(false, false);
        break;
    case WAITING_FOR_REMOTE:
        if (server && server->countNodes() > 0) gotoState(CREATE_LOCAL_CLIENT, 0.0);
        break;
    case WAITING_FOR_LOCAL_CONNECT:
        QOV_ASSERT_TEXT(client != nullptr, u"client!=NULL");
        // A server that refuses the join (full, of another version, the player in its game
        // already) is told once in its words, and the search ends there.
        if (client->quitReason != NetRole::QUIT_NONE) {
            messageViewer->addMessage(client->getQuitReasonText());
            gotoState(STOP, 0.0);
            return;
        }
        // In once the server has sent the game: until then the join may still be refused.
        if (client->countNodes() > 0 && client->nodes.front()->sequenceIn > 0) gotoState(PLAY, 0.0);
        break;
    case PLAY:
        if (server && now() > nextHeartbeatTime && gameType == NetHost::GAME_INTERNET && !server->isFull())
            sendHeartbeat(false, true);
        if (client && client->quitReason != NetRole::QUIT_NONE) {
            messageViewer->addMessage(client->getQuitReasonText());
            gotoState(STOP, 0.0);
            return;
        }
        break;
    default:
        break;
    }

    if (!client || (client->gameType != NetHost::GAME_PLAYBACK && client->countNodes() == 0)) {
        if (cancelButton->takeClicked()) closing = true;
        if (tryAgainButton->takeClicked()) startRoles();
        if (startAnywayButton->takeClicked()) startAnyway();
    }
}

void ContextNetManager::renderContents() {
    if (server) server->render();
    if (closing) return;
    if (client && (client->gameType == NetHost::GAME_PLAYBACK || client->countNodes() > 0)) {
        client->render();
        if (secondClient) secondClient->render();
    } else {
        ContextMenu::renderContents();
    }
}

void ContextNetManager::onActivate(bool first) {
    ContextMenu::onActivate(first);
    QovAudio* audio = QovAudio::installed();
    if (first && audio && audio->pCurrentMusic) {
        audio->pCurrentMusic->setVolume(0.0f, 1.0);
        audio->pCurrentMusic = nullptr;
    }
    // A network game goes on while the window is in the background: the others play on.
    if (qov) qov->bTickWhilePaused = gameType == NetHost::GAME_LAN || gameType == NetHost::GAME_INTERNET;
}

void ContextNetManager::onDeactivate(bool popped) {
    ContextMenu::onDeactivate(popped);
    if (!popped) return;
    QovAudio* audio = QovAudio::installed();
    auto* music = qov->pResourceManager->find<SoundStream>(true, u"musicMenu");
    if (audio) audio->playMusic(music);
}
