// The comparison of two lockstep audits.
#include "net/LockstepCheck.h"

#include <algorithm>

#include "base/Format.h"

namespace {

WString sideText(const std::vector<LockstepDifference::Neighbour>& side, uint64_t index) {
    for (const LockstepDifference::Neighbour& n : side)
        if (n.index == index) return LockstepAudit::describe(n.entry);
    return u"nothing";
}

} // namespace

WString LockstepDifference::summary() const {
    if (kind == OBJECTS) return u"registered objects at the end: " + objects;
    if (kind == DRAWS)
        return formatString(u"shared draws after entry %llu: server %llu, client %llu",
                            static_cast<unsigned long long>(index), static_cast<unsigned long long>(serverDraws),
                            static_cast<unsigned long long>(clientDraws));
    return formatString(u"entry %llu: server %s, client %s", static_cast<unsigned long long>(index),
                        sideText(server, index), sideText(client, index));
}

WString LockstepDifference::describe() const {
    WString text = summary();
    const auto list = [&](const char16_t* title, const std::vector<Neighbour>& side) {
        text += formatString(u"\n%s:", WString(title));
        if (side.empty()) text += u"\n    (nothing)";
        for (const Neighbour& n : side)
            text += formatString(u"\n  %s [%llu] %s", WString(n.index == index ? u">" : u" "),
                                 static_cast<unsigned long long>(n.index), LockstepAudit::describe(n.entry));
    };
    list(u"server", server);
    list(u"client", client);
    return text;
}

bool LockstepCheck::finishObjects(const std::map<WString, int32_t>& server, const std::map<WString, int32_t>& client) {
    if (difference_) return false;
    WString differing;
    const auto countIn = [](const std::map<WString, int32_t>& side, const WString& name) {
        const auto it = side.find(name);
        return it == side.end() ? 0 : it->second;
    };
    std::map<WString, int32_t> names = server;
    names.insert(client.begin(), client.end());
    for (const auto& [name, unused] : names) {
        const int32_t s = countIn(server, name), c = countIn(client, name);
        if (s == c) continue;
        if (!differing.empty()) differing += u"; ";
        differing += formatString(u"%s server %d, client %d", name, s, c);
    }
    if (differing.empty()) return true;
    LockstepDifference difference;
    difference.kind = LockstepDifference::OBJECTS;
    difference.index = next_;
    difference.objects = differing;
    difference_ = std::move(difference);
    return false;
}

bool LockstepCheck::compare(LockstepAudit& server, LockstepAudit& client) {
    if (difference_) {
        collectNeighbours(server, client);
        return false;
    }
    if (!server.bJoined || !client.bJoined) return true;
    const uint64_t end = std::min(server.recorded(), client.recorded());
    for (; next_ < end; ++next_) {
        const LockstepAudit::Entry* a = server.at(next_);
        const LockstepAudit::Entry* b = client.at(next_);
        // Both are kept: nothing at or after next_ is ever forgotten.
        if (!a || !b || !a->sameAs(*b)) {
            found(LockstepDifference::ENTRY, next_, server, client);
            return false;
        }
    }
    const uint64_t keep = next_ > kNeighbours ? next_ - kNeighbours : 0;
    server.forgetBefore(keep);
    client.forgetBefore(keep);
    return true;
}

bool LockstepCheck::finish(LockstepAudit& server, LockstepAudit& client) {
    if (!compare(server, client)) return false;
    if (server.recorded() != client.recorded()) {
        const bool serverLonger = server.recorded() > client.recorded();
        found(serverLonger ? LockstepDifference::ONLY_ON_SERVER : LockstepDifference::ONLY_ON_CLIENT, next_, server,
              client);
        return false;
    }
    if (server.draws() != client.draws()) {
        found(LockstepDifference::DRAWS, next_, server, client);
        return false;
    }
    return true;
}

void LockstepCheck::found(LockstepDifference::Kind kind, uint64_t index, const LockstepAudit& server,
                          const LockstepAudit& client) {
    difference_.emplace();
    difference_->kind = kind;
    difference_->index = index;
    collectNeighbours(server, client);
}

void LockstepCheck::collectNeighbours(const LockstepAudit& server, const LockstepAudit& client) {
    LockstepDifference& d = *difference_;
    const uint64_t from = d.index > kNeighbours ? d.index - kNeighbours : 0;
    const auto collect = [&](const LockstepAudit& audit, std::vector<LockstepDifference::Neighbour>& out) {
        out.clear();
        for (uint64_t i = from; i <= d.index + kNeighbours; ++i)
            if (const LockstepAudit::Entry* entry = audit.at(i)) out.push_back({i, *entry});
    };
    collect(server, d.server);
    collect(client, d.client);
    d.serverDraws = server.draws();
    d.clientDraws = client.draws();
}
