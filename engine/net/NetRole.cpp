// The network role: object registry, command stream, network tick, and the checks on every
// command a peer sends.
#include "net/NetRole.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/SharedRandom.h"
#include "camera/CameraDisplay.h"
#include "font/FontQuad.h"
#include "net/NetConnection.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "net/NetRoot.h"
#include "net/NetTexts.h"
#include "net/RoleRunningScope.h"
#include "object/RPC.h"
#include "object/ReferenceLink.h"
#include "render/Renderable.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(NetRole, NetHost, nullptr)

namespace {

NetRole::FrameStepSource frameStepSource = nullptr;
NetRole::DrawCounterSource drawCounterSource = nullptr;

// The last role found behind the running role, so that stubs do not cast on every call.
RunningRole* cachedRunning = nullptr;
NetRole* cachedRole = nullptr;

// Shared draws are allowed only inside calls that run on every side; each one is counted
// for the lockstep audit.
bool sharedDrawAllowed() {
    NetRole* role = NetRole::running();
    if (!role || !(role->bExecutesOnServer && role->bExecutesOnClient)) return false;
    role->audit.countDraw();
    return true;
}

void readDrawCounters(int32_t (&counters)[NetRole::kDrawCounters]) {
    if (drawCounterSource)
        drawCounterSource(counters);
    else
        std::fill(std::begin(counters), std::end(counters), 0);
}

} // namespace

NetRole::NetRole(int32_t gameType, bool isServer, const WString& gameName, double gameVersion,
                 const WString& playerName, double tickInterval)
    : NetHost(gameType, isServer, gameName, gameVersion, playerName), commands(Packet::FLAG_COMMANDS, -1),
      tickInterval(tickInterval), rpcCountCurrent(RPCCOUNT, 0), rpcCountLast(RPCCOUNT, 0) {
    // A zero, negative or NaN interval would make the network tick loop for ever.
    QOV_ASSERT(tickInterval > 0.0);
    RuntimeClassManager* classes = RuntimeClassManager::getInstance();
    classes->buildClassArray();
    QOV_ASSERT_TEXT(classes->classArray.size() < size_t(RPCCOUNT),
                    u"RuntimeClassManager::getInstance()->classArray.size()<RPCCOUNT");
    nextObjectUID = 2 + static_cast<int32_t>((nextSharedRandom() >> 16) & 0xFF);
    NetRandom::setSharedDrawCheck(&sharedDrawAllowed);
    setCallStream(&commands, rpcCountCurrent.data(), RPCCOUNT);
}

NetRole::~NetRole() {
    bStopping = true;
    disconnectAll();
    // Nothing is registered any more, so the tree may be deleted object by object.
    std::vector<QovBase*> loose;
    for (auto& [uid, object] : objectMap) {
        object->objectUID = -1;
        if (!object->parent && object != static_cast<QovBase*>(root)) loose.push_back(object);
    }
    objectMap.clear();
    setDirectTable(nullptr, 0);
    root = nullptr;
    if (RunningRole::running() == this) RunningRole::setRunning(nullptr);
    if (ObjectResolver::running() == this) ObjectResolver::setRunning(nullptr);
    if (cachedRole == this) {
        cachedRole = nullptr;
        cachedRunning = nullptr;
    }
    // A loose object may own other loose ones (a parking group's container holds groups whose
    // own containers are loose too), so each is deleted only while it is still there.
    std::vector<std::unique_ptr<ReferenceLink>> looseLinks;
    looseLinks.reserve(loose.size());
    for (QovBase* object : loose) {
        looseLinks.push_back(std::make_unique<ReferenceLink>());
        looseLinks.back()->setTarget(object);
    }
    for (std::unique_ptr<ReferenceLink>& link : looseLinks) {
        QovBase* object = link->getTarget();
        if (!object) continue;
        link->setTarget(nullptr);
        delete object;
    }
    deleteChildren();
}

