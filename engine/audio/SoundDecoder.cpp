// The decode worker of sound effects and music streams and the hand-over of its samples and
// streams.
#include "audio/SoundDecoder.h"

#include <algorithm>
#include <utility>

#include "plat/Audio.h"

namespace audio = plat::audio;

const int32_t SoundDecoder::Job::kStopped = audio::kErrorInit;

bool SoundDecoder::Job::take(uint32_t& handle, int32_t& error) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!done_) return false;
    handle = std::exchange(handle_, 0);
    error = error_;
    return true;
}

void SoundDecoder::Job::end(uint32_t handle, int32_t error) {
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    handle_ = handle;
    error_ = error;
}

void SoundDecoder::Request::abandon() {
    uint32_t unwanted = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        abandoned_ = true;
        unwanted = std::exchange(handle_, 0);
    }
    if (unwanted != 0) audio::freeSample(unwanted);
}

void SoundDecoder::Request::serve() {
    bool wanted = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        wanted = !abandoned_;
    }
    uint32_t sample = 0;
    int32_t error = audio::kOk;
    if (wanted) sample = loadNow(bytes_, maxPlaybacks_, flags_, error);
    // The sample holds its own decoded copy: the file's bytes go at once.
    std::vector<uint8_t>().swap(bytes_);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!abandoned_) {
            done_ = true;
            handle_ = sample;
            error_ = error;
            return;
        }
    }
    if (sample != 0) audio::freeSample(sample);
}

void SoundDecoder::StreamOpen::serve() {
    const uint32_t stream = audio::createStream(bytes_, 0, size_, flags_);
    const int32_t error = stream == 0 ? audio::lastError() : audio::kOk;
    if (stream != 0 && play_) startStream(stream, startFraction_);
    end(stream, error);
}

SoundDecoder::~SoundDecoder() {
    if (!thread_.joinable()) return;
    std::deque<std::shared_ptr<Job>> dropped;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(queued_);
    }
    wake_.notify_all();
    thread_.join();
    for (const std::shared_ptr<Job>& job : dropped) job->drop();
}

void SoundDecoder::hand(std::shared_ptr<Job> job) {
    if (inline_) {
        job->serve();
        return;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(*this); });
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::shared_ptr<SoundDecoder::Request> SoundDecoder::decode(std::vector<uint8_t> bytes, uint32_t maxPlaybacks,
                                                            uint32_t flags) {
    auto request = std::make_shared<Request>();
    request->bytes_ = std::move(bytes);
    request->maxPlaybacks_ = maxPlaybacks;
    request->flags_ = flags;
    hand(request);
    return request;
}

std::shared_ptr<SoundDecoder::StreamOpen> SoundDecoder::open(const uint8_t* bytes, uint32_t size, uint32_t flags,
                                                             bool play, float startFraction) {
    auto open = std::make_shared<StreamOpen>();
    open->bytes_ = bytes;
    open->size_ = size;
    open->flags_ = flags;
    open->play_ = play;
    open->startFraction_ = startFraction;
    hand(open);
    return open;
}

bool SoundDecoder::withdraw(StreamOpen& open) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto queued = std::find_if(queued_.begin(), queued_.end(),
                                     [&open](const std::shared_ptr<Job>& job) { return job.get() == &open; });
    if (queued != queued_.end()) {
        queued_.erase(queued);
        idle_.notify_all();
        return true;
    }
    idle_.wait(lock, [this, &open] { return current_ != &open; });
    return false;
}

void SoundDecoder::startStream(uint32_t stream, float startFraction) {
    audio::channelSetAttribute(stream, audio::kAttribVol, 1.0f);
    audio::channelPlay(stream, true);
    const auto length = static_cast<int32_t>(audio::channelLength(stream, audio::kPosByte));
    if (length > 0 && startFraction > 0.0f) {
        const float fraction = std::min(startFraction, 1.0f);
        const auto position = static_cast<uint32_t>(static_cast<float>(length) * fraction);
        audio::channelSetPosition(stream, position, audio::kPosByte);
    }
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
    idle_.wait(lock, [this] { return queued_.empty() && current_ == nullptr; });
}

void SoundDecoder::run(SoundDecoder& decoder) {
    std::unique_lock<std::mutex> lock(decoder.mutex_);
    for (;;) {
        decoder.wake_.wait(lock, [&decoder] { return decoder.stopping_ || (!decoder.queued_.empty() && !decoder.held_); });
        if (decoder.stopping_) return;
        std::shared_ptr<Job> job = std::move(decoder.queued_.front());
        decoder.queued_.pop_front();
        decoder.current_ = job.get();
        lock.unlock();
        job->serve();
        job.reset();
        lock.lock();
        decoder.current_ = nullptr;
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
