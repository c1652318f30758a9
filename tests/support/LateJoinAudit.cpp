// The late joiners' audits against the server's.
#include "LateJoinAudit.h"

#include <algorithm>
#include <limits>
#include <map>

#include "FatalTrap.h"
#include "net/Client.h"
#include "net/NetRole.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"

namespace {

std::string described(const LockstepAudit::Entry& entry) { return testUtf8(LockstepAudit::describe(entry)); }

std::map<std::string, int32_t> countsOf(const NetRole& role) {
    std::map<std::string, int32_t> counts;
    for (const auto& [uid, object] : role.objectMap) counts[testUtf8(object->getRuntimeClass()->getName())] += 1;
    return counts;
}

} // namespace

LateJoinAudit::Follow* LateJoinAudit::find(uint32_t uid) {
    for (Follow& f : follows_)
        if (f.uid == uid && f.bActive) return &f;
    return nullptr;
}

const LateJoinAudit::Follow* LateJoinAudit::find(uint32_t uid) const {
    // The latest follow of the UID, active or finished.
    for (auto it = follows_.rbegin(); it != follows_.rend(); ++it)
        if (it->uid == uid) return &*it;
    return nullptr;
}

void LateJoinAudit::serverJoins(const NetRole& server, uint32_t peerUid) {
    Follow follow;
    follow.uid = peerUid;
    follow.serverFrom = server.audit.recorded();
    follow.serverDraws = server.audit.draws();
    for (const auto& [uid, object] : server.objectMap) follow.snapshot.emplace_back(uid, object->getRuntimeClass());
    std::sort(follow.snapshot.begin(), follow.snapshot.end());
    if (std::none_of(follows_.begin(), follows_.end(), [](const Follow& f) { return f.bActive; })) {
        tail_.clear();
        tailFirst_ = follow.serverFrom;
    }
    follows_.push_back(std::move(follow));
}

void LateJoinAudit::take(char side, const LockstepAudit::Entry& entry) {
    if (side != 'S') return;
    const uint64_t index = taken_++;
    const bool followed = std::any_of(follows_.begin(), follows_.end(), [](const Follow& f) { return f.bActive; });
    if (index < tailFirst_ || !followed) return;
    if (tail_.empty()) tailFirst_ = index;
    tail_.push_back(entry);
}

bool LateJoinAudit::fail(Follow& follow, std::string text) {
    follow.difference = std::move(text);
    return false;
}

bool LateJoinAudit::compare(Client& joiner) {
    LockstepAudit& audit = joiner.audit;
    // Nothing to compare before the snapshot has come.
    if (!audit.bJoined) return true;
    Follow* f = find(joiner.hostUID);
    if (!f) return false;
    if (!f->difference.empty()) return false;
    const uint64_t inSnapshot = f->snapshot.size();
    for (; f->next < audit.recorded(); ++f->next) {
        const LockstepAudit::Entry* got = audit.at(f->next);
        if (!got) return fail(*f, "entry " + std::to_string(f->next) + " of the joiner was forgotten");
        if (f->next < inSnapshot) {
            const auto& [uid, cls] = f->snapshot[size_t(f->next)];
            if (got->kind != LockstepAudit::Entry::CREATION || got->uid != uid || got->cls != cls)
                return fail(*f, "snapshot entry " + std::to_string(f->next) + ": joiner " + described(*got) +
                                    ", server object uid=" + std::to_string(uid));
            continue;
        }
        const uint64_t at = f->serverFrom + (f->next - inSnapshot);
        if (at >= tailFirst_ + tail_.size()) break;
        LockstepAudit::Entry expected = tail_[size_t(at - tailFirst_)];
        expected.drawsBefore -= f->serverDraws;
        if (!expected.sameAs(*got)) {
            std::string text = "entry " + std::to_string(at) + " of the server: server " + described(expected) +
                               ", joiner " + described(*got);
            // The server's entries before it, for the neighbourhood of the difference.
            for (uint64_t back = std::max(tailFirst_, at >= 3 ? at - 3 : 0); back < at; ++back)
                text += "\n  before: " + described(tail_[size_t(back - tailFirst_)]);
            return fail(*f, std::move(text));
        }
    }
    audit.forgetBefore(f->next);
    trim();
    return true;
}

bool LateJoinAudit::finish(Client& joiner, const NetRole& server) {
    Follow* f = find(joiner.hostUID);
    if (!f) return false;
    const bool agreed = compare(joiner);
    f->bActive = false;
    trim();
    if (!agreed) return false;
    const uint64_t serverEntries = server.audit.recorded() - f->serverFrom;
    const uint64_t joinerEntries = joiner.audit.recorded() - std::min<uint64_t>(joiner.audit.recorded(), f->snapshot.size());
    if (joinerEntries != serverEntries)
        return fail(*f, "the joiner recorded " + std::to_string(joinerEntries) + " entries after its snapshot, the server " +
                            std::to_string(serverEntries));
    const uint64_t serverDraws = server.audit.draws() - f->serverDraws;
    if (joiner.audit.draws() != serverDraws)
        return fail(*f, "shared draws since the join: server " + std::to_string(serverDraws) + ", joiner " +
                            std::to_string(joiner.audit.draws()));
    const std::map<std::string, int32_t> held = countsOf(joiner), expected = countsOf(server);
    std::map<std::string, int32_t> names = expected;
    names.insert(held.begin(), held.end());
    std::string differing;
    for (const auto& [name, unused] : names) {
        const auto s = expected.find(name), j = held.find(name);
        const int32_t a = s == expected.end() ? 0 : s->second, b = j == held.end() ? 0 : j->second;
        if (a != b) differing += " " + name + " server " + std::to_string(a) + ", joiner " + std::to_string(b) + ";";
    }
    if (!differing.empty()) return fail(*f, "registered objects at the end:" + differing);
    return true;
}

std::string LateJoinAudit::difference(const Client& joiner) const {
    const Follow* f = find(joiner.hostUID);
    return f ? f->difference : std::string("never followed");
}

uint64_t LateJoinAudit::compared(const Client& joiner) const {
    const Follow* f = find(joiner.hostUID);
    return f ? f->next : 0;
}

void LateJoinAudit::trim() {
    uint64_t keepFrom = std::numeric_limits<uint64_t>::max();
    for (const Follow& f : follows_)
        if (f.bActive)
            keepFrom = std::min(keepFrom, f.serverFrom + (f.next - std::min<uint64_t>(f.next, f.snapshot.size())));
    if (keepFrom == std::numeric_limits<uint64_t>::max()) {
        tailFirst_ = taken_;
        tail_.clear();
        return;
    }
    while (!tail_.empty() && tailFirst_ < keepFrom) {
        tail_.pop_front();
        ++tailFirst_;
    }
}
