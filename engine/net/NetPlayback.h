// Plays a network recording back into a client role: restores the recorded role's host
// identifier, network tick interval and shared random state from the header, then hands out
// the recorded messages at their recorded pace, at most one per call (the role asks once per
// network tick). Layout: NETWORK_FORMAT.md ("Recordings").
//
// A recording is outside input: every field read is checked, and a file that is missing,
// foreign, damaged or cut short ends the playback with a log line (the role then quits with
// "Playback finished."); nothing in it can end the program, read out of bounds, allocate
// beyond the largest message a peer may send, or stall the playback for ever.
#pragma once

#include <cstdint>
#include <memory>

#include "base/WString.h"
#include "object/QovBase.h"

class File;
class NetRandom;
class Packet;

class NetPlayback : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Network tick intervals a header may give. The game's own are 0.001 s and 0.05 s; the
    // bounds keep the role's network tick moving: a smaller one is lost in the rounding of
    // its clock, a larger one would keep the next message away for good.
    static constexpr double kMinTickInterval = 1e-6;
    static constexpr double kMaxTickInterval = 60.0;
    // The longest silence between two records that a live game can have recorded: a server
    // sends at every network tick, and either side drops a peer silent for 5 seconds. A larger
    // gap (or one over two of the header's tick intervals, when that is longer) ends the
    // playback as its end does, instead of keeping it waiting for good.
    static constexpr double kMaxRecordGap = 10.0;

    // Opens the file; when that fails the playback has no file, yields nothing and stays
    // finished.
    explicit NetPlayback(const WString& path);
    ~NetPlayback() override;

    // Reads and checks the header and the first record's time. Only a header that passes every
    // check is taken into the outputs (and the playback starts, its first message due at once);
    // otherwise they stay untouched, the reason is logged and the result is false.
    bool playbackHeader(uint32_t& hostUID, double& tickInterval, NetRandom& random);
    // The next recorded message, positioned for reading, once its time has come; else null.
    // A damaged record ends the playback instead (logged).
    std::unique_ptr<Packet> nextPacket();
    // Ends the playback with the reason in the log (a damaged recording, or a recorded
    // message that the role refused).
    void finish(const WString& reason);
    bool isFinished() const { return bFinished; }

    // The engine installs the test of the fast-forward key (F11 held): while it is held, each
    // message is due as soon as the one before it has been handed out. Null: never held.
    using FastForwardKeySource = bool (*)();
    static void setFastForwardKeySource(FastForwardKeySource source);
    static bool isFastForwardHeld();
    // While fast-forwarding, the role that plays back runs this many of its ticks per frame.
    static constexpr int kFastForwardTicks = 5;

    // True until a header with a first record time has been read, and again once the
    // recording is exhausted or found damaged.
    bool bFinished = true;
    std::unique_ptr<File> file; // null when the file could not be opened
    double nextTime = 0.0;      // game time at which the next record is due
    double timeOffset = 0.0;    // added to recorded times to map them onto game time

private:
    // Reads exactly n bytes; false at the end of the file or on a read error.
    bool readExact(uint8_t* out, int32_t n);
    // The time that opens the next record: true with a finite time; false at the end of the
    // file (quietly when no byte of it is there, logged when it is cut short or not finite).
    bool readRecordTime(double& time);

    WString path_;
    uint32_t position_ = 0;
    double lastRecordTime_ = 0.0; // the recorded time of the record read next
    double maxGap_ = kMaxRecordGap;
};