NetRole* NetRole::running() {
    RunningRole* r = RunningRole::running();
    if (r != cachedRunning) {
        cachedRunning = r;
        cachedRole = dynamic_cast<NetRole*>(r);
    }
    return cachedRole;
}

void NetRole::refreshRunning() {
    cachedRunning = RunningRole::running();
    cachedRole = dynamic_cast<NetRole*>(cachedRunning);
}

void NetRole::setFrameStepSource(FrameStepSource source) { frameStepSource = source; }
void NetRole::setDrawCounterSource(DrawCounterSource source) { drawCounterSource = source; }

// ---------------------------------------------------------------------------------------
// Registry

void NetRole::registerObject(QovBase* o, int32_t uid) {
    QOV_ASSERT(!o->isValidUID());
    // A second root is named as such, before its UID is found taken.
    if (uid == 1) QOV_ASSERT_TEXT(root == nullptr, u"root==NULL");
    if (uid > 0) {
        QOV_ASSERT(objectMap.count(uid) == 0);
        o->objectUID = uid;
    } else {
        QOV_ASSERT(nextObjectUID < INT32_MAX);
        o->objectUID = nextObjectUID++;
    }
    ++registrations_;
    if (objectMap.insert(o->objectUID, o, o->getRuntimeClass()))
        setDirectTable(objectMap.directEntries(), objectMap.directCount());
    audit.recordCreation(o->objectUID, o->getRuntimeClass());
    if (isServer && !bExecutesOnClient) sendCreateObject(o);
    if (uid == 1) {
        QOV_ASSERT(o->isKindOf(&NetRoot::classRecord));
        root = static_cast<NetRoot*>(o);
        if (o->parent) o->parent->removeChild(o);
        BasicLink::addChild(o);
    }
}

void NetRole::unregisterObject(QovBase* o) {
    if (!o) return;
    QOV_ASSERT(o->isValidUID());
    objectMap.erase(o->objectUID);
    if (o == static_cast<QovBase*>(root)) root = nullptr;
    o->objectUID = -1;
}

void NetRole::unregisterTree(QovBase* object) {
    for (BasicLink* c = object->firstChild; c; c = c->next) unregisterTree(static_cast<QovBase*>(c));
    if (object->isValidUID()) unregisterObject(object);
}

QovBase* NetRole::findObject(int32_t objectUID) {
    return objectMap.lookup(objectUID);
}

void NetRole::netDelete(QovBase* object) {
    if (root && object != static_cast<QovBase*>(root)) {
        root->netDelete(object);
        return;
    }
    // The root itself, or no root: only this side knows of it.
    unregisterTree(object);
    delete object;
}

// ---------------------------------------------------------------------------------------
// Writing commands

void NetRole::countCommand(uint8_t command) {
    if (connection) ++connection->getStatsBucket().commandCounters[command];
}

void NetRole::sendCreateObject(QovBase* object) {
    uint8_t code = SPAWNOBJ;
    commands.doBits(code, 2);
    const RuntimeClass* cls = object->getRuntimeClass();
    commands.doClassID(cls);
    uint32_t uid = static_cast<uint32_t>(object->objectUID);
    commands.doUInt(uid);
    countCommand(SPAWNOBJ);
}

void NetRole::countWrittenCalls() {
    if (callsWritten_ && connection) connection->getStatsBucket().commandCounters[CALL] += callsWritten_;
    callsWritten_ = 0;
}

void NetRole::sendAllObjects(Packet* packet) {
    Packet* out = packet ? packet : &commands;
    const std::vector<int32_t> uids = sortedUids();
    for (int32_t uid : uids) {
        uint8_t code = SPAWNNAMED;
        out->doBits(code, 2);
        const RuntimeClass* cls = objectMap[uid]->getRuntimeClass();
        out->doClassID(cls);
        uint32_t value = static_cast<uint32_t>(uid);
        out->doUInt(value);
        countCommand(SPAWNNAMED);
    }
    for (int32_t uid : uids) {
        uint8_t code = COPYOBJ;
        out->doBits(code, 2);
        uint32_t value = static_cast<uint32_t>(uid);
        out->doUInt(value);
        objectMap[uid]->netSerializeState(out);
        countCommand(COPYOBJ);
    }
}

