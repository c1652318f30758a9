#include "net/MasterMessage.h"

#include <charconv>
#include <string>

#include "wire/Packet.h"

void MasterMessage::transferHeartbeat(Packet& p) {
    p.doRawU32(registrationId);
    // Bits 0-2 of one bit byte opened here; bit 3 comes back into it after the version.
    p.doBool(bHosting);
    p.doBool(bReplyRequested);
    p.doBool(bDoNotMatch);
    p.doBytes(&language, 1);
    p.doUString(productTag, PRODUCT_TAG_LIMIT);
    p.doDouble(version);
    p.doBool(bFriendsGame);
    p.doHalfVector(location);
    p.doInt(masterServerValue);
    p.doInt(players);
    p.doInt(maxPlayers);
    p.doUString(masterServerText, TEXT_LIMIT);
}

void MasterMessage::transferMatch(Packet& p) {
    p.doBool(bHostHere);
    p.doAddress(peer);
    p.doHalfVector(peerLocation);
}

void MasterMessage::write(Packet& out) {
    int32_t t = type;
    if (t == HEARTBEAT || t == UNREGISTER) {
        uint32_t marker = MARKER;
        out.doRawU32(marker);
    }
    out.doInt(t);
    switch (t) {
    case HEARTBEAT:
        transferHeartbeat(out);
        break;
    case MASTER_ERROR:
        out.doUString(errorText);
        break;
    case REGISTERED:
        out.doDouble(heartbeatInterval);
        break;
    case MATCH:
        transferMatch(out);
        break;
    default:
        break;
    }
}

void MasterMessage::writeProbe(Packet& out) {
    uint32_t marker = MARKER;
    out.doRawU32(marker);
}

bool MasterMessage::readFromGame(Packet& in) {
    uint32_t marker = 0;
    in.doRawU32(marker);
    if (in.hasError() || marker != MARKER) return false;
    type = readMessageType(in);
    if (in.hasError()) return false;
    if (type == HEARTBEAT)
        transferHeartbeat(in);
    else if (type != UNREGISTER)
        return false;
    return !in.hasError();
}

bool MasterMessage::readFromMaster(Packet& in, const NetAddress& masterServer) {
    if (!isFromMaster(in, masterServer)) return false;
    type = readMessageType(in);
    if (in.hasError()) return false;
    switch (type) {
    case MASTER_ERROR:
        in.doUString(errorText);
        break;
    case REGISTERED:
        in.doDouble(heartbeatInterval);
        break;
    case MATCH:
        transferMatch(in);
        return !in.hasError() && isUsablePeer(peer);
    default:
        return false;
    }
    return !in.hasError();
}

int32_t MasterMessage::readMessageType(Packet& in) {
    int32_t t = 0;
    in.doInt(t);
    return t;
}

bool MasterMessage::isFromMaster(const Packet& datagram, const NetAddress& masterServer) {
    if (masterServer.hostAddress() == 0 && masterServer.hostPort() == 0) return false;
    return datagram.address == masterServer;
}

bool MasterMessage::isUsablePeer(const NetAddress& peer) {
    const uint32_t a = peer.hostAddress();
    const bool multicast = (a >> 28) == 0xE;
    return a != 0 && peer.hostPort() != 0 && !peer.isBroadcast() && !multicast;
}

uint8_t MasterMessage::languageByte(int32_t defaultLanguage) {
    return defaultLanguage < 0 ? 0 : static_cast<uint8_t>(defaultLanguage);
}

double MasterMessage::versionNumber(const WString& versionTag) {
    std::string text;
    size_t i = 0;
    while (i < versionTag.size() && (versionTag[i] == u' ' || (versionTag[i] >= u'\t' && versionTag[i] <= u'\r'))) ++i;
    if (i < versionTag.size() && versionTag[i] == u'+') ++i;
    for (; i < versionTag.size() && versionTag[i] < 0x80; ++i) text += static_cast<char>(versionTag[i]);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}
