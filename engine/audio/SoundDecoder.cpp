// The decode worker of sound effects and the hand-over of its samples.
#include "audio/SoundDecoder.h"

#include <utility>

#include "plat/Audio.h"

namespace audio = plat::audio;

bool SoundDecoder::Request::take(uint32_t& sample, int32_t& error) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!done_) return false;
    sample = std::exchange(sample_, 0);
    error = error_;
    return true;
}

void SoundDecoder::Request::abandon() {
    uint32_t unwanted = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        abandoned_ = true;
        unwanted = std::exchange(sample_, 0);
    }
    if (unwanted != 0) audio::freeSample(unwanted);
}

SoundDecoder::~SoundDecoder() {
    if (!thread_.joinable()) return;
    std::deque<std::shared_ptr<Request>> dropped;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(queued_);
    }
    wake_.notify_all();
    thread_.join();
    for (const std::shared_ptr<Request>& request : dropped) {
        const std::lock_guard<std::mutex> lock(request->mutex_);
        request->done_ = true;
        request->error_ = audio::kErrorInit;
    }
}

std::shared_ptr<SoundDecoder::Request> SoundDecoder::decode(std::vector<uint8_t> bytes, uint32_t maxPlaybacks,
                                                            uint32_t flags) {
    auto request = std::make_shared<Request>();
    request->bytes_ = std::move(bytes);
    request->maxPlaybacks_ = maxPlaybacks;
    request->flags_ = flags;
    if (inline_) {
        serve(*request);
        return request;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(*this); });
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(request);
    }
    wake_.notify_one();
    return request;
}

void SoundDecoder::hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = true;
}

void SoundDecoder::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (held_) {
        held_ = false;
        wake_.notify_all();
    }
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

void SoundDecoder::run(SoundDecoder& decoder) {
    std::unique_lock<std::mutex> lock(decoder.mutex_);
    for (;;) {
        decoder.wake_.wait(lock, [&decoder] { return decoder.stopping_ || (!decoder.queued_.empty() && !decoder.held_); });
        if (decoder.stopping_) return;
        std::shared_ptr<Request> request = std::move(decoder.queued_.front());
        decoder.queued_.pop_front();
        decoder.busy_ = true;
        lock.unlock();
        serve(*request);
        request.reset();
        lock.lock();
        decoder.busy_ = false;
        decoder.idle_.notify_all();
    }
}

uint32_t SoundDecoder::loadNow(const std::vector<uint8_t>& bytes, uint32_t maxPlaybacks, uint32_t flags,
                               int32_t& error) {
    // An empty file is still handed over as bytes (none of them), for the decoder to refuse.
    static const uint8_t kNone = 0;
    const uint32_t sample = audio::loadSample(bytes.empty() ? &kNone : bytes.data(), 0,
                                              static_cast<uint32_t>(bytes.size()), maxPlaybacks, flags);
    error = sample == 0 ? audio::lastError() : audio::kOk;
    return sample;
}

void SoundDecoder::serve(Request& request) {
    bool wanted = false;
    {
        const std::lock_guard<std::mutex> lock(request.mutex_);
        wanted = !request.abandoned_;
    }
    uint32_t sample = 0;
    int32_t error = audio::kOk;
    if (wanted) sample = loadNow(request.bytes_, request.maxPlaybacks_, request.flags_, error);
    // The sample holds its own decoded copy: the file's bytes go at once.
    std::vector<uint8_t>().swap(request.bytes_);
    {
        const std::lock_guard<std::mutex> lock(request.mutex_);
        if (!request.abandoned_) {
            request.done_ = true;
            request.sample_ = sample;
            request.error_ = error;
            return;
        }
    }
    if (sample != 0) audio::freeSample(sample);
}
