// The reader of network recordings and the pace of their messages.
#include "net/NetPlayback.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "base/Text.h"
#include "io/File.h"
#include "net/Node.h"
#include "net/QovNetwork.h"
#include "net/RecordingFormat.h"
#include "util/Version.h"
#include "wire/NetRandom.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(NetPlayback, QovBase, nullptr)

namespace {
NetPlayback::FastForwardKeySource fastForwardKeySource = nullptr;
} // namespace

void NetPlayback::setFastForwardKeySource(FastForwardKeySource source) { fastForwardKeySource = source; }

bool NetPlayback::isFastForwardHeld() { return fastForwardKeySource && fastForwardKeySource(); }

NetPlayback::NetPlayback(const WString& path) : file(std::make_unique<File>(path, File::MODE_READ)), path_(path) {
    if (!file->bOpen) {
        file.reset();
        finish(u"it cannot be opened");
    }
}

NetPlayback::~NetPlayback() = default;

bool NetPlayback::readExact(uint8_t* out, int32_t n) {
    const int32_t got = file->read(out, n);
    if (got > 0) position_ += static_cast<uint32_t>(got);
    return got == n;
}

bool NetPlayback::readRecordTime(double& time) {
    uint8_t bytes[recording::kRecordTimeBytes];
    const uint32_t before = position_;
    if (!readExact(bytes, recording::kRecordTimeBytes)) {
        // Records may end anywhere after a whole one: no byte of a next one is the normal end.
        if (position_ != before) finish(u"its last record is cut short");
        return false;
    }
    time = recording::getF64(bytes);
    if (!std::isfinite(time)) {
        finish(u"a record's time is not a finite number");
        return false;
    }
    return true;
}

bool NetPlayback::playbackHeader(uint32_t& hostUID, double& tickInterval, NetRandom& random) {
    if (!file) return false;
    uint8_t header[recording::kHeaderBytes];
    if (!readExact(header, recording::kHeaderBytes)) {
        finish(u"its header is cut short");
        return false;
    }
    // Only the text up to the zero byte counts. The foreign texts are not logged: they could
    // hold line breaks that forge log lines.
    if (readUtf8Field(header, recording::kNameField) != PRODUCT_TAG) {
        finish(u"it was made by another game");
        return false;
    }
    if (readUtf8Field(header + recording::kNameField, recording::kVersionField) != VERSION_TAG) {
        finish(u"it was made by another version of the game");
        return false;
    }
    const uint32_t randomSize = recording::getU32(header + recording::kRandomSizeOffset);
    if (randomSize != recording::kRandomSize) {
        finish(formatString(u"its random state has %u bytes instead of %u", randomSize, recording::kRandomSize));
        return false;
    }
    const double interval = recording::getF64(header + recording::kIntervalOffset);
    if (!(interval >= kMinTickInterval && interval <= kMaxTickInterval)) {
        finish(u"its network tick interval is out of range");
        return false;
    }
    NetRandom loaded;
    if (!loaded.loadState(header + recording::kRandomOffset, recording::kRandomSize)) {
        finish(u"its random state is damaged");
        return false;
    }
    hostUID = recording::getU32(header + recording::kHostUidOffset);
    tickInterval = interval;
    random = loaded;
    maxGap_ = std::max(kMaxRecordGap, 2.0 * interval);

    double first = 0.0;
    const uint32_t afterHeader = position_;
    if (!readRecordTime(first)) {
        if (position_ == afterHeader) QOV_LOG(u"Recording '%s' holds no message.", path_);
        return true;
    }
    const double now = QovNetwork::currentTime();
    bFinished = false;
    lastRecordTime_ = first;
    timeOffset = now - first;
    nextTime = now;
    return true;
}

std::unique_ptr<Packet> NetPlayback::nextPacket() {
    if (!file || bFinished) return nullptr;
    const double now = QovNetwork::currentTime();
    if (nextTime > now) return nullptr;

    uint8_t lengthBytes[recording::kRecordLengthBytes];
    if (!readExact(lengthBytes, recording::kRecordLengthBytes)) {
        finish(u"its last record is cut short");
        return nullptr;
    }
    const uint32_t length = recording::getU32(lengthBytes);
    // A role never takes a longer message from a peer, so none can have been recorded.
    if (length > uint32_t(Node::kMaxMessageBytes)) {
        finish(formatString(u"a record claims %u bytes, more than any message", length));
        return nullptr;
    }
    if (position_ > file->size || length > file->size - position_) {
        finish(u"its last record is cut short");
        return nullptr;
    }
    std::vector<uint8_t> bytes(length);
    if (!readExact(bytes.data(), static_cast<int32_t>(length))) {
        finish(u"it could not be read to the end");
        return nullptr;
    }
    auto packet = std::make_unique<Packet>(Packet::FLAG_COMMANDS, 0);
    packet->loadForReading(bytes.data(), static_cast<int32_t>(length));
    packet->timeStamp = now;

    double time = 0.0;
    if (!readRecordTime(time)) {
        bFinished = true;
        return packet;
    }
    nextTime = time + timeOffset;
    if (!std::isfinite(nextTime)) {
        finish(u"a record's time is out of range");
        return packet;
    }
    const double gap = time - lastRecordTime_;
    lastRecordTime_ = time;
    if (gap > maxGap_) {
        finish(
            formatString(u"two records are more than %.0lf seconds apart, longer than a game stays silent", maxGap_));
        return packet;
    }
    // Fast forward: the next message is due now, and those after it keep their spacing from it.
    if (isFastForwardHeld()) {
        timeOffset -= nextTime - now;
        nextTime = now;
    }
    return packet;
}

void NetPlayback::finish(const WString& reason) {
    QOV_LOG(u"Recording '%s': %s; the playback ends.", path_, reason);
    bFinished = true;
}
