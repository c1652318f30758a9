#include "MasterServer.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"

namespace {

constexpr double kVersionTolerance = 0.001;
constexpr double kExpiryPeriod = 1.0;
constexpr double kDropReportPeriod = 10.0;
constexpr int32_t kMaxPlayersLimit = 255;

} // namespace

MasterServer::MasterServer(const MasterServerSettings& settings, Sender sender, LogSink log)
    : settings_(settings), sender_(std::move(sender)), log_(std::move(log)), out_(0, 1024) {}

void MasterServer::advanceLogSecond(double now) {
    const double second = std::floor(now);
    if (second == logSecond_) return;
    logSecond_ = second;
    logLinesThisSecond_ = 0;
    if (logLinesWithheld_ > 0 && log_)
        log_(formatString(u"Left %d log lines out, over %d a second.", logLinesWithheld_,
                          settings_.maxLogLinesPerSecond));
    logLinesWithheld_ = 0;
}

void MasterServer::log(const WString& line) {
    if (!log_) return;
    if (++logLinesThisSecond_ > settings_.maxLogLinesPerSecond)
        ++logLinesWithheld_;
    else
        log_(line);
}

const MasterServer::Registration* MasterServer::find(const NetAddress& source) const {
    const auto it = registrations_.find(keyOf(source));
    return it == registrations_.end() ? nullptr : &it->second;
}

void MasterServer::receive(const uint8_t* bytes, int32_t n, const NetAddress& from, double now) {
    advanceLogSecond(now);
    Packet in(0, 0);
    in.loadForReading(bytes, n);
    in.address = from;
    MasterMessage message;
    // A source no reply could reach (nor any peer's probe) is not taken either.
    if (!MasterMessage::isUsablePeer(from) || !message.readFromGame(in)) {
        ++counters_.dropped;
        if (settings_.bVerbose) log(formatString(u"Dropped %d bytes from %s.", n, from.toString()));
        return;
    }
    if (message.type == MasterMessage::HEARTBEAT)
        onHeartbeat(message, from, now);
    else
        onUnregister(from);
}

void MasterServer::send(MasterMessage& message, const NetAddress& to) {
    out_.resetToWrite();
    message.write(out_);
    if (sender_) sender_(out_, to);
}

void MasterServer::refuse(const NetAddress& to, const WString& text, double now) {
    const double second = std::floor(now);
    if (second != errorSecond_) {
        errorSecond_ = second;
        errorsBySource_.clear();
    }
    auto it = errorsBySource_.find(to.hostAddress());
    if (it == errorsBySource_.end()) {
        if (errorsBySource_.size() >= static_cast<size_t>(settings_.maxErrorSourcesPerSecond)) {
            ++counters_.errorsWithheld;
            return;
        }
        it = errorsBySource_.emplace(to.hostAddress(), 0).first;
    }
    if (++it->second > settings_.maxErrorsPerSourcePerSecond) {
        ++counters_.errorsWithheld;
        return;
    }
    ++counters_.errors;
    log(formatString(u"Refused %s: %s", to.toString(), text));
    MasterMessage error;
    error.type = MasterMessage::MASTER_ERROR;
    error.errorText = text;
    send(error, to);
}

