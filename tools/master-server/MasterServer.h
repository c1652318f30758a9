// A small master server for internet games, for local play and tests: it keeps the
// registrations of the games that send it heartbeats, answers those that ask, and pairs
// waiting players with each other or with a host that has room, telling each side where
// the other is (MasterMessage, engine/net/MASTER_FORMAT.md).
//
// This class holds no socket and reads no clock: datagrams go in with their source and the
// time, replies leave through the sender callback, so it runs the same in tests, under the
// fuzzer and behind the real socket (MasterServerEndpoint). Everything it receives is
// outside input; the tables are bounded and silent registrations expire.
//
// A datagram's source can be forged, so a flood from made-up sources must not keep genuine
// games out: error texts are budgeted per source address (each still hears why it was
// refused, and nobody can aim more than a few at one address), and registrations heard only
// once take at most three quarters of the table and expire after two intervals. The last
// quarter is kept for sources that answer: a game refused because the rest is full is
// remembered, and taken there when it asks again within two intervals (which a forged source,
// that never hears the refusal, does not). Sources that do answer may still be many sockets
// of one machine: the registrations that answered from one address are bounded
// (maxRegistrationsPerAddress), so one machine's flood leaves the table to the others. A flood
// spread over many addresses that all answer can still fill the table within that bound: a
// source that answers (asks again after its refusal) then takes the place of a registration
// of the address that holds the most, as long as that address holds at least two more than
// the newcomer's would, so the table is shared out by address and a player who completes the
// exchange gets in while the flood's addresses each hold several.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/WString.h"
#include "net/MasterMessage.h"
#include "wire/NetAddress.h"
#include "wire/Packet.h"

struct MasterServerSettings {
    double heartbeatInterval = 5.0; // handed out in REGISTERED; silence of 3 intervals expires
    double matchDelay = 0.25;       // a registration is matched no sooner after its REGISTERED
    // A host's own player count is trusted again this long after a match: a matched player
    // waits 3 seconds before it connects, and the host reports a join a second later.
    double hostHold = 3.5;
    int32_t maxRegistrations = 16384;
    // Answered registrations of one IPv4 address: a machine, or the players behind one router,
    // run a few games at once; the sockets of a flood from one machine take no more. Beyond it
    // a source is refused as by a full table.
    int32_t maxRegistrationsPerAddress = 16;
    WString productTag = u"RaxVesperil"; // heartbeats of another game are refused
    double minimumVersion = 5.03;        // and of an older version
    bool bVerbose = false;               // log every message in and out
    // Error texts are longer than the heartbeats they answer: at most this many a second to
    // one source address, so that forged senders cannot turn the server against a third
    // party, and to at most maxErrorSourcesPerSecond addresses a second (the table's bound).
    int32_t maxErrorsPerSourcePerSecond = 2;
    int32_t maxErrorSourcesPerSecond = 65536;
    // Every registration and unregistration is a log line: at most this many a second, so
    // that a flood of them cannot fill the disk; a count of the lines left out follows.
    int32_t maxLogLinesPerSecond = 1000;
};

class MasterServer {
public:
    using Sender = std::function<void(const Packet& datagram, const NetAddress& to)>;
    using LogSink = std::function<void(const WString& line)>;

    struct Counters {
        uint64_t heartbeats = 0;
        uint64_t unregisters = 0;
        uint64_t registrations = 0;  // REGISTERED sent
        uint64_t matches = 0;        // pairs made
        uint64_t errors = 0;         // MASTER_ERROR sent
        uint64_t errorsWithheld = 0; // MASTER_ERROR not sent, over the limit per second
        uint64_t dropped = 0;        // datagrams that were not a master-server message
        uint64_t expired = 0;
        uint64_t displaced = 0;      // registrations that gave their place to a source that answered
    };

    MasterServer(const MasterServerSettings& settings, Sender sender, LogSink log);

    // One datagram from `from`, received at `now` (seconds, monotonic).
    void receive(const uint8_t* bytes, int32_t n, const NetAddress& from, double now);
    // Expires silent registrations, pairs whoever can be paired, reports dropped datagrams.
    void tick(double now);

