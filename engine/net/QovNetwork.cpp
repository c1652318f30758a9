#include "net/QovNetwork.h"

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "config/MemoryIniFile.h"
#include "plat/Clock.h"
#include "time/TimeKeeper.h"

QOV_RUNTIME_CLASS_ROOT(QovNetwork, nullptr)

namespace {
QovNetwork* current = nullptr;
} // namespace

QovNetwork::QovNetwork(MemoryIniFile& config, TimeKeeper* timeKeeper) : timeKeeper_(timeKeeper), previous_(current) {
    QOV_LOG(u"Starting...");
    // Sockets need no start-up on this system; the service only reads its setting.
    const WString section = getRuntimeClass()->getName();
    if (!config.hasKey(section, u"bEmulateLocalhost")) config.setBool(section, u"bEmulateLocalhost", true);
    bEmulateLocalhost = config.getBool(section, u"bEmulateLocalhost");
    if (!config.hasKey(section, u"bRecordGames")) config.setBool(section, u"bRecordGames", false);
    bRecordGames = config.getBool(section, u"bRecordGames");
    current = this;
    QOV_LOG(u"Done.");
}

QovNetwork::~QovNetwork() {
    QOV_LOG(u"Cleaning up...");
    QOV_LOG(u"Done.");
    emulatedQueue.clear();
    if (current == this) current = previous_;
}

QovNetwork* QovNetwork::instance() { return current; }

double QovNetwork::getTime() const {
    if (timeSource_) return *timeSource_;
    if (timeKeeper_) return timeKeeper_->getTime();
    return static_cast<double>(plat::clock().counter()) / static_cast<double>(plat::clock().counterFrequency());
}

double QovNetwork::currentTime() {
    if (current) return current->getTime();
    plat::Clock& clock = plat::clock();
    return static_cast<double>(clock.counter()) / static_cast<double>(clock.counterFrequency());
}

void QovNetwork::pushEmulatedPacket(const uint8_t* bytes, int32_t size, const NetAddress& from, const NetAddress& to) {
    emulatedQueue.push_back(std::make_unique<EmulatedPacket>(bytes, size, from, to, getTime()));
}

bool QovNetwork::popEmulatedPacket(NetAddress& from, uint8_t* buffer, int32_t capacity, int32_t& size,
                                   const NetAddress& own) {
    const double now = getTime();
    std::erase_if(emulatedQueue, [now](const std::unique_ptr<EmulatedPacket>& record) {
        return record->time + kEmulatedLifetime < now;
    });
    const auto found =
        std::find_if(emulatedQueue.begin(), emulatedQueue.end(),
                     [&own](const std::unique_ptr<EmulatedPacket>& record) { return record->to == own; });
    if (found == emulatedQueue.end()) return false;
    const EmulatedPacket& record = **found;
    from = record.from;
    size = std::min(static_cast<int32_t>(record.bytes.size()), std::max(capacity, 0));
    if (size > 0) std::memcpy(buffer, record.bytes.data(), static_cast<size_t>(size));
    emulatedQueue.erase(found);
    return true;
}

void QovNetwork::flushEmulatedPackets(const NetAddress& address) {
    std::erase_if(emulatedQueue,
                  [&address](const std::unique_ptr<EmulatedPacket>& record) { return record->to == address; });
    QOV_LOG(u"Flushed packets for %s, queue length is now %d.", address.toString(), emulatedQueue.size());
}

void QovNetwork::printToConsole(const WString& line) {
    if (consoleSink)
        consoleSink(line);
    else
        QOV_LOG(u"%s", line);
}

