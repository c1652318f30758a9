// The player's files written off the game thread. The game thread hands over a copy of what to
// write; the writer thread prepares it (compresses, digests) and writes it, one file after the
// other in the order handed over; the outcome comes back to the game thread, which alone acts
// on it (logs, flags), since the log and the game's records are the game thread's own.
//
// Anything that reads, renames or removes one of the files, or writes one at once, calls
// finish() first, so it meets the file as the last save left it and the writes keep their
// order. The program's clean exit saves at once, so nothing queued is lost; at the process's
// exit what is still queued is written too, dropping the outcomes.
//
// No wait here holds a way out of the program: on the way out (plat/WayOut.h) finish() waits
// no longer than the way out's waits, and the process's exit and a writer's end no longer than
// that bound either; a write not finished by then (a disk that does not answer) is reported in
// the log and on stderr, by its file, and left to the thread. The program's one writer is never
// destroyed, so that the static objects that save at an exit find it whole, whatever their order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BackgroundWriter {
public:
    // A write's result: written, or not with the errno of the step that failed.
    struct Outcome {
        bool written = false;
        int error = 0;
    };
    // What a write hands over to be written, owned by the writer until the write is done.
    using Bytes = std::vector<uint8_t>;
    // Runs on the writer thread with the bytes handed over (its own to change); owns copies
    // of everything else it needs.
    using Work = std::function<Outcome(Bytes& bytes)>;
    // Runs on the game thread with the work's outcome. May be empty.
    using Done = std::function<void(const Outcome&)>;

    // The program's one writer; its thread starts with the first queued write. It lives until
    // the process ends; the exit writes what is queued, within the way out's bound.
    static BackgroundWriter& shared();

    BackgroundWriter() = default;
    // Writes what is still queued, within the way out's bound; the outcomes are dropped (nobody
    // is left to act on them). A write not finished by then is reported and its thread left.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Game thread: a copy of `size` bytes at `data` to hand over. It goes into the memory of
    // bytes an earlier write has given back when one is large enough, so that a save copies
    // into pages already in use instead of faulting fresh ones in, however large the record.
    Bytes copyOf(const void* data, size_t size);
    // Game thread: keeps memory for `count` copies of `size` bytes ready for copyOf (less what
    // is already), made now (at loading) rather than in the frame of the first save.
    void reserve(size_t size, int count = 1);
    // Writer thread, inside a work: the bytes handed over are done with (what the work made of
    // them to write is its own), so their memory goes back to the next copies now rather than
    // after the file is written and synced, which may wait for a busy disk longer than the next
    // save. The bytes are left empty.
    void handBack(Bytes& bytes);

    // Game thread. The work runs after every write queued before it; `done` runs in a later
    // deliver() or finish(). The outcomes of the writes finished by now are delivered first.
    //
    // `file` names the file the work writes (or is empty). A write of the same file still
    // waiting in the queue (not started) is replaced by this one, which goes to the queue's
    // end: its work never runs, its bytes go back to the spare memory at once (a disk that
    // holds the writer up no longer makes every save take fresh memory), and its `done` runs
    // with this write's outcome just before this one's, as the file then holds this write's
    // bytes or is unchanged. Only for a work that nothing queued after it depends on: one
    // whose file no other work reads and whose outcome no other work looks at.
    void queue(Bytes bytes, Work work, Done done, const std::string& file = std::string());
    // Game thread: runs `done` of the writes finished so far, in their order; never waits.
    void deliver();
    // Game thread: waits until every queued write is finished, then delivers; true then. On the
    // program's way out it waits no longer than the way out's waits: false then, the writes not
    // finished reported (once) and left queued.
    bool finish();
    // True while a queued write's outcome has not been delivered.
    bool pending();

    // While set, queue() runs the work and `done` at once on the calling thread, as the program
    // did before it had a writer (to measure both side by side).
    void setInline(bool inlineWrites) { inline_ = inlineWrites; }
    // How many writes were handed over so far, in either way (game thread; for measuring).
    uint64_t handedOver() const { return handedOver_; }
    // How many queued writes a newer write of their file replaced so far (game thread).
    uint64_t replaced() const { return replaced_; }

private:
    struct Job {
        std::string file;
        Bytes bytes;
        Work work;
        Done done;
        Outcome outcome;
    };
    // What the writer thread shares with the game thread. A forked child finds its parent's
    // copy (the thread gone, a lock or a wait in an unknown state): it keeps that copy without
    // touching it and makes its own; the parent writes what it had queued.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<Job> queued;
        std::deque<Job> finished;
        // The memory of bytes already written, kept for the next copies (a few at most).
        std::vector<Bytes> spare;
        bool busy = false;
        // The file of the write under way, for a report of what was not written.
        std::string busyFile;
        bool stopping = false;
        std::unique_ptr<std::thread> thread;
    };
    // This process's shared part, made (with its thread) on first use.
    Shared& currentParts();
    static void run(Shared& parts);
    // Keeps the memory of written bytes among the spare ones (the mutex held).
    static void giveBack(Shared& parts, Bytes bytes);
    // Waits until every queued write is finished or the monotonic clock reaches `deadline` (in
    // plat::monotonicMilliseconds; 0: the way out's end of waits, else none); true when finished.
    bool waitUntilIdle(int64_t deadline);
    // Tells (once) which writes were not finished in time.
    void reportUnfinished();

    std::unique_ptr<Shared> parts_;
    int64_t process_ = 0;
    bool inline_ = false;
    uint64_t handedOver_ = 0;
    uint64_t replaced_ = 0;
    bool unfinishedReported_ = false;
};