    size_t registrationCount() const { return registrations_.size(); }
    const Counters& counters() const { return counters_; }
    const MasterServerSettings& settings() const { return settings_; }
    // The registration of a source, or null (for tests).
    struct Registration;
    const Registration* find(const NetAddress& source) const;

    struct Registration {
        NetAddress source;
        uint64_t serial = 0;     // tells a queue entry from a later registration or request of the source
        MasterMessage heartbeat; // the latest one
        double lastHeard = 0.0;
        double readySince = 0.0; // may be matched from then on
        double lastMatched = -1e300;
        int32_t pendingJoins = 0; // players sent to this host since its count was last trusted
        bool bAnswered = false;   // heard again after its first heartbeat: its source is real
        bool bMatched = false;    // paired; no longer waiting
        bool bQueuedWaiting = false;
        bool bQueuedHost = false;
    };

private:
    struct QueueEntry {
        uint64_t key;
        uint64_t serial;
    };

    static uint64_t keyOf(const NetAddress& a) { return (uint64_t(a.hostAddress()) << 16) | a.hostPort(); }
    void onHeartbeat(MasterMessage& message, const NetAddress& from, double now);
    void onUnregister(const NetAddress& from);
    void refuse(const NetAddress& to, const WString& text, double now);
    void send(MasterMessage& message, const NetAddress& to);
    bool isWaiting(const Registration& r) const;
    bool hostHasRoom(const Registration& r) const;
    void queue(Registration& r);
    // Appends the registration's entry, dropping stale entries when they pile up.
    void push(std::deque<QueueEntry>& q, const Registration& r);
    // The registration a queue entry still stands for, or null.
    Registration* live(const QueueEntry& entry);
    Registration* nextWaiting(double now);
    Registration* nextHost();
    void match(Registration& host, Registration& client, double now);
    void expire(double now);
    // Forgets a registration, keeping the counts of unanswered ones and of each address's answered ones.
    void erase(std::unordered_map<uint64_t, Registration>::iterator it);
    // True while the address has fewer answered registrations than it may hold.
    bool addressHasRoom(const NetAddress& source) const;
    void countAnswered(Registration& r);
    // The table is full and `source` answers: forgets the least recently heard registration of
    // the address holding the most answered ones, when it holds at least two more than the
    // source's address would. False when the table is shared out fairly already.
    bool displaceForAnsweringSource(const NetAddress& source);
    // The answered registrations of an address and the address's place among those holding
    // as many.
    void addAnsweredKey(uint32_t address, uint64_t key);
    void removeAnsweredKey(uint32_t address, uint64_t key);
    // Registrations not yet answered may fill this much of the table.
    size_t maxUnanswered() const;
    // True when the source was refused for want of room within the last two intervals.
    bool wasRefusedRecently(uint64_t key, double now) const;
    void rememberRefusal(uint64_t key, double now);
    void log(const WString& line);
    // Starts a new second of the log limit at `now`, reporting the lines left out before.
    void advanceLogSecond(double now);

    MasterServerSettings settings_;
    Sender sender_;
    LogSink log_;
    std::unordered_map<uint64_t, Registration> registrations_;
    std::deque<QueueEntry> waiting_; // oldest first
    std::deque<QueueEntry> hosts_;
    uint64_t nextSerial_ = 1;
    Counters counters_;
    uint64_t droppedReported_ = 0;
    double nextExpiry_ = 0.0;
    double nextDropReport_ = 0.0;
    double errorSecond_ = -1.0;
    std::unordered_map<uint32_t, int32_t> errorsBySource_; // this second's error texts per address
    size_t unanswered_ = 0;
    // Answered registrations by address, and the addresses by how many they hold (index: the
    // count), so that the one holding the most is found without a walk over the table.
    std::unordered_map<uint32_t, std::vector<uint64_t>> answeredByAddress_;
    std::vector<std::unordered_set<uint32_t>> addressesByCount_;
    // Sources refused for want of room, oldest first, at most kRememberedRefusals of them.
    static constexpr size_t kRememberedRefusals = 4096;
    std::unordered_map<uint64_t, double> refusedAt_;
    std::deque<uint64_t> refusedOrder_;
    double logSecond_ = -1.0;
    int32_t logLinesThisSecond_ = 0;
    int32_t logLinesWithheld_ = 0;
    Packet out_;
};