void NetRole::recordTickAudit() {
    if (audit.bEnabled && audit.bJoined && root) root->recordTickAudit(audit);
}

void NetRole::restartAuditWithSnapshot() {
    audit.restart();
    audit.bJoined = true;
    for (int32_t uid : sortedUids()) audit.recordCreation(uid, objectMap[uid]->getRuntimeClass());
}

std::vector<int32_t> NetRole::sortedUids() const {
    std::vector<int32_t> uids;
    uids.reserve(objectMap.size());
    for (const auto& entry : objectMap) uids.push_back(entry.first);
    std::sort(uids.begin(), uids.end());
    return uids;
}

int32_t NetRole::getScreenWidth() const {
    return screenWidth > 0 ? screenWidth : CameraDisplay::current().screenWidth;
}

int32_t NetRole::getScreenHeight() const {
    return screenHeight > 0 ? screenHeight : CameraDisplay::current().screenHeight;
}

void NetRole::postReplicate2All() {
    for (int32_t uid : sortedUids())
        if (QovBase* object = findObject(uid)) object->netPostReplicate2();
}

void NetRole::flushCommands() {
    countWrittenCalls();
    const uint64_t created = registrations_ - registrationsAtFlush_;
    registrationsAtFlush_ = registrations_;
    // The clients that had the game: a peer that is joining (its join flushes what was written
    // before it) gets the game from its own initial state, and is still being joined here.
    std::vector<Node*> joined;
    for (const auto& node : nodes)
        if (node->bAnswered) joined.push_back(node.get());
    if (isServer && created > kMaxCreationsPerMessage && !joined.empty()) {
        // Every client would refuse this message and cannot follow the game without it: they
        // are told that the game has ended for them now, instead of each waiting for it.
        QOV_LOG(u"This game made %d objects in one network tick, more than a client takes (%d); disconnecting "
                u"every client.",
                static_cast<int32_t>(std::min<uint64_t>(created, INT32_MAX)),
                static_cast<int32_t>(kMaxCreationsPerMessage));
        for (Node* node : joined) removeNode(node, true, DISCONNECT_TICK_TOO_LARGE);
    } else {
        sendToAll(commands);
    }
    if (isServer) recordTickAudit();
    commands.resetToWrite();
}

// ---------------------------------------------------------------------------------------
// Reading commands

void NetRole::handleMessage(Packet* message) {
    if (netRecorder && !netPlayback) netRecorder->record(*message);
    // A number from a peer that is not finite refuses its message like any value outside the
    // format: nothing the objects compute with may become not a number or infinite by it.
    message->bFiniteNumbersOnly = true;
    const uint64_t registrationsBefore = registrations_;
    while (!message->hasError() && message->getPosition() < message->getLength()) {
        uint8_t code = 0;
        message->doBits(code, 2);
        if (message->hasError()) return;
        // What the peer's command runs is outside input: a precondition it breaks refuses it.
        const RPC::PeerInputScope peerInput;
        if (!processCommand(message, code & 3) || peerInput.refused()) {
            message->setError();
            return;
        }
        const uint64_t created = registrations_ - registrationsBefore;
        if (objectMap.size() > kMaxObjects || created > kMaxCreationsPerMessage) {
            QOV_LOG(u"A message from the %s made this game create %d objects and hold %d, more than any game does "
                    u"(%d and %d at most); %s.",
                    WString(isServer ? u"client" : u"server"), static_cast<int32_t>(created),
                    static_cast<int32_t>(objectMap.size()), static_cast<int32_t>(kMaxCreationsPerMessage),
                    static_cast<int32_t>(kMaxObjects),
                    WString(isServer ? u"disconnecting the client" : u"leaving the game"));
            message->setError();
            return;
        }
    }
}

