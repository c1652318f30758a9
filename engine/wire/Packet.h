// The one bit- and byte-stream through which everything binary enters or leaves the
// program: datagrams, role commands, call arguments, replicated objects, snapshots and
// recordings. Every do-operation writes or reads by the packet's direction, so one
// function describes a format for both sides. Wire layouts: PACKET_FORMAT.md.
//
// Reading is outside input: every read is bounds-checked, and anything that does not fit
// the format (too few bytes, an over-long integer, a string over its bounds, an unknown
// class, object or resource, in a message from a peer a number that is not finite) sets the
// sticky error flag instead of ending the program.
// After an error every further read yields zero / empty / null and consumes nothing; the
// owner of the packet tests hasError() and drops it. Fatal assertions remain only for
// mistakes of the writing side (our own code).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "wire/NetAddress.h"

class QovBase;
class RuntimeClass;
class RuntimeClassManager;
class Node;
class ObjectResolver;
class ResourceResolver;

class Packet {
public:
    // Kinds of stream, given at construction (combinable).
    static constexpr uint32_t FLAG_COMMANDS = 1;   // a network role's command stream
    static constexpr uint32_t FLAG_SNAPSHOT = 2;   // an object snapshot
    static constexpr uint32_t FLAG_PERSISTENT = 4; // stored data: level files, saved scenery

    static constexpr int32_t DEFAULT_CAPACITY = 0x40000; // taken for a negative capacity
    static constexpr int32_t MAX_CAPACITY = 0x40000000;  // a writer needing more is a bug
    static constexpr int32_t BUFFERSIZE = 1024;          // strings hold fewer UTF-8 bytes
    static constexpr int32_t MAX_VARINT_BYTES = 5;

    // Every UTF-8 byte of a string is XORed with this value on the wire. Peers and the
    // master server share it: changing it breaks both the game protocol and match-making.
    static constexpr uint8_t STRING_SCRAMBLE = 0x5A;

    // Starts writing, cursor at the start, no bit byte open, length = capacity.
    explicit Packet(uint32_t flags = 0, int32_t capacity = -1);
    virtual ~Packet();
    Packet(const Packet&) = delete;
    Packet& operator=(const Packet&) = delete;

    // --- The header: what a datagram carries besides its bytes ---
    const uint32_t flags;
    Node* peer = nullptr; // the peer a received datagram came from
    NetAddress address;   // where a datagram came from or goes to
    double timeStamp = 0.0;
    int32_t sequence = -1;
    bool bMoreFragments = false;
    // Set by the level loader: pointer properties that would otherwise travel as an empty
    // raw slot in snapshots travel through doPointer2 instead.
    bool bReferencePointers = false;
    // Set by a network role on every message it reads from a peer: a float, double or half read
    // that is not finite (not a number or an infinity) sets the error, as a value outside the
    // format does, so that no such number from a peer reaches an object. Our own data read back
    // (level files, saved scenery, copies) keeps what it holds.
    bool bFiniteNumbersOnly = false;

    // Lookups for doPointer2 / doResourcePointer2 when reading; null means the running
    // role's (ObjectResolver::running) and the program's registry (ResourceResolver::installed).
    ObjectResolver* objectResolver = nullptr;
    ResourceResolver* resourceResolver = nullptr;
    // The class registry doClassID numbers against; null means the program's.
    RuntimeClassManager* classManager = nullptr;
    // When set, doClassID reads only the classes it accepts (stored data that may hold only
    // some kinds of object, such as a saved game); any other class is an error.
    bool (*classFilter)(const RuntimeClass* cls) = nullptr;

    // --- State ---
    bool isWriting() const { return bWriting; }
    bool hasError() const { return bError; }
    void setError() { bError = true; }
    // At least n unread bytes remain (reading), or n bytes fit without growing (writing).
    bool hasBytesLeft(int32_t n) const;
    // The contents' size: bytes written while writing, `length` while reading.
    int32_t size() const { return bWriting ? cursor : length; }
    int32_t getCapacity() const { return capacity; }
    int32_t getLength() const { return length; }
    int32_t getPosition() const { return cursor; }
    const uint8_t* data() const { return buffer.data(); }

    // --- Housekeeping ---
    // Turns a written packet around: length = bytes written, cursor and bits reset. Only
    // on a packet that is writing (fatal otherwise: a local bug).
    void rewindToRead();
    // Back to an empty writing state without reallocating (reused packets); clears the error.
    void resetToWrite();
    // Makes the packet read n bytes copied from memory (a received datagram, a file).
    void loadForReading(const void* bytes, int32_t n);
    // A new packet of the same flags holding the next n bytes, taking this packet's header;
    // this cursor moves past them. Too few bytes left: error on both, the new one empty.
    std::unique_ptr<Packet> extractSubPacket(int32_t n);
    // The same into an existing packet (its flags and lookups stay), which keeps its buffer
    // when the bytes fit.
    void extractSubPacket(int32_t n, Packet& sub);
    // Back to a new packet's state (writing, empty, header and lookups cleared), keeping the
    // buffer and its capacity: for packets that are used again.
    void resetForReuse();
    // Writes n bytes of `other`'s contents from `offset` at the cursor (writing only). A range
    // outside `other`'s contents sets the error and writes nothing.
    void writeRange(const Packet& other, int32_t offset, int32_t n);
    // Appends this packet's contents at the target's cursor; an empty target first takes
    // this packet's header and is set to writing.
    void appendTo(Packet& target) const;
    // Copies THIS packet's header (direction, peer, address, sequence, time stamp, fragment
    // flag) INTO `destination`.
    void copyHeaderFrom(Packet& destination) const;
    // CRC-32 (zlib/IEEE) of n bytes from offset; n < 0 means the whole contents (offset 0);
    // n < 1 gives 0; a range outside the contents sets the error and gives 0.
    uint32_t crc32(int32_t offset, int32_t n);

