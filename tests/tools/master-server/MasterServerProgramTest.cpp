// The master server program itself over loopback: it names its port in its log, registers
// and pairs two games, survives a burst of bad datagrams, stops cleanly on SIGTERM, and
// ends with status 1 when its port is taken; --help succeeds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MasterServer.h"
#include "NetTestWorld.h"
#include "ObjectFixture.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "net/MasterMessage.h"
#include "net/NetConnection.h"

namespace {

// A started program; one still running when the test ends (a failed assertion) is killed.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

pid_t startMasterServer(const std::vector<std::string>& arguments) {
    std::string path =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bin" / "master-server").string();
    std::vector<std::string> args = arguments;
    std::vector<char*> argv{path.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet output: the log file is what the test reads, and the test's own output
        // must not stay open in a program that outlives it.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        // The program on its real clock, as it runs for players: an idle server sleeps on its
        // socket, which a test's fake clock would never see pass.
        unsetenv("QOV_PLATFORM");
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// Waits for the program's end (at most 30 s, then kills it); its exit status, or -1.
int waitForMasterEnd(Child& child) {
    int status = 0;
    for (int i = 0; i < 1500; ++i) {
        if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
            child.pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1; // the guard kills it
}

// The port named in the log's "Listening on 127.0.0.1:PORT" line, waiting for it; 0 if none.
int32_t listeningPort(const std::string& log) {
    for (int i = 0; i < 500; ++i) {
        const std::string text = readFileBytes(log);
        const size_t at = text.find("Listening on 127.0.0.1:");
        if (at != std::string::npos) return std::stoi(text.substr(at + 23));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

MasterMessage registration() {
    MasterMessage m;
    m.type = MasterMessage::HEARTBEAT;
    m.bReplyRequested = true;
    m.productTag = u"RaxVesperil";
    m.version = 5.05;
    return m;
}

} // namespace

TEST(MasterServerProgram, PairsTwoGamesOverLoopbackAndStopsOnSigterm) {
    TempFolder folder;
    const std::string log = folder.file("master.log");
    Child server{startMasterServer({"--port", "0", "--log", log, "--interval", "2"})};
    ASSERT_GT(server.pid, 0);
    const int32_t port = listeningPort(log);
    ASSERT_NE(port, 0) << readFileBytes(log);
    const NetAddress master(0x7F000001, port);

    ScopedObjectList objects;
    NetTestWorld world(false);
    NetConnection a(NetAddress(0x7F000001, 0)), b(NetAddress(0x7F000001, 0)), noise(NetAddress(0x7F000001, 0));
    // A burst of datagrams that are no master-server message at all (the system may drop some
    // of them before the server reads them).
    for (int i = 0; i < 2000; ++i) {
        Packet junk(0, 64);
        uint32_t word = 0x9E3779B9u * static_cast<uint32_t>(i);
        junk.doRawU32(word);
        if (i % 3) junk.doRawU32(word);
        noise.sendRaw(junk, master);
    }
    // Collects what each game takes from the master server until both have a MATCH.
    MasterMessage matchA, matchB;
    int registeredCount = 0;
    for (NetConnection* c : {&a, &b}) {
        Packet p(0, 64);
        MasterMessage m = registration();
        m.write(p);
        c->sendRaw(p, master);
    }
    std::unique_ptr<Packet> owned;
    for (int i = 0; i < 500 && (matchA.type != MasterMessage::MATCH || matchB.type != MasterMessage::MATCH); ++i) {
        for (NetConnection* c : {&a, &b}) {
            for (Packet* d = c->receive(owned); d; d = c->receive(owned)) {
                MasterMessage m;
                if (!m.readFromMaster(*d, master)) continue;
                if (m.type == MasterMessage::REGISTERED) ++registeredCount;
                if (m.type == MasterMessage::MATCH) (c == &a ? matchA : matchB) = m;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(registeredCount, 2);
    ASSERT_EQ(matchA.type, MasterMessage::MATCH);
    ASSERT_EQ(matchB.type, MasterMessage::MATCH);
    EXPECT_NE(matchA.bHostHere, matchB.bHostHere);
    EXPECT_EQ(matchA.peer, b.address);
    EXPECT_EQ(matchB.peer, a.address);

    // A second server cannot take the same port: a log line and status 1.
    const std::string log2 = folder.file("second.log");
    Child second{startMasterServer({"--port", std::to_string(port), "--log", log2})};
    EXPECT_EQ(waitForMasterEnd(second), 1);
    EXPECT_NE(readFileBytes(log2).find("Binding to 127.0.0.1:" + std::to_string(port) + " failed"), std::string::npos)
        << readFileBytes(log2);

    kill(server.pid, SIGTERM);
    EXPECT_EQ(waitForMasterEnd(server), 0);
    const std::string text = readFileBytes(log);
    EXPECT_NE(text.find("Matched 127.0.0.1:"), std::string::npos) << text;
    EXPECT_NE(text.find("Stopping: 2 registrations, 1 matches, 0 errors, "), std::string::npos) << text;
}

// --help prints the usage and succeeds; an option it does not know is refused with status 2.
TEST(MasterServerProgram, HelpSucceedsAndAnUnknownOptionIsRefused) {
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--help"}, 0}, {{"-h"}, 0}, {{"--port", "0", "--help"}, 0}, {{"--bogus", "1"}, 2}, {{"--port"}, 2}};
    for (const auto& [arguments, status] : cases) {
        Child program{startMasterServer(arguments)};
        ASSERT_GT(program.pid, 0);
        EXPECT_EQ(waitForMasterEnd(program), status) << arguments.front();
    }
}