bool NetRole::processCommand(Packet* packet, uint8_t command) {
    // A server takes calls from its clients and nothing else: objects are numbered and
    // created by the server alone.
    if (isServer && command != CALL) return false;
    switch (command) {
    case SPAWNOBJ:
        return processSpawn(packet, false);
    case SPAWNNAMED:
        return processSpawn(packet, true);
    case COPYOBJ:
        return processCopy(packet);
    default:
        return processCall(packet);
    }
}

bool NetRole::processSpawn(Packet* packet, bool named) {
    const RuntimeClass* cls = nullptr;
    packet->doClassID(cls, &QovBase::classRecord);
    uint32_t uid = 0;
    packet->doUInt(uid);
    if (packet->hasError() || !cls || !cls->factory) return false;
    if (uid == 0 || uid > 0x7FFFFFFFu || objectMap.count(static_cast<int32_t>(uid))) return false;
    if (named) {
        // Named UIDs come only with the initial state, and UID 1 only as the game's root.
        if (!bReadingInitialState) return false;
        if ((uid == 1) != cls->isDerivedFrom(&NetRoot::classRecord)) return false;
        if (uid == 1 && root) return false;
    } else if (cls->isDerivedFrom(&NetRoot::classRecord)) {
        // A game has one root, the initial state's UID 1: another would belong to no game.
        return false;
    } else if (nextObjectUID == INT32_MAX) {
        // The counter a peer gave would pass the largest UID.
        return false;
    } else if (static_cast<int32_t>(uid) != nextObjectUID) {
        // The sides' object counters have diverged: this side can no longer follow.
        QOV_LOG(u"Object %s ID should be %d, but is %d.", cls->getName(), static_cast<int32_t>(uid), nextObjectUID);
        return false;
    }
    QovBase* object = createObjectOfClass(cls, &QovBase::classRecord);
    if (!object) return false;
    registerObject(object, named ? static_cast<int32_t>(uid) : 0);
    if (named) initialStateOwed_.push_back(static_cast<int32_t>(uid));
    return true;
}

bool NetRole::processCopy(Packet* packet) {
    uint32_t uid = 0;
    packet->doUInt(uid);
    if (packet->hasError() || uid == 0 || uid > 0x7FFFFFFFu) return false;
    QovBase* object = findObject(static_cast<int32_t>(uid));
    if (!object) return false;
    object->netSerializeState(packet);
    if (packet->hasError()) {
        // The object's own reading names the field where it can; this names the object.
        QOV_LOG(u"Refused the state received for object %d (%s).", static_cast<int32_t>(uid),
                WString(object->getRuntimeClass()->getName()));
        return false;
    }
    // Taken at once, in the order of the states: what an object's state refers to (the running
    // game, a level object) is found through those taken before it. The initial state's whole
    // is checked once it has been read (Client::handleMessage); one refused there leaves the
    // game as it stood, and nothing of it runs.
    if (bReadingInitialState) initialStateRead_.push_back(static_cast<int32_t>(uid));
    const RPC::PeerInputScope peerInput;
    object->netPostReplicate();
    if (peerInput.refused()) return false;
    return true;
}

