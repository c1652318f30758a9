// One side of a game: the server (which runs the simulation) or a client (which mirrors it).
// The role owns the game's object tree (its root object, UID 1, is its child), numbers every
// replicated object with a UID, writes the commands that tell the other side about new
// objects, copied state and remote procedure calls into one command stream, reads and runs
// the commands it receives, and sends its stream to its peers at a fixed network tick. While
// it ticks or renders it is the running role that calls, snapshots and replication code consult
// (RunningRole::running; NetRole::running for code that needs the whole role).
//
// Commands from peers are outside input (see processCommand): a server takes from a client
// only calls marked callable from clients, a client takes commands only from its server,
// classes are checked before any factory runs, UIDs must be new and positive, and anything
// else marks the message malformed, which makes the host disconnect the sender. So does a
// message after which the role holds more than kMaxObjects objects, or that created more
// than kMaxCreationsPerMessage: a hostile server (the master server pairs strangers) could
// otherwise make its clients create objects until memory runs out. Nothing a peer sends ends
// the program. Wire layout: NETWORK_FORMAT.md ("Command stream").
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "net/LockstepAudit.h"
#include "net/NetHost.h"
#include "net/RegisteredObjects.h"
#include "object/RPC.h"
#include "object/RunningRole.h"
#include "wire/NetRandom.h"
#include "wire/ObjectResolver.h"

class FontQuad;
class NetPlayback;
class NetRecorder;
class NetRoot;

class NetRole : public NetHost, public RunningRole, public ObjectResolver {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t RPCCOUNT = 1536;
    enum Command : uint8_t { SPAWNOBJ = 0, SPAWNNAMED = 1, COPYOBJ = 2, CALL = RunningRole::kCallCommand };
    enum QuitReason : int32_t {
        QUIT_NONE = 0,
        QUIT_USER = 1,
        QUIT_DISCONNECTED = 2,
        QUIT_GAMEOVER = 3,
        QUIT_PLAYBACK_FINISHED = 4,
        QUIT_EMERGENCY = 7,
        // The server ended the game: one of its network ticks made more objects than a client
        // takes in one message.
        QUIT_TICK_TOO_LARGE = 8,
        // The client refused a message of its server's (the game's state on joining, a call):
        // a value out of its range or a malformed command, named in the log. The host's game
        // could not be taken, and the client left it.
        QUIT_GAME_REFUSED = 9,
        // The server refused the client's join (full, of another version, the player in the
        // game already): its refusal (refusalText) is what the player is told.
        QUIT_JOIN_REFUSED = 10,
    };
    static constexpr int kDrawCounters = 7;
    // Far above what the game's designed waves reach: the largest builds about 700 registered
    // objects in one call (132 enemies with their navigators, 391 navigation commands,
    // generators and an anchor), and a game holds a few thousand at its busiest. A level's
    // trigger builds all its enemies in one call, and a level may give one thousands of them
    // (five or six objects each): one message may create half the objects a client may hold.
    // A server whose network tick created more than that refuses to send it (see flushCommands).
    static constexpr size_t kMaxObjects = 65536;
    static constexpr uint64_t kMaxCreationsPerMessage = kMaxObjects / 2;

    // tickInterval must be above 0 (fatal otherwise: a network tick would never end). The new
    // role is not the running role: whoever works with it makes it so with a RoleRunningScope.
    NetRole(int32_t gameType, bool isServer, const WString& gameName, double gameVersion, const WString& playerName,
            double tickInterval);
    // Leaves the peers, then deletes the object tree with every object unregistered.
    ~NetRole() override;

    // The running role, null while none runs.
    static NetRole* running();
    // Looks the running role up again (RoleRunningScope calls it whenever it changes).
    static void refreshRunning();

    bool isClient() const { return !isServer; }
    bool isServerSide() const override { return isServer; }