WString QovNetwork::getWSAErrorString(int32_t code) {
    struct Name {
        int32_t code;
        const char16_t* name;
    };
    static const Name names[] = {
        {10004, u"WSAEINTR"},
        {10009, u"WSAEBADF"},
        {10013, u"WSAEACCES"},
        {10014, u"WSAEFAULT"},
        {10022, u"WSAEINVAL"},
        {10024, u"WSAEMFILE"},
        {10035, u"WSAEWOULDBLOCK"},
        {10036, u"WSAEINPROGRESS"},
        {10037, u"WSAEALREADY"},
        {10038, u"WSAENOTSOCK"},
        {10039, u"WSAEDESTADDRREQ"},
        {10040, u"WSAEMSGSIZE"},
        {10041, u"WSAEPROTOTYPE"},
        {10042, u"WSAENOPROTOOPT"},
        {10043, u"WSAEPROTONOSUPPORT"},
        {10044, u"WSAESOCKTNOSUPPORT"},
        {10045, u"WSAEOPNOTSUPP"},
        {10046, u"WSAEPFNOSUPPORT"},
        {10047, u"WSAEAFNOSUPPORT"},
        {10048, u"WSAEADDRINUSE"},
        {10049, u"WSAEADDRNOTAVAIL"},
        {10050, u"WSAENETDOWN"},
        {10051, u"WSAENETUNREACH"},
        {10052, u"WSAENETRESET"},
        {10053, u"WSAECONNABORTED"},
        {10054, u"WSAECONNRESET"},
        {10055, u"WSAENOBUFS"},
        {10056, u"WSAEISCONN"},
        {10057, u"WSAENOTCONN"},
        {10058, u"WSAESHUTDOWN"},
        {10059, u"WSAETOOMANYREFS"},
        {10060, u"WSAETIMEDOUT"},
        {10061, u"WSAECONNREFUSED"},
        {10062, u"WSAELOOP"},
        {10063, u"WSAENAMETOOLONG"},
        {10064, u"WSAEHOSTDOWN"},
        {10065, u"WSAEHOSTUNREACH"},
        {10066, u"WSAENOTEMPTY"},
        {10067, u"WSAEPROCLIM"},
        {10068, u"WSAEUSERS"},
        {10069, u"WSAEDQUOT"},
        {10070, u"WSAESTALE"},
        {10071, u"WSAEREMOTE"},
        {10091, u"WSASYSNOTREADY"},
        {10092, u"WSAVERNOTSUPPORTED"},
        {10093, u"WSANOTINITIALISED"},
        {10101, u"WSAEDISCON"},
        {10102, u"WSAENOMORE"},
        {10103, u"WSAECANCELLED"},
        {10104, u"WSAEINVALIDPROCTABLE"},
        {10105, u"WSAEINVALIDPROVIDER"},
        {10106, u"WSAEPROVIDERFAILEDINIT"},
        {10107, u"WSASYSCALLFAILURE"},
        {10108, u"WSASERVICE_NOT_FOUND"},
        {10109, u"WSATYPE_NOT_FOUND"},
        {10110, u"WSA_E_NO_MORE"},
        {10111, u"WSA_E_CANCELLED"},
        {10112, u"WSAEREFUSED"},
        {11001, u"WSAHOST_NOT_FOUND"},
        {11002, u"WSATRY_AGAIN"},
        {11003, u"WSANO_RECOVERY"},
        {11004, u"WSANO_DATA"},
        {11005, u"WSA_QOS_RECEIVERS"},
        {11006, u"WSA_QOS_SENDERS"},
        {11007, u"WSA_QOS_NO_SENDERS"},
        {11008, u"WSA_QOS_NO_RECEIVERS"},
        {11009, u"WSA_QOS_REQUEST_CONFIRMED"},
        {11010, u"WSA_QOS_ADMISSION_FAILURE"},
        {11011, u"WSA_QOS_POLICY_FAILURE"},
        {11012, u"WSA_QOS_BAD_STYLE"},
        {11013, u"WSA_QOS_BAD_OBJECT"},
        {11014, u"WSA_QOS_TRAFFIC_CTRL_ERROR"},
        {11015, u"WSA_QOS_GENERIC_ERROR"},
        {11016, u"WSA_QOS_ESERVICETYPE"},
        {11017, u"WSA_QOS_EFLOWSPEC"},
        {11018, u"WSA_QOS_EPROVSPECBUF"},
        {11019, u"WSA_QOS_EFILTERSTYLE"},
        {11020, u"WSA_QOS_EFILTERTYPE"},
        {11021, u"WSA_QOS_EFILTERCOUNT"},
        {11022, u"WSA_QOS_EOBJLENGTH"},
        {11023, u"WSA_QOS_EFLOWCOUNT"},
        {11024, u"WSA_QOS_EUNKOWNPSOBJ"}, // spelled as the system headers spell it
        {11025, u"WSA_QOS_EPOLICYOBJ"},
        {11026, u"WSA_QOS_EFLOWDESC"},
        {11027, u"WSA_QOS_EPSFLOWSPEC"},
        {11028, u"WSA_QOS_EPSFILTERSPEC"},
        {11029, u"WSA_QOS_ESDMODEOBJ"},
        {11030, u"WSA_QOS_ESHAPERATEOBJ"},
        {11031, u"WSA_QOS_RESERVED_PETYPE"},
    };
    for (const Name& n : names)
        if (n.code == code) return n.name;
    QOV_LOG(u"Unknown WSA error: %08x", code);
    return WString();
}
