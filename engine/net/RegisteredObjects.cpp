// A role's registered objects by UID: a direct table, and a hash table for the large UIDs.
#include "net/RegisteredObjects.h"

#include <algorithm>
#include <stdexcept>

RegisteredObjects::iterator::iterator(const RegisteredObjects* table, size_t index, Overflow::const_iterator overflow)
    : table_(table), index_(index), overflow_(overflow) {
    settle();
}

void RegisteredObjects::iterator::settle() {
    const std::vector<DirectEntry>& direct = table_->direct_;
    while (index_ < direct.size() && !direct[index_].object) ++index_;
    if (index_ < direct.size()) {
        entry_ = {int32_t(index_), direct[index_].object};
        return;
    }
    if (overflow_ != table_->overflow_.end()) entry_ = {overflow_->first, overflow_->second};
}

RegisteredObjects::iterator& RegisteredObjects::iterator::operator++() {
    if (index_ < table_->direct_.size())
        ++index_;
    else
        ++overflow_;
    settle();
    return *this;
}

RegisteredObjects::iterator RegisteredObjects::begin() const { return iterator(this, 0, overflow_.begin()); }

RegisteredObjects::iterator RegisteredObjects::end() const { return iterator(this, direct_.size(), overflow_.end()); }

RegisteredObjects::iterator RegisteredObjects::find(int32_t uid) const {
    if (uid >= 0 && size_t(uid) < direct_.size())
        return direct_[size_t(uid)].object ? iterator(this, size_t(uid), overflow_.begin()) : end();
    if (uid >= 0 && uid < kDirectUids) return end();
    return iterator(this, direct_.size(), overflow_.find(uid));
}

QovBase* RegisteredObjects::at(int32_t uid) const {
    QovBase* object = lookup(uid);
    if (!object) throw std::out_of_range("no object registered with this UID");
    return object;
}

bool RegisteredObjects::insert(int32_t uid, QovBase* object, const RuntimeClass* cls) {
    ++size_;
    if (uid < 0 || uid >= kDirectUids) {
        overflow_.emplace(uid, object);
        return false;
    }
    bool grew = false;
    if (direct_.size() <= size_t(uid)) {
        reserveDirect();
        madeByInsert_ += size_t(uid) + 1 - direct_.size();
        direct_.resize(size_t(uid) + 1);
        grew = true;
    }
    used_ = std::max(used_, size_t(uid) + 1);
    direct_[size_t(uid)] = DirectEntry{object, cls};
    return grew;
}

bool RegisteredObjects::prepare() {
    const size_t wanted = std::min(used_ + kReadyEntries, size_t(kDirectUids));
    if (direct_.size() >= wanted) return false;
    reserveDirect();
    direct_.resize(std::min(wanted, direct_.size() + kPrepareEntries));
    return true;
}

// Room for every UID the table ever holds, reserved at once (16 MB of address space, made only
// as the UIDs come near): the table grows in place and is never copied into fresh memory in
// the frame that a wave's objects are numbered, however long the game.
void RegisteredObjects::reserveDirect() {
    if (direct_.capacity() < size_t(kDirectUids)) direct_.reserve(size_t(kDirectUids));
}

void RegisteredObjects::erase(int32_t uid) {
    if (uid >= 0 && size_t(uid) < direct_.size()) {
        if (direct_[size_t(uid)].object) --size_;
        direct_[size_t(uid)] = DirectEntry{};
        return;
    }
    size_ -= overflow_.erase(uid);
}

void RegisteredObjects::clear() {
    direct_.clear();
    overflow_.clear();
    size_ = 0;
    used_ = 0;
}