    // Gives the object its UID (uid > 0: that one; otherwise the next) and enters it in the
    // table. On the server, outside calls that run on the clients too, tells the clients with
    // SPAWNOBJ. UID 1 makes the object the root and the role's child. Fatal for an object
    // that already has a UID or a second root (local bugs).
    void registerObject(QovBase* object, int32_t uid) override;
    // Null is ignored; fatal for an object without a UID. Its UID becomes -1.
    void unregisterObject(QovBase* object);
    // Unregisters the object and every registered object below it (they are about to go).
    void unregisterTree(QovBase* object) override;
    // The registered object with the UID, or null (also for packets reading UIDs).
    QovBase* findObject(int32_t objectUID) override;
    // The network delete (QovBase::destroy of a registered object): through the root's call.
    void netDelete(QovBase* object) override;

    void sendCreateObject(QovBase* object);
    // SPAWNNAMED for every registered object, then COPYOBJ for every one, both in ascending
    // UID order, into the packet (the command stream when null).
    void sendAllObjects(Packet* packet);
    void postReplicate2All();

    // Runs every command of a message; a command that is refused sets the message's error and
    // ends the message (the host then disconnects the sender). While a recorder is attached,
    // the message is recorded first.
    void handleMessage(Packet* message) override;
    // One command; false (and the packet's error) when it is refused.
    virtual bool processCommand(Packet* packet, uint8_t command);
    void flushCommands() override;

    // Takes the role's messages from the recording at `path` instead of the network, one per
    // network tick at their recorded pace; the header gives the role its hostUID, tick interval
    // and shared random state. A recording that cannot be used is logged and the role quits at
    // its next network tick with QUIT_PLAYBACK_FINISHED, as it does when the recording ends.
    // Fatal when a playback already runs (a local bug).
    void startPlayback(const WString& path);
    // Records every message this role handles from now on into `path` (created or emptied),
    // behind a header with the role's hostUID, tick interval and shared random state as they
    // are now: started before the first message, the recording plays back through
    // startPlayback. Not while playing back (the recording could be the file being played).
    void startRecording(const WString& path);

    // On the role's own clock: counts the network tick when due, takes in messages, ticks the
    // tree, sends the command stream. `time` is ignored; dt is the frame step: fixedFrameStep
    // when set, else the engine's (see setFrameStepSource). A role that plays a recording back
    // with the fast-forward key held runs several such ticks in one call: the game replays as
    // it would over as many frames, only sooner.
    void tick(double time, double dt) override;
    void render() override;

    // Ends every connection: each peer is told, and a server whose game is over (quitReason 3)
    // tells its clients so. The role's end does it.
    void disconnectAll();

    // Set once a client has refused a message of its server's (or of the recording it plays): the
    // game it mirrors is left as it stood, half-built perhaps, and nothing of it runs any more:
    // neither ticked nor drawn, nor does it take further messages. The role's end deletes it.
    bool bGameRefused = false;

    // The text of quitReason in the current language (the program's own text where the
    // language tables hold none).
    WString getQuitReasonText() const;
    static constexpr const char16_t* kTickTooLargeText =
        u"The game has ended: it made more objects at once than a network game can carry.";
    // Shows a notice of the game (a player joined or left, a chat line) in the role's own list of
    // notices, where the role has one; false when it has none and the caller shows it itself.
    // One list keeps the notices of the connection and of the game in one column, in order.
    virtual bool showNotice(const WString& text);
    // Lines of the network statistics display, each with the gap above it, as the display
    // draws them.
    struct StatisticsLine {
        int gap;
        WString text;
    };
    std::vector<StatisticsLine> getStatisticsLines();
    // The network statistics display (only while the engine's debug flags have 0x200 set): the
    // lines from (x + 150, y, z) downwards, then the graphs of bytes in, bytes out and resends
    // along the bottom edge of the screen.
    static constexpr int32_t kStatisticsDebugBit = 0x200;
    virtual void renderStatistics(float x, float y, float z, FontQuad* font);

