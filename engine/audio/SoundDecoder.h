// Sound effects' files decoded into audio samples on a worker thread, so that the first play of
// an effect costs the game thread no decode. The game thread hands over the file's bytes and
// later takes the sample from the request; nothing it does waits for a decode. A request that
// its sound gives up (the sample freed, the sound gone) frees its sample whenever the decode
// ends, so no sample outlives the sound that asked for it.
//
// Threads: decode(), finish(), setInline() and every call of a Request run on the game thread;
// the worker touches a request only under the request's own mutex (its bytes, which nobody
// else reads after the hand-over, excepted). The audio facade serialises the samples itself.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SoundDecoder {
public:
    // One file handed over, shared by the sound that asked and the worker until both let go.
    class Request {
    public:
        // True once the decode has ended: `sample` is then the sample, the caller's from now
        // on, or 0 with the audio facade's error code in `error` (kErrorInit when the decoder
        // stopped before the file's turn, or the device went meanwhile).
        bool take(uint32_t& sample, int32_t& error);
        // The sound no longer wants the sample: it is freed now, or by the worker when the
        // decode ends; a request not begun is never decoded.
        void abandon();

    private:
        friend class SoundDecoder;
        std::vector<uint8_t> bytes_;
        uint32_t maxPlaybacks_ = 0;
        uint32_t flags_ = 0;
        std::mutex mutex_;
        bool done_ = false;
        bool abandoned_ = false;
        uint32_t sample_ = 0;
        int32_t error_ = 0;
    };

    SoundDecoder() = default;
    // Requests not begun end undecoded (kErrorInit); the one under way ends first.
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Hands over a whole file to be made a sample with loadSample's maxChannels and flags. The
    // worker starts with the first request.
    std::shared_ptr<Request> decode(std::vector<uint8_t> bytes, uint32_t maxPlaybacks, uint32_t flags);
    // Makes a sample of the whole file at once on the calling thread: the sample, or 0 with the
    // audio facade's error code in `error`.
    static uint32_t loadNow(const std::vector<uint8_t>& bytes, uint32_t maxPlaybacks, uint32_t flags,
                            int32_t& error);
    // Keeps the worker from beginning a request until the next finish() (for tests that look at
    // a sound while its decode is still under way, whatever the machine's load).
    void hold();
    // Waits until every request handed over so far has ended, after lifting a hold (for tests
    // and measurements).
    void finish();
    // While set, decode() decodes at once on the calling thread, as the engine did before it
    // had a worker (to measure both side by side).
    void setInline(bool inlineDecodes) { inline_ = inlineDecodes; }
    bool isInline() const { return inline_; }

private:
    static void run(SoundDecoder& decoder);
    // Decodes the request unless it was given up, then hands the sample over or frees it.
    static void serve(Request& request);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Request>> queued_;
    bool busy_ = false;
    bool stopping_ = false;
    bool held_ = false;
    std::thread thread_;
    bool inline_ = false;
};