void MasterServer::onHeartbeat(MasterMessage& message, const NetAddress& from, double now) {
    ++counters_.heartbeats;
    if (settings_.bVerbose)
        log(formatString(u"Heartbeat from %s: id %08x, hosting %d, reply %d, do not match %d, players %d of %d.",
                         from.toString(), message.registrationId, int32_t(message.bHosting),
                         int32_t(message.bReplyRequested), int32_t(message.bDoNotMatch), message.players,
                         message.maxPlayers));
    // A game never asks for a reply while hosting, and its counts are small.
    if ((message.bHosting && message.bReplyRequested) || message.players < 0 || message.players > kMaxPlayersLimit ||
        message.maxPlayers < 1 || message.maxPlayers > kMaxPlayersLimit) {
        ++counters_.dropped;
        return;
    }
    if (message.productTag != settings_.productTag) {
        if (message.bReplyRequested) refuse(from, u"Incompatible game.", now);
        return;
    }
    if (!std::isfinite(message.version) || message.version + kVersionTolerance < settings_.minimumVersion) {
        if (message.bReplyRequested)
            refuse(from, formatString(u"You need at least version %.2lf of the game.", settings_.minimumVersion), now);
        return;
    }

    const WString fullText = u"The master server is full. Please try again later.";
    const uint64_t key = keyOf(from);
    auto it = registrations_.find(key);
    const bool bNew = it == registrations_.end();
    if (bNew) {
        const bool refusedBefore = wasRefusedRecently(key, now);
        bool full = registrations_.size() >= static_cast<size_t>(settings_.maxRegistrations) || !addressHasRoom(from);
        // A full table gives a source that answers the place of one from the address holding most.
        const bool displaced = full && refusedBefore && addressHasRoom(from) && displaceForAnsweringSource(from);
        if (displaced) full = false;
        // Into the room kept for sources that answer (or the place just freed for one): one that
        // asks again after a refusal.
        const bool answers = !full && refusedBefore && (unanswered_ >= maxUnanswered() || displaced);
        if (full || (unanswered_ >= maxUnanswered() && !answers)) {
            rememberRefusal(key, now);
            if (message.bReplyRequested) refuse(from, fullText, now);
            return;
        }
        it = registrations_.emplace(key, Registration{}).first;
        it->second.source = from;
        if (answers)
            countAnswered(it->second);
        else
            ++unanswered_;
    } else if (!it->second.bAnswered) {
        // Its source is real, so it hears why it goes: its address has all it may hold.
        if (!addressHasRoom(from)) {
            erase(it);
            refuse(from, fullText, now);
            return;
        }
        --unanswered_;
        countAnswered(it->second);
    }
    Registration& r = it->second;
    r.heartbeat = message;
    r.lastHeard = now;
    if (now > r.lastMatched + settings_.hostHold) r.pendingJoins = 0;
    if (bNew || message.bReplyRequested) {
        // A new registration (a reset of the game's screen draws a new identifier). One that
        // was never answered here is a game that already waits (this server restarted) or hosts.
        r.bMatched = false;
        r.readySince = message.bReplyRequested ? now + settings_.matchDelay : now;
        // It queues again from the back (its older entries go stale): the waiting queue stays
        // in the order in which its players may be matched, so that one who keeps asking
        // cannot hold up those behind it.
        r.serial = nextSerial_++;
        r.bQueuedWaiting = false;
        r.bQueuedHost = false;
    }
    if (message.bReplyRequested) {
        ++counters_.registrations;
        log(formatString(u"Registered %s (id %08x%s%s).", from.toString(), message.registrationId,
                         WString(message.bDoNotMatch ? u", hosts alone" : u""),
                         WString(message.bFriendsGame ? u", friends game" : u"")));
        MasterMessage reply;
        reply.type = MasterMessage::REGISTERED;
        reply.heartbeatInterval = settings_.heartbeatInterval;
        send(reply, from);
    } else if (bNew) {
        log(formatString(u"Registered %s from a heartbeat (id %08x, hosting %d, players %d of %d).", from.toString(),
                         message.registrationId, int32_t(message.bHosting), message.players, message.maxPlayers));
    }
    queue(r);
}

void MasterServer::onUnregister(const NetAddress& from) {
    ++counters_.unregisters;
    // Queue entries of the registration go stale with it (their serial no longer matches).
    const auto it = registrations_.find(keyOf(from));
    if (it == registrations_.end()) return;
    erase(it);
    log(formatString(u"Unregistered %s.", from.toString()));
}

bool MasterServer::isWaiting(const Registration& r) const {
    return !r.bMatched && !r.heartbeat.bHosting && !r.heartbeat.bDoNotMatch;
}

bool MasterServer::hostHasRoom(const Registration& r) const {
    return r.heartbeat.bHosting && r.heartbeat.players + r.pendingJoins < r.heartbeat.maxPlayers;
}

void MasterServer::queue(Registration& r) {
    if (isWaiting(r) && !r.bQueuedWaiting) {
        r.bQueuedWaiting = true;
        push(waiting_, r);
    }
    if (hostHasRoom(r) && !r.bQueuedHost) {
        r.bQueuedHost = true;
        push(hosts_, r);
    }
}