bool NetRole::processCall(Packet* packet) {
    // A packet with a class registry or filter of its own: its classes are not those the kept
    // call objects were made for.
    if ((packet->flags & Packet::FLAG_PERSISTENT) || packet->classManager || packet->classFilter)
        return processCallOfItsOwnClasses(packet);
    // The class index of the program's registry. A class whose call object is kept was checked
    // when the object was made; any other must be a call class with a factory.
    uint32_t index = 0;
    packet->doUInt(index);
    if (packet->hasError()) return false;
    // Taken out while it runs, so that a call running another of its class cannot reuse it.
    std::unique_ptr<RPC> call = index < callCache_.size() ? std::move(callCache_[index]) : nullptr;
    if (!call) {
        const RuntimeClass* cls = RuntimeClassManager::getInstance()->findByIndex(index);
        if (!cls || !cls->isDerivedFrom(&RPC::classRecord) || !cls->factory) {
            packet->setError();
            return false;
        }
        call.reset(static_cast<RPC*>(cls->factory()));
        if (callCache_.size() <= index) callCache_.resize(size_t(index) + 1);
    }
    if (!runReceivedCall(*call, packet)) return false;
    callCache_[index] = std::move(call);
    return true;
}

bool NetRole::processCallOfItsOwnClasses(Packet* packet) {
    const RuntimeClass* cls = nullptr;
    packet->doClassID(cls, &RPC::classRecord);
    if (packet->hasError() || !cls || !cls->factory) return false;
    const std::unique_ptr<RPC> call(static_cast<RPC*>(cls->factory()));
    return runReceivedCall(*call, packet);
}

bool NetRole::runReceivedCall(RPC& call, Packet* packet) {
    // Clients may ask the server only for what the call class allows them.
    if (isServer && !(call.bExecuteOnServer && call.bCallableFromClient)) return false;
    call.sender = packet->peer;
    const bool ran = call.receive(packet);
    call.target = nullptr;
    call.sender = nullptr;
    return ran;
}

// ---------------------------------------------------------------------------------------
// Recording and playback

void NetRole::startPlayback(const WString& path) {
    // clang-format off
    QOV_ASSERT_TEXT(netPlayback == nullptr, u"netPlayback==NULL");
    // clang-format on
    netPlayback = std::make_unique<NetPlayback>(path);
    netPlayback->playbackHeader(hostUID, tickInterval, random);
}

void NetRole::startRecording(const WString& path) {
    if (netPlayback) {
        QOV_LOG(u"A role that plays a recording back does not record.");
        return;
    }
    // A search may be accepted by a second game after the first refused it: the recording
    // starts over for that game, the first one's file closed before it is made again.
    netRecorder.reset();
    netRecorder = std::make_unique<NetRecorder>(path, hostUID, tickInterval, random);
}

void NetRole::takeMessages() {
    if (!netPlayback) {
        service();
        return;
    }
    if (std::unique_ptr<Packet> message = netPlayback->nextPacket()) {
        handleMessage(message.get());
        // Live, the peer that sent it would be disconnected; here the recording is what failed.
        if (message->hasError()) {
            netPlayback->finish(u"the role refused a recorded message");
            bGameRefused = true;
        }
    }
    if (netPlayback->isFinished()) quitReason = QUIT_PLAYBACK_FINISHED;
}

// ---------------------------------------------------------------------------------------
// Ticking and rendering

void NetRole::tick(double /*time*/, double step) {
    int32_t before[kDrawCounters];
    readDrawCounters(before);
    // The recording hands out one message per network tick: more ticks, not more messages
    // per tick, keep each message where it fell between the game's frames.
    const int ticks = netPlayback && NetPlayback::isFastForwardHeld() ? NetPlayback::kFastForwardTicks : 1;
    for (int i = 0; i < ticks; ++i) {
        tickOnce(step);
        if (netPlayback && netPlayback->isFinished()) break;
    }
    int32_t after[kDrawCounters];
    readDrawCounters(after);
    for (int i = 0; i < kDrawCounters; ++i) tickStatistics[i] = after[i] - before[i];
    // The table of objects by UID makes a little more room ahead of the UIDs, so that the
    // frame of the next wave's or level's start numbers its objects in memory already made.
    if (objectMap.prepare()) setDirectTable(objectMap.directEntries(), objectMap.directCount());
}

