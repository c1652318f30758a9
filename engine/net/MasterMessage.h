// The datagrams a game exchanges with the master server that pairs players of internet
// games, and the probe a matched game sends to its peer. Layouts: MASTER_FORMAT.md.
//
// One record holds the fields of every kind; `type` says which of them travel. Each kind is
// described once, in one transfer function run by both the writer and the reader. Received
// datagrams are outside input: a reader returns false (drop the datagram) for anything short,
// malformed, of a kind that direction does not carry, or (for MATCH) naming a peer nobody can
// be sent to.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "wire/NetAddress.h"

class Packet;

class MasterMessage {
public:
    // Game to master server: this raw word first (bytes FB FC FD FE), then the type.
    // Master server to game: the type first, no marker.
    static constexpr uint32_t MARKER = 0xFEFDFCFB;

    enum Type : int32_t {
        MASTER_ERROR = 0, // master -> game: a text
        HEARTBEAT = 1,    // game -> master: registration, status, the host's player count
        REGISTERED = 2,   // master -> game: the heartbeat interval
        MATCH = 3,        // master -> game: whether this machine hosts, the peer and its place
        UNREGISTER = 4,   // game -> master: nothing else
    };

    // What a reader accepts of the two heartbeat texts (UTF-16 units); writers cut to them.
    static constexpr int32_t PRODUCT_TAG_LIMIT = 32;
    static constexpr int32_t TEXT_LIMIT = 15;

    int32_t type = HEARTBEAT;

    // HEARTBEAT
    uint32_t registrationId = 0;
    bool bHosting = false;        // the heartbeat reports this machine's running server
    bool bReplyRequested = false; // REGISTERED or MASTER_ERROR is to answer it
    bool bDoNotMatch = false;
    bool bFriendsGame = false;
    uint8_t language = 0; // see languageByte
    WString productTag;
    double version = 0.0;                    // travels as a 32-bit float
    float location[3] = {0.0f, 0.0f, -1.0f}; // the player's place on the world map, a unit vector
    int32_t masterServerValue = 2;
    int32_t players = 0; // the server's peers when hosting, else 0
    int32_t maxPlayers = 4;
    WString masterServerText;

    // MASTER_ERROR
    WString errorText;

    // REGISTERED: seconds between heartbeats
    double heartbeatInterval = 0.0;

    // MATCH
    bool bHostHere = false;
    NetAddress peer; // the other machine as the master server sees it
    float peerLocation[3] = {0.0f, 0.0f, 0.0f};

    // Appends the message of `type` to a writing packet: HEARTBEAT and UNREGISTER with the
    // marker, the master's replies without. Writing rounds `version` and `heartbeatInterval`
    // to the single precision they travel in.
    void write(Packet& out);
    // The probe: the marker alone, 4 bytes.
    static void writeProbe(Packet& out);

    // The master server's reader: the marker, then HEARTBEAT (every field, texts within their
    // limits) or UNREGISTER. False for anything else, the 4-byte probe among them.
    bool readFromGame(Packet& in);
    // The game's reader: false unless the datagram's source is the master server (see
    // isFromMaster) and it holds a whole MASTER_ERROR, REGISTERED or MATCH; a MATCH naming
    // an unusable peer (isUsablePeer) is false too.
    bool readFromMaster(Packet& in, const NetAddress& masterServer);

    // The message type of a datagram from the master server: doInt into a value that starts
    // at 0, so an empty or broken datagram reads as 0 with the packet's error set.
    static int32_t readMessageType(Packet& in);
    // True when the datagram's source equals the configured master server in IPv4 address
    // and port; never while the master server is unset (0.0.0.0 port 0).
    static bool isFromMaster(const Packet& datagram, const NetAddress& masterServer);
    // A peer a MATCH may name: not 0.0.0.0, not port 0, not a broadcast address (the limited
    // one or a subnet's, last byte 255) and not a multicast address (224.0.0.0 to
    // 239.255.255.255). Anything else would turn the game's probe and connection at it.
    static bool isUsablePeer(const NetAddress& peer);

    // The language byte: the engine's defaultLanguage setting, 0 while none was chosen (negative).
    static uint8_t languageByte(int32_t defaultLanguage);
    // The version number at the start of a version tag, as "%lf" reads it ("5.05zvd" is
    // 5.05); 0 when the tag does not start with a number. Locale-free.
    static double versionNumber(const WString& versionTag);

private:
    void transferHeartbeat(Packet& p);
    void transferMatch(Packet& p);
};
