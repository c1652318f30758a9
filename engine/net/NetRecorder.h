// Writes the messages a network role handles to a recording that NetPlayback plays back:
// first a header with what the role's replay needs (its host identifier, its network tick
// interval and its shared random state at the moment recording starts), then one record per
// message. Layout: NETWORK_FORMAT.md ("Recordings").
#pragma once

#include <cstdint>
#include <memory>

#include "base/WString.h"

class File;
class NetRandom;
class Packet;

class NetRecorder {
public:
    // Creates (or empties) the file and writes the header. A file that cannot be created or
    // written is logged and the recorder stays closed; nothing is fatal.
    NetRecorder(const WString& path, uint32_t hostUID, double tickInterval, const NetRandom& random);
    ~NetRecorder();
    NetRecorder(const NetRecorder&) = delete;
    NetRecorder& operator=(const NetRecorder&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // Appends the message's time stamp (f64), its length (u32) and its bytes, and hands them
    // to the system at once, so a recording survives a crash of the program up to its last
    // message. A failed write is logged and closes the recording: what came before it stays
    // playable.
    void record(const Packet& message);

private:
    bool writeAll(const uint8_t* bytes, int32_t n);

    WString path_;
    std::unique_ptr<File> file_;
};
