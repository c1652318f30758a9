// The writer of network recordings.
#include "net/NetRecorder.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/Log.h"
#include "base/Text.h"
#include "io/File.h"
#include "net/RecordingFormat.h"
#include "util/Version.h"
#include "wire/NetRandom.h"
#include "wire/Packet.h"

NetRecorder::NetRecorder(const WString& path, uint32_t hostUID, double tickInterval, const NetRandom& random)
    : path_(path), file_(std::make_unique<File>(path, File::MODE_WRITE)) {
    if (!file_->bOpen) {
        QOV_LOG(u"Could not create the recording '%s'; the game is not recorded.", path_);
        file_.reset();
        return;
    }
    uint8_t header[recording::kHeaderBytes] = {};
    storeUtf8Field(header, recording::kNameField, PRODUCT_TAG);
    storeUtf8Field(header + recording::kNameField, recording::kVersionField, VERSION_TAG);
    recording::putU32(header + recording::kHostUidOffset, hostUID);
    recording::putF64(header + recording::kIntervalOffset, tickInterval);
    recording::putU32(header + recording::kRandomSizeOffset, recording::kRandomSize);
    uint8_t state[NetRandom::STATE_SIZE];
    random.saveState(state);
    std::copy(std::begin(state), std::end(state), header + recording::kRandomOffset);
    if (writeAll(header, recording::kHeaderBytes)) QOV_LOG(u"Recording the game to '%s'.", path_);
}

NetRecorder::~NetRecorder() = default;

void NetRecorder::record(const Packet& message) {
    if (!file_) return;
    const int32_t length = message.size();
    std::vector<uint8_t> bytes(size_t(recording::kRecordTimeBytes + recording::kRecordLengthBytes) + size_t(length));
    recording::putF64(bytes.data(), message.timeStamp);
    recording::putU32(bytes.data() + recording::kRecordTimeBytes, static_cast<uint32_t>(length));
    if (length > 0)
        std::copy(message.data(), message.data() + length,
                  bytes.data() + recording::kRecordTimeBytes + recording::kRecordLengthBytes);
    writeAll(bytes.data(), static_cast<int32_t>(bytes.size()));
}

bool NetRecorder::writeAll(const uint8_t* bytes, int32_t n) {
    if (file_->write(bytes, n) == n && file_->flush()) return true;
    QOV_LOG(u"Could not write the recording '%s'; recording stops.", path_);
    file_.reset();
    return false;
}
