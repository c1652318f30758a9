// The master server program: pairs players of internet games for local play and tests.
// Usage: master-server [--address HOST] [--port N] [--log FILE] [--interval SECONDS]
//                      [--max-registrations N] [--verbose]   (--help prints the usage)
// It listens on 127.0.0.1:23017 unless told otherwise and runs until SIGINT or SIGTERM.
#include <cstdio>
#include <cstring>
#include <string>

#include "MasterServer.h"
#include "MasterServerEndpoint.h"
#include "base/Format.h"
#include "base/Text.h"
#include "plat/Clock.h"
#include "plat/ShutdownSignals.h"
#include "wire/Packet.h"

namespace {

constexpr int32_t kDefaultPort = 23017;

struct Options {
    WString address = u"127.0.0.1";
    int32_t port = kDefaultPort;
    std::string logFile;
    MasterServerSettings settings;
};

constexpr char kUsage[] = "usage: master-server [--address HOST] [--port N] [--log FILE] "
                          "[--interval SECONDS] [--max-registrations N] [--verbose]\n";
// The longest sleep of an idle server: its sweeps of silent games and its counts of dropped
// datagrams are due every few seconds, and a stop request is seen within this time.
constexpr int32_t kIdleWaitMilliseconds = 100;

int usage(const char* message) {
    std::fprintf(stderr, "master-server: %s\n%s", message, kUsage);
    return 2;
}

bool parseNumber(const char* text, double low, double high, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= low && value <= high)) return false;
    out = value;
    return true;
}

double now() {
    plat::Clock& c = plat::clock();
    return static_cast<double>(c.counter()) / static_cast<double>(c.counterFrequency());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double value = 0.0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--verbose") {
            options.settings.bVerbose = true;
        } else if (!hasValue) {
            return usage(("unknown option or missing value: " + arg).c_str());
        } else if (arg == "--address") {
            options.address = utf8ToWString(argv[++i]);
        } else if (arg == "--port") {
            if (!parseNumber(argv[++i], 0, 65535, value)) return usage("the port must be 0 to 65535");
            options.port = static_cast<int32_t>(value);
        } else if (arg == "--log") {
            options.logFile = argv[++i];
        } else if (arg == "--interval") {
            if (!parseNumber(argv[++i], 1, 600, value)) return usage("the interval must be 1 to 600 seconds");
            options.settings.heartbeatInterval = value;
        } else if (arg == "--max-registrations") {
            if (!parseNumber(argv[++i], 2, 1000000, value)) return usage("the registrations must be 2 to 1000000");
            options.settings.maxRegistrations = static_cast<int32_t>(value);
        } else {
            return usage(("unknown option: " + arg).c_str());
        }
    }

    std::FILE* logFile = nullptr;
    if (!options.logFile.empty() && !(logFile = std::fopen(options.logFile.c_str(), "a")))
        return usage(("cannot open the log file " + options.logFile).c_str());
    const double start = now();
    auto log = [&](const WString& line) {
        const std::string text = wstringToUtf8(formatString(u"[%10.3f] %s\n", now() - start, line));
        std::fputs(text.c_str(), stderr);
        if (logFile) {
            std::fputs(text.c_str(), logFile);
            std::fflush(logFile);
        }
    };

    NetAddress bindAddress;
    if (!bindAddress.setBoth(options.port, options.address)) {
        log(formatString(u"Cannot resolve the address %s.", options.address));
        return 1;
    }
    MasterServerEndpoint endpoint;
    WString error;
    if (!endpoint.open(bindAddress, error)) {
        log(error);
        return 1;
    }
    plat::installShutdownSignals();
    MasterServer server(
        options.settings, [&](const Packet& datagram, const NetAddress& to) { endpoint.send(datagram, to); }, log);
    log(formatString(u"Listening on %s; heartbeat interval %.1f s, at most %d registrations.",
                     endpoint.localAddress().toString(), options.settings.heartbeatInterval,
                     options.settings.maxRegistrations));
    while (!plat::shutdownRequested()) {
        // Idle, it sleeps on its socket: a datagram wakes it at once.
        if (endpoint.pump(server, now()) == 0) endpoint.waitForDatagram(kIdleWaitMilliseconds);
    }
    const MasterServer::Counters& c = server.counters();
    log(formatString(u"Stopping: %d registrations, %d matches, %d errors, %d dropped datagrams.",
                     static_cast<int32_t>(c.registrations), static_cast<int32_t>(c.matches),
                     static_cast<int32_t>(c.errors), static_cast<int32_t>(c.dropped)));
    if (logFile) std::fclose(logFile);
    return 0;
}