void NetRole::tickOnce(double step) {
    const RoleRunningScope running(this);
    dt = fixedFrameStep > 0.0 ? fixedFrameStep : frameStepSource ? frameStepSource(step) : step;
    bNetTickDue = false;
    time += dt;
    if (time >= nextNetTick) {
        ++netTickCount;
        bNetTickDue = true;
        // After a long stall the ticks are not caught up.
        if (time > nextNetTick + 100.0 * tickInterval)
            nextNetTick = time + tickInterval;
        else
            while (nextNetTick <= time) nextNetTick += tickInterval;
        takeMessages();
    }
    // A game whose state this side refused runs no more (see bGameRefused).
    if (!bGameRefused) QovBase::tick(time, dt);
    if (bNetTickDue) {
        NetRole::flushCommands();
        // Copied rather than swapped: the stubs count into rpcCountCurrent's storage.
        rpcCountLast = rpcCountCurrent;
        std::fill(rpcCountCurrent.begin(), rpcCountCurrent.end(), 0u);
    }
}

void NetRole::render() {
    int32_t before[kDrawCounters];
    readDrawCounters(before);
    if (!bGameRefused) {
        const RoleRunningScope running(this);
        QovBase::render();
    }
    int32_t after[kDrawCounters];
    readDrawCounters(after);
    for (int i = 0; i < kDrawCounters; ++i) renderDrawStatistics[i] = after[i] - before[i];
}

bool NetRole::showNotice(const WString&) { return false; }

void NetRole::disconnectAll() {
    removeAllNodes(isServer && quitReason == QUIT_GAMEOVER ? DISCONNECT_GAME_OVER : DISCONNECT_UNSPECIFIED);
}

WString NetRole::getQuitReasonText() const {
    switch (quitReason) {
    case QUIT_USER:
        return netText(TXT_QUITUSERQUIT);
    case QUIT_DISCONNECTED:
        return netText(TXT_QUITDISCONNECTED);
    case QUIT_GAMEOVER:
        return netText(TXT_QUITGAMEOVER);
    case QUIT_PLAYBACK_FINISHED:
        return netText(TXT_QUITPLAYBACKFINISHED);
    case QUIT_EMERGENCY:
        return netText(TXT_QUITEMERGENCY);
    case QUIT_TICK_TOO_LARGE:
        // The language tables hold no text for it.
        return kTickTooLargeText;
    case QUIT_GAME_REFUSED:
        return netText(TXT_ERRORINCOMPATIBLEGAME);
    case QUIT_JOIN_REFUSED:
        return refusalText;
    default:
        return netText(TXT_QUITUNKNOWN);
    }
}

