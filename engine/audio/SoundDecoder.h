// Sound effects' files decoded into audio samples on a worker thread, so that the first play of
// an effect costs the game thread no decode; and music streams opened there (the file's headers
// read, the decoder set up) and started, so that starting a piece of music costs the game
// thread no more than handing it over. The game thread hands over the file's bytes and later
// takes the sample or stream from the request; nothing it does waits for a decode, except a
// stream that it must settle at once (see withdraw). A request that its sound gives up (the
// sample freed, the sound gone) frees its sample whenever the decode ends, so no sample
// outlives the sound that asked for it.
//
// Threads: decode(), open(), withdraw(), finish(), setInline() and every call of a Request or
// a StreamOpen run on the game thread; the worker touches a request only under the request's
// own mutex (its bytes, which nobody else reads after the hand-over, excepted). The audio
// facade serialises the samples and streams itself.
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
    // What the worker serves, in the order handed over, and the handle it makes.
    class Job {
    public:
        virtual ~Job() = default;
        // True once the job has ended: `handle` is then the sample or stream, the caller's
        // from now on, or 0 with the audio facade's error code in `error` (kErrorInit when the
        // decoder stopped before the job's turn, or the device went meanwhile).
        bool take(uint32_t& handle, int32_t& error);

    protected:
        // Publishes the job's end.
        void end(uint32_t handle, int32_t error);
        std::mutex mutex_;
        bool done_ = false;
        uint32_t handle_ = 0;
        int32_t error_ = 0;

    private:
        friend class SoundDecoder;
        // Does the work on the calling thread and publishes its result.
        virtual void serve() = 0;
        // Ends the job unserved: the decoder stopped before its turn.
        void drop() { end(0, kStopped); }
        static const int32_t kStopped;
    };

    // One file handed over to be made a sample, shared by the sound that asked and the worker
    // until both let go.
    class Request : public Job {
    public:
        // The sound no longer wants the sample: it is freed now, or by the worker when the
        // decode ends; a request not begun is never decoded.
        void abandon();

    private:
        friend class SoundDecoder;
        // Decodes the request unless it was given up, then hands the sample over or frees it.
        void serve() override;
        std::vector<uint8_t> bytes_;
        uint32_t maxPlaybacks_ = 0;
        uint32_t flags_ = 0;
        bool abandoned_ = false;
    };

    // A music stream opened over a file that its owner keeps in memory, unchanged, until the
    // stream is freed, and until the open has ended (withdraw ends it at once). The stream is
    // handed over playing from the asked start when the open was to play it.
    class StreamOpen : public Job {
    private:
        friend class SoundDecoder;
        void serve() override;
        const uint8_t* bytes_ = nullptr;
        uint32_t size_ = 0;
        uint32_t flags_ = 0;
        bool play_ = false;
        float startFraction_ = 0.0f;
    };

    SoundDecoder() = default;
    // Requests not begun end undecoded (kErrorInit); the one under way ends first.
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Hands over a whole file to be made a sample with loadSample's maxChannels and flags. The
    // worker starts with the first request.
    std::shared_ptr<Request> decode(std::vector<uint8_t> bytes, uint32_t maxPlaybacks, uint32_t flags);
    // Hands over a file in memory (see StreamOpen) to be made a stream with createStream's
    // flags and, when `play`, started at full volume from the start fraction (as startStream).
    std::shared_ptr<StreamOpen> open(const uint8_t* bytes, uint32_t size, uint32_t flags, bool play,
                                     float startFraction);
    // Ends the open before the caller goes on: one not begun is taken from the queue unopened
    // (true: the caller may serve it itself with serveNow), one under way is waited for (an
    // open's time at most), one ended is left as it is.
    bool withdraw(StreamOpen& open);
    static void serveNow(StreamOpen& open) { open.serve(); }
    // Plays a stream from the start fraction (0 to 1 of its length) at full volume.
    static void startStream(uint32_t stream, float startFraction);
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
    // Queues the job and wakes the worker, started with the first job (serves it at once while
    // inline).
    void hand(std::shared_ptr<Job> job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> queued_;
    Job* current_ = nullptr; // the job under way
    bool stopping_ = false;
    bool held_ = false;
    std::thread thread_;
    bool inline_ = false;
};