void MasterServer::push(std::deque<QueueEntry>& q, const Registration& r) {
    q.push_back({keyOf(r.source), r.serial});
    // Entries of registrations that ended or registered again stay behind the front; each
    // registration has at most one live entry, so dropping the stale ones once they outnumber
    // the registrations keeps the queue bounded however fast they come.
    if (q.size() <= 2 * registrations_.size() + 64) return;
    std::deque<QueueEntry> kept;
    for (const QueueEntry& e : q)
        if (live(e)) kept.push_back(e);
    q.swap(kept);
}

MasterServer::Registration* MasterServer::live(const QueueEntry& entry) {
    const auto it = registrations_.find(entry.key);
    return it != registrations_.end() && it->second.serial == entry.serial ? &it->second : nullptr;
}

MasterServer::Registration* MasterServer::nextWaiting(double now) {
    while (!waiting_.empty()) {
        Registration* r = live(waiting_.front());
        if (r && isWaiting(*r)) return r->readySince <= now ? r : nullptr;
        if (r) r->bQueuedWaiting = false;
        waiting_.pop_front();
    }
    return nullptr;
}

MasterServer::Registration* MasterServer::nextHost() {
    while (!hosts_.empty()) {
        Registration* r = live(hosts_.front());
        if (r && hostHasRoom(*r)) return r;
        if (r) r->bQueuedHost = false;
        hosts_.pop_front();
    }
    return nullptr;
}

void MasterServer::match(Registration& host, Registration& client, double now) {
    ++counters_.matches;
    host.bMatched = true;
    client.bMatched = true;
    ++host.pendingJoins;
    host.lastMatched = now;
    log(formatString(u"Matched %s (hosts) with %s.", host.source.toString(), client.source.toString()));

    MasterMessage toHost;
    toHost.type = MasterMessage::MATCH;
    toHost.bHostHere = true;
    toHost.peer = client.source;
    for (int i = 0; i < 3; ++i) toHost.peerLocation[i] = client.heartbeat.location[i];
    send(toHost, host.source);

    MasterMessage toClient;
    toClient.type = MasterMessage::MATCH;
    toClient.bHostHere = false;
    toClient.peer = host.source;
    for (int i = 0; i < 3; ++i) toClient.peerLocation[i] = host.heartbeat.location[i];
    send(toClient, client.source);
}

void MasterServer::tick(double now) {
    advanceLogSecond(now);
    // Silent registrations go before anyone is paired with them.
    if (now >= nextExpiry_) {
        nextExpiry_ = now + kExpiryPeriod;
        expire(now);
    }
    // Each waiting player goes to a host with room, or, when there is none, to the next
    // waiting player; of two waiting players the one who waited longer hosts.
    for (Registration* client = nextWaiting(now); client; client = nextWaiting(now)) {
        if (Registration* host = nextHost()) {
            client->bQueuedWaiting = false;
            waiting_.pop_front();
            match(*host, *client, now);
            continue;
        }
        const QueueEntry first = waiting_.front();
        waiting_.pop_front();
        Registration* other = nextWaiting(now);
        if (!other) {
            waiting_.push_front(first);
            break;
        }
        client->bQueuedWaiting = false;
        other->bQueuedWaiting = false;
        waiting_.pop_front();
        match(*client, *other, now);
    }
    if (now >= nextDropReport_) {
        nextDropReport_ = now + kDropReportPeriod;
        if (counters_.dropped > droppedReported_)
            log(formatString(u"Dropped %d datagrams that were not master-server messages.",
                             static_cast<int32_t>(counters_.dropped - droppedReported_)));
        droppedReported_ = counters_.dropped;
    }
}

size_t MasterServer::maxUnanswered() const {
    const size_t most = static_cast<size_t>(std::max(settings_.maxRegistrations, 0));
    return most - most / 4;
}

bool MasterServer::wasRefusedRecently(uint64_t key, double now) const {
    const auto it = refusedAt_.find(key);
    return it != refusedAt_.end() && now - it->second <= 2.0 * settings_.heartbeatInterval;
}