std::vector<NetRole::StatisticsLine> NetRole::getStatisticsLines() {
    static const char16_t* const counterNames[kDrawCounters] = {
        u"renderablesVisible: %4d %4d", u"renderablesTotal: %4d %4d", u"verticesTotal: %4d %4d",
        u"vbufferWrites: %4d %4d",      u"updateVisuals: %4d %4d",    u"matrixInversions: %4d %4d",
        u"collisionChecks: %4d %4d"};
    std::vector<StatisticsLine> lines;
    lines.push_back({20, u"QOV (tick/render)"});
    for (int i = 0; i < kDrawCounters; ++i)
        lines.push_back({10, formatString(counterNames[i], tickStatistics[i], renderDrawStatistics[i])});
    lines.push_back({20, formatString(u"hostUID: %08x", hostUID)});
    StatsBucket total;
    StatsBucket* window = nullptr;
    if (connection) {
        total.add(connection->statsTotal);
        for (const auto& record : connection->statsRecords) total.add(*record);
        window = &connection->getStatsBucket();
    }
    lines.push_back({20, u"STATS (in/out)"});
    lines.push_back({10, formatString(u"packets: %8d %8d", total.packetsIn, total.packetsOut)});
    lines.push_back({10, formatString(u"bytes:   %8d %8d", total.bytesIn, total.bytesOut)});
    lines.push_back({10, formatString(u"packetsLost: %d", total.packetsLost)});
    lines.push_back({10, formatString(u"resendRequests: %d", total.resendRequests)});
    lines.push_back({10, formatString(u"resends: %d", total.resends)});
    lines.push_back({10, formatString(u"outOfOrder: %d", total.outOfOrder)});
    lines.push_back({20, formatString(u"STATE: %d", state)});
    lines.push_back({20, formatString(isServer ? u"--- SERVER objectMap (%d) ---" : u"--- CLIENT objectMap (%d) ---",
                                      static_cast<int32_t>(objectMap.size()))});
    lines.push_back({20, u"--- PACKET CONTENTS ---"});
    static const char16_t* const commandNames[4] = {u"SPAWNOBJ: %d ", u"SPAWNNAMED: %d ", u"COPYOBJ: %d ", u"RPC: %d "};
    for (int i = 0; i < 4; ++i)
        lines.push_back({10, formatString(commandNames[i], window ? window->commandCounters[i] : 0u)});
    lines.push_back({10, formatString(u"  -- inQsimulated %d",
                                      connection ? static_cast<int32_t>(connection->inQsimulated.size()) : 0)});
    lines.push_back({20, formatString(u"--- %d NODES ---", static_cast<int32_t>(nodes.size()))});
    for (const auto& node : nodes) {
        lines.push_back(
            {10, formatString(u"nodeUID: %08x (%s) ping: %.3lf", node->nodeUID, node->address.toString(), node->ping)});
        lines.push_back({10, formatString(u"  -- sequenceIn %d", node->sequenceIn)});
        lines.push_back({10, formatString(u"  -- outQunacked %d", static_cast<int32_t>(node->outQunacked.size()))});
        lines.push_back({10, formatString(u"  -- inQarrived %d", static_cast<int32_t>(node->inQarrived.size()))});
        lines.push_back({10, formatString(u"  -- inQcontiguous %d", static_cast<int32_t>(node->inQcontiguous.size()))});
    }
    lines.push_back({10, formatString(u"  -- inQready %d", static_cast<int32_t>(inQready.size()))});
    lines.push_back({20, u"OUTGOING RPCs"});
    RuntimeClassManager* classes = RuntimeClassManager::getInstance();
    for (size_t i = 0; i < rpcCountLast.size() && i < classes->classArray.size(); ++i)
        if (rpcCountLast[i] > 0)
            lines.push_back({10, formatString(u"%d x %s", rpcCountLast[i], classes->classArray[i]->getName())});
    return lines;
}

void NetRole::renderStatistics(float x, float y, float z, FontQuad* font) {
    if (!font || !(render_device::debugFlags() & kStatisticsDebugBit)) return;
    Renderable placement;
    placement.bSkipVisibility = true;
    placement.setPosition(x + 150.0f, y, z);
    for (const StatisticsLine& line : getStatisticsLines()) {
        placement.setPosition(placement.position.x, placement.position.y - float(line.gap), placement.position.z);
        font->drawText(&placement, 0, line.text);
    }
    if (!connection) return;
    // Three graphs side by side, standing on the bottom edge of the screen.
    const float left = placement.position.x;
    const float bottom = -float(CameraDisplay::current().screenHeight) / 2.0f;
    connection->renderStats(font, &StatsBucket::bytesIn, left, bottom + 50.0f, left + 98.0f, bottom + 2.0f,
                            u"bytes in");
    connection->renderStats(font, &StatsBucket::bytesOut, left + 100.0f, bottom + 50.0f, left + 198.0f, bottom + 2.0f,
                            u"bytes out");
    connection->renderStats(font, &StatsBucket::resends, left + 200.0f, bottom + 50.0f, left + 298.0f, bottom + 2.0f,
                            u"resends");
}