    // --- Field operations: write the variable, or overwrite it with what is read ---
    void doBit(uint8_t& v, int bitNumber); // bit `bitNumber` (0-7) of v
    void doBits(uint8_t& v, int n);        // bits 0..n-1 of v, lowest first; n <= 8
    void doBool(bool& v);
    void doUInt(uint32_t& v);      // 1-5 bytes, 7-bit groups
    void doInt(int32_t& v);        // 1-5 bytes, sign and magnitude; INT32_MIN is not writable
    void doHalf(float& v);         // 2 bytes; the writer's variable is not changed
    void doHalfVector(float* xyz); // three doHalf
    void doFloat(float& v);        // the float's 4 bytes
    // 4 bytes of single precision; writing also rounds the caller's double to that value,
    // so writer and reader go on with the same number.
    void doDouble(double& v);
    void doRawU32(uint32_t& v);
    void doBytes(void* memory, int32_t n);
    void doAddress(NetAddress& a); // 6 bytes: address and port as host numbers
    // Byte count then scrambled UTF-8. maxLength (UTF-16 units, -1 = none): a writer sends
    // at most that many units, a reader refuses more. 1024 or more UTF-8 bytes: fatal when
    // writing (a local bug), an error when reading; so is a text read whose own UTF-8 would
    // reach 1024 bytes (malformed bytes become 3-byte U+FFFD), so it can always be written again.
    void doUString(WString& s, int32_t maxLength = -1);

    // --- Classes, objects and resources (need the object model) ---
    // Persistent packets: the 32-bit class ID raw; others: the class index as doUInt.
    // Reading accepts only a registered class derived from requiredBase (when given);
    // otherwise error and null. Never calls a factory.
    void doClassID(const RuntimeClass*& cls, const RuntimeClass* requiredBase = nullptr);
    // The object's UID as doUInt, 0 = null. Writing an object with a negative UID is fatal.
    // Reading resolves the UID; an unknown one or one >= 2^31 is an error (null).
    // Returns whether the transferred UID is not 0. Snapshots replace it, and only they: every
    // packet that refers to objects its own way carries FLAG_SNAPSHOT.
    virtual bool doPointer2(QovBase*& object);
    // doPointer2 compiled in place (wire/PacketObjectPointer.h defines both): the plain
    // encoding above, and doPointer2 of a packet of any kind with the virtual hop only for
    // snapshots.
    inline bool doPlainPointer(QovBase*& object);
    inline bool doObjectPointer(QovBase*& object);
    // doObjectPointer for an object that must be of class `required` or derived from it:
    // reading another object sets the error and gives null (a UID of 0 gives null without
    // error). The class comes from the resolver's table where it has one (no virtual call).
    inline void doObjectPointerOf(QovBase*& object, const RuntimeClass* required);
    // The resource's registered name as a doUString, empty = null. Writing an unnamed
    // resource is fatal; reading an unknown name is an error (null).
    void doResourcePointer2(QovBase*& resource);
    // The 4-byte slot of a pointer stored without resolving: always written as 4 zero
    // bytes, and reading skips 4 bytes and leaves null. No address is ever stored or loaded.
    void doUnresolvedPointer(QovBase*& pointer);

protected:
    // Room for n more bytes while writing (grows the buffer), or n unread bytes while
    // reading (sets the error when they are missing). Every field operation asks, so the
    // common case is answered here and only growing and refusing go out of line.
    bool reserve(int32_t n) {
        if (bWriting ? int64_t(cursor) + n <= capacity : (!bError && n >= 0 && length - cursor >= n)) return true;
        return reserveSlow(n);
    }
    bool getByte(uint8_t& b) {
        if (!reserve(1)) {
            b = 0;
            return false;
        }
        b = buffer[static_cast<size_t>(cursor++)];
        return true;
    }

private:
    bool reserveSlow(int32_t n);
    // A number just read that is not finite, in a packet that takes finite numbers only: 0
    // and the error. (No half of the format is such a number; halves are checked all the same,
    // so that a change of their decoding cannot let one through.)
    void refuseNonFinite(float& v);
    // Writing an object whose UID is negative: fatal, reported as doPointer2's assertion.
    [[noreturn]] static void refuseNegativeUID();
    // Reading with at least MAX_VARINT_BYTES left: the integer decoded straight from the buffer.
    void readUIntInPlace(uint32_t& v);
    // Reads an object reference (doPointer2's encoding) and resolves it; with `required`, the
    // object must be of that class or derived from it. Error and null otherwise (a UID of 0:
    // null without error). True when an object was found.
    inline bool readObjectReference(QovBase*& object, const RuntimeClass* required);
    void readIntInPlace(int32_t& v);

    std::vector<uint8_t> buffer;
    int32_t capacity = 0;
    int32_t length = 0;
    int32_t cursor = 0;
    int32_t bitByte = -1; // offset of the open bit byte, -1 = none
    uint8_t bitMask = 0;  // the last bit used in the bit byte; 0 = no bit byte open
    int32_t bitIndex = 0;
    bool bWriting = true;
    bool bError = false;
};