    // The engine installs these: the frame step the role ticks with (null: the tick's dt) and
    // the seven drawing counters it reports (null: none).
    using FrameStepSource = double (*)(double dt);
    using DrawCounterSource = void (*)(int32_t (&counters)[kDrawCounters]);
    static void setFrameStepSource(FrameStepSource source);
    static void setDrawCounterSource(DrawCounterSource source);

    // What both sides must agree on (LockstepAudit.h): off until someone turns it on.
    LockstepAudit audit;
    // Restarts the audit with the registered objects in ascending UID order, as a joining
    // client receives them; the server does it when its first client joins.
    void restartAuditWithSnapshot();
    // The root's records of a network tick's end (NetRoot::recordTickAudit) once the audit
    // follows a join: the server's when it sends the tick, the client's when it has run it.
    void recordTickAudit();
    // Every registered object's UID in ascending order: the order snapshots and audits use.
    std::vector<int32_t> sortedUids() const;

    // Above 0: the role ticks with this step whatever the frame step is (a session with a
    // fixed frame time inside an engine that runs at its own pace).
    double fixedFrameStep = 0.0;
    // The screen this role's game is shown on, in pixels of the virtual screen; 0: the
    // engine's (CameraDisplay). Sessions that run both roles in one process give each its own.
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t getScreenWidth() const;
    int32_t getScreenHeight() const;

    NetRoot* root = nullptr;
    NetRandom random;
    int32_t nextObjectUID;
    bool bSecondLocalClient = false;
    int32_t quitReason = QUIT_NONE;
    // The refusal's words, for QUIT_JOIN_REFUSED.
    WString refusalText;
    int32_t tickStatistics[kDrawCounters] = {};
    int32_t renderDrawStatistics[kDrawCounters] = {};
    // The registered objects by UID; calls look up their target and object arguments in its
    // direct table (published as the resolver's) without hashing.
    RegisteredObjects objectMap;
    std::unique_ptr<NetPlayback> netPlayback;
    std::unique_ptr<NetRecorder> netRecorder;
    Packet commands;
    bool bNetTickDue = false;
    int32_t netTickCount = 0;
    double time = 0.0;
    double dt = 0.0;
    double nextNetTick = 0.0;
    double tickInterval;
    // Calls written per class index this network tick (kept at RPCCOUNT entries: the stubs
    // count into its storage) and in the last one.
    std::vector<uint32_t> rpcCountCurrent;
    std::vector<uint32_t> rpcCountLast;

protected:
    // Set by the client while it reads its first message: the initial state may name UIDs. Its
    // objects' states are only read then: the objects named (owed a state) and those whose state
    // was read (to be applied in that order) are kept until the message has been read whole.
    bool bReadingInitialState = false;
    std::vector<int32_t> initialStateOwed_;
    std::vector<int32_t> initialStateRead_;
    // Set while the role is being deleted: peers leaving then are not the game's concern.
    bool bStopping = false;

private:
    // The network tick's messages: the next recorded one while playing back (quitting once the
    // recording has ended), else the host's service.
    void takeMessages();
    void tickOnce(double step);
    void countCommand(uint8_t command);
    // Adds the calls written since the last send to the connection's statistics (the stubs
    // only count them, see RunningRole::countCall).
    void countWrittenCalls();
    bool processSpawn(Packet* packet, bool named);
    bool processCopy(Packet* packet);
    bool processCall(Packet* packet);
    bool processCallOfItsOwnClasses(Packet* packet);
    // Reads and runs a call from a peer when this side accepts it from there; false when it is
    // refused (nothing run).
    bool runReceivedCall(RPC& call, Packet* packet);

    // One received call object per call class, reused: reading overwrites all it holds.
    std::vector<std::unique_ptr<RPC>> callCache_;
    // Every registration so far, to count those one message causes, and their count at the
    // server's last flush (what the next message makes its clients create).
    uint64_t registrations_ = 0;
    uint64_t registrationsAtFlush_ = 0;
};