void MasterServer::rememberRefusal(uint64_t key, double now) {
    const auto [it, added] = refusedAt_.insert_or_assign(key, now);
    if (!added) return;
    refusedOrder_.push_back(key);
    if (refusedOrder_.size() <= kRememberedRefusals) return;
    refusedAt_.erase(refusedOrder_.front());
    refusedOrder_.pop_front();
}

void MasterServer::erase(std::unordered_map<uint64_t, Registration>::iterator it) {
    if (!it->second.bAnswered) {
        --unanswered_;
    } else {
        removeAnsweredKey(it->second.source.hostAddress(), it->first);
    }
    registrations_.erase(it);
}

bool MasterServer::addressHasRoom(const NetAddress& source) const {
    const auto held = answeredByAddress_.find(source.hostAddress());
    return held == answeredByAddress_.end() || held->second.size() < size_t(std::max(settings_.maxRegistrationsPerAddress, 0));
}

void MasterServer::countAnswered(Registration& r) {
    r.bAnswered = true;
    addAnsweredKey(r.source.hostAddress(), keyOf(r.source));
}

void MasterServer::addAnsweredKey(uint32_t address, uint64_t key) {
    std::vector<uint64_t>& keys = answeredByAddress_[address];
    if (keys.size() < addressesByCount_.size()) addressesByCount_[keys.size()].erase(address);
    keys.push_back(key);
    if (addressesByCount_.size() <= keys.size()) addressesByCount_.resize(keys.size() + 1);
    addressesByCount_[keys.size()].insert(address);
}

void MasterServer::removeAnsweredKey(uint32_t address, uint64_t key) {
    const auto held = answeredByAddress_.find(address);
    if (held == answeredByAddress_.end()) return;
    std::vector<uint64_t>& keys = held->second;
    const auto at = std::find(keys.begin(), keys.end(), key);
    if (at == keys.end()) return;
    addressesByCount_[keys.size()].erase(address);
    keys.erase(at);
    if (keys.empty()) {
        answeredByAddress_.erase(held);
        return;
    }
    addressesByCount_[keys.size()].insert(address);
}

bool MasterServer::displaceForAnsweringSource(const NetAddress& source) {
    const auto own = answeredByAddress_.find(source.hostAddress());
    const size_t newcomerWouldHold = (own == answeredByAddress_.end() ? 0 : own->second.size()) + 1;
    for (size_t count = addressesByCount_.size(); count-- > newcomerWouldHold + 1;) {
        if (addressesByCount_[count].empty()) continue;
        const uint32_t address = *addressesByCount_[count].begin();
        const std::vector<uint64_t>& keys = answeredByAddress_[address];
        auto oldest = registrations_.end();
        for (uint64_t key : keys) {
            const auto it = registrations_.find(key);
            if (it != registrations_.end() && (oldest == registrations_.end() || it->second.lastHeard < oldest->second.lastHeard))
                oldest = it;
        }
        if (oldest == registrations_.end()) return false;
        if (settings_.bVerbose) log(formatString(u"Displaced %s.", oldest->second.source.toString()));
        erase(oldest);
        ++counters_.displaced;
        return true;
    }
    return false;
}

void MasterServer::expire(double now) {
    // A game answers its REGISTERED with its next heartbeat one interval later; a registration
    // that has not answered after two came from a source that never hears us.
    const double limit = now - 3.0 * settings_.heartbeatInterval;
    const double unansweredLimit = now - 2.0 * settings_.heartbeatInterval;
    int32_t expired = 0;
    for (auto it = registrations_.begin(); it != registrations_.end();) {
        if (it->second.lastHeard < (it->second.bAnswered ? limit : unansweredLimit)) {
            if (settings_.bVerbose) log(formatString(u"Expired %s.", it->second.source.toString()));
            auto next = std::next(it);
            erase(it);
            it = next;
            ++expired;
        } else {
            ++it;
        }
    }
    counters_.expired += static_cast<uint64_t>(expired);
    if (expired > 0) log(formatString(u"Expired %d silent registrations.", expired));
}
