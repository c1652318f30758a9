// The connection test page against a local test page and a local master server started here:
// the address a good reply names is stored and reaches that master server; a reply of the
// wrong size, with a bad digest, unprintable or plain text, a failed request and a request
// that times out each end in their designed lines; a request abandoned by leaving the page
// ends on its own; the full-screen switch and its restoration.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "LoadedFrontendFixture.h"
#include "MasterServer.h"
#include "MasterServerEndpoint.h"
#include "config/MemoryIniFile.h"
#include "frontend/ContextHelp.h"
#include "frontend/ContextNetworkWizard1.h"
#include "frontend/ContextNetworkWizard2.h"
#include "gui/CheckBox.h"
#include "gui/MenuButton.h"
#include "gui/MessageViewer.h"
#include "io/MD5.h"
#include "language/TextIds.h"
#include "net/MasterMessage.h"
#include "plat/UdpSocket.h"
#include "plat/testing/LocalHttpServer.h"
#include "services/GameServices.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;

std::string wrap(const std::string& payload) {
    std::string block = "\x04\x03\x02\x01";
    const uint32_t n = uint32_t(payload.size());
    for (int i = 0; i < 4; ++i) block += char((n >> (8 * i)) & 0xff);
    const Md5Digest digest = md5OfBlock(payload.data(), int32_t(payload.size()));
    block.append(reinterpret_cast<const char*>(digest.data()), digest.size());
    return block + payload;
}

LocalHttpServer::Answer wizardReplyWith(const std::string& body, const std::string& status = "200 OK") {
    const std::string bytes =
        "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return
        [bytes](int socket, const std::string&, const std::atomic<bool>&) { LocalHttpServer::sendAll(socket, bytes); };
}

// A reply that comes only after the delay: what a loaded machine makes of any reply, where the
// responder's thread may wait that long for its turn.
LocalHttpServer::Answer lateWizardReplyWith(const std::string& body, std::chrono::milliseconds delay) {
    const LocalHttpServer::Answer reply = wizardReplyWith(body);
    return [reply, delay](int socket, const std::string& request, const std::atomic<bool>& stopping) {
        std::this_thread::sleep_for(delay);
        reply(socket, request, stopping);
    };
}

std::string wizardText(int32_t id) { return testUtf8(GameServices::text(id)); }

// The request's limits (real time: the request runs on a worker thread) for a reply that comes:
// far beyond what any machine, however loaded, takes for a local reply, so that only a request
// that gets no answer ever meets its limit. The case of no answer sets a short one of its own.
constexpr int32_t kAnsweredLimitMs = 20000;
constexpr int32_t kNoAnswerLimitMs = 500;

class ContextNetworkWizard1Test : public LoadedFrontendFixture {
protected:
    void SetUp() override {
        LoadedFrontendFixture::SetUp();
        ContextNetworkWizard1::probeAddress = NetAddress(kLoopback, 0);
        ContextNetworkWizard1::requestLimits = HttpLimits();
        ContextNetworkWizard1::requestLimits.connectTimeoutMs = kAnsweredLimitMs;
        ContextNetworkWizard1::requestLimits.totalTimeoutMs = kAnsweredLimitMs;
    }
    void TearDown() override {
        LoadedFrontendFixture::TearDown();
        ContextNetworkWizard1::probeAddress = NetAddress(0, 23016);
        ContextNetworkWizard1::requestLimits = HttpLimits();
    }

    void setHost(const std::string& host) {
        qov->pConfig->setString(ContextNetworkWizard1::kHostSection, ContextNetworkWizard1::kHostKey,
                                utf8ToWString(host));
    }
    // The page on top, its connection test sent to `server` by a click on NEXT.
    ContextNetworkWizard1* startTest(const LocalHttpServer& server) {
        setHost(server.host());
        auto* page = push(new ContextNetworkWizard1());
        click(page->nextButton);
        return page;
    }
    NetAddress storedMaster() {
        NetAddress address;
        std::memcpy(static_cast<void*>(&address), &config().masterServerAddress, sizeof address);
        return address;
    }
    // Frames until the page has taken the request's result (NEXT enabled again), for as long as
    // the request's own limits can take and a little more.
    bool waitForResult(ContextNetworkWizard1* page) {
        const HttpLimits& limits = ContextNetworkWizard1::requestLimits;
        const auto giveUp = std::chrono::steady_clock::now() +
                            std::chrono::milliseconds(limits.connectTimeoutMs + limits.totalTimeoutMs + 5000);
        do {
            frame();
            if (!page->nextButton->bDisabled) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < giveUp);
        return false;
    }
    size_t countLogged(const std::string& line) const {
        const std::vector<std::string> lines = log();
        return size_t(std::count(lines.begin(), lines.end(), line));
    }
    // The lines after STARTINGDOTS.
    std::vector<std::string> outcome(ContextNetworkWizard1* page) {
        std::vector<std::string> lines;
        bool started = false;
        for (const WString& line : page->messages->lines) {
            if (started) lines.push_back(testUtf8(line));
            if (testUtf8(line) == wizardText(TXT_STARTINGDOTS)) started = true;
        }
        return lines;
    }
};

} // namespace

TEST_F(ContextNetworkWizard1Test, StoresTheMasterServerThatAGoodReplyNamesAndShowsTheDesignedOutcomeOtherwise) {
    // The local master server the good reply names.
    MasterServerEndpoint endpoint;
    WString error;
    ASSERT_TRUE(endpoint.open(NetAddress(kLoopback, 0), error)) << testUtf8(error);
    MasterServer master(
        MasterServerSettings(), [&](const Packet& d, const NetAddress& to) { endpoint.send(d, to); },
        [](const WString&) {});
    const NetAddress masterAddress = endpoint.localAddress();
    const std::string good = "masterServer=" + testUtf8(masterAddress.toString()) + "\r\nmessage=Welcome aboard\r\n";
    std::string flipped = wrap(good);
    flipped[30] ^= 0x01;
    std::string wrongSize = wrap(good);
    wrongSize[4] += 1;

    const std::string success = wizardText(TXT_NETTESTSUCCESS), done = wizardText(TXT_DONEDOT);
    const std::vector<std::string> failed = {wizardText(TXT_CHECKCONNECTION), wizardText(TXT_NETTESTFAIL1)};
    const std::string undecodable = "ContextNetworkWizard1::tickContents(): Could not decode reply!";
    const std::string unprintable = "ContextNetworkWizard1::tickContents(): Received unprintable reply!";
    struct Case {
        const char* name;
        LocalHttpServer::Answer answer;
        bool stores;
        std::vector<std::string> lines;
        std::string logLine;
        bool answered = true;
    } cases[] = {
        {"wrapped reply naming the master server", wizardReplyWith(wrap(good)), true, {success, "Welcome aboard", done}, ""},
        {"the same reply late, as from a responder a loaded machine kept waiting",
         lateWizardReplyWith(wrap(good), std::chrono::milliseconds(2 * kNoAnswerLimitMs)),
         true,
         {success, "Welcome aboard", done},
         ""},
        {"one payload bit changed", wizardReplyWith(flipped), false, {success, done}, undecodable},
        {"length field not the block size - 24", wizardReplyWith(wrongSize), false, {success, done}, undecodable},
        {"magic alone, shorter than the header", wizardReplyWith("\x04\x03\x02\x01"), false, {success, done}, undecodable},
        {"master server that is a name, not an address",
         wizardReplyWith(wrap("masterServer=master.example:7\r\n")),
         false,
         {success, done},
         ""},
        {"master server address out of range",
         wizardReplyWith(wrap("masterServer=300.0.0.1:7\r\n")),
         false,
         {success, done},
         ""},
        {"plain text of two lines",
         wizardReplyWith("First line\nSecond line\n"),
         false,
         {success, "First line", "Second line", done},
         ""},
        {"short printable reply", wizardReplyWith("ok"), false, {success, "ok", done}, ""},
        {"short unprintable reply", wizardReplyWith(std::string("\x01\x02", 2)), false, {success, done}, unprintable},
        {"server error",
         wizardReplyWith("broken", "500 Internal Server Error"),
         false,
         {"Failed with HTTP status code 500", failed[0], failed[1]},
         ""},
        {"no answer in time",
         LocalHttpServer::stalling(),
         false,
         {"Request timed out (error 0000001c): ", failed[0], failed[1]},
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContextNetworkWizard1::requestLimits.totalTimeoutMs = c.answered ? kAnsweredLimitMs : kNoAnswerLimitMs;
        LocalHttpServer server(c.answer);
        setHost(server.host());
        std::memset(&config().masterServerAddress, 0xab, sizeof config().masterServerAddress);
        std::map<std::string, size_t> before;
        for (const std::string& line : {undecodable, unprintable}) before[line] = countLogged(line);
        auto* page = push(new ContextNetworkWizard1());
        EXPECT_TRUE(page->desktopCheckBox->bHidden); // the game runs in a window already
        click(page->nextButton);
        EXPECT_TRUE(page->nextButton->bDisabled);
        ASSERT_TRUE(waitForResult(page));
        // A failure with the library's code (a line ending in ": ") names the address tried.
        std::vector<std::string> expected = c.lines;
        for (std::string& line : expected)
            if (line.size() > 2 && line.compare(line.size() - 2, 2, ": ") == 0) line += server.host() + "/rax/nettest.php";
        EXPECT_EQ(outcome(page), expected);
        for (const std::string& line : {undecodable, unprintable})
            EXPECT_EQ(countLogged(line), before[line] + (line == c.logLine ? 1 : 0)) << line;
        EXPECT_EQ(config().masterServerAddress.family, 2);
        EXPECT_EQ(storedMaster(), c.stores ? masterAddress : NetAddress(0, 0));
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].rfind("POST /rax/nettest.php HTTP/1.1\r\n", 0), 0u);

        // NEXT leads on to the speed test.
        click(page->nextButton);
        EXPECT_NE(dynamic_cast<ContextNetworkWizard2*>(manager().getTop()), nullptr);
        manager().getTop()->closing = true;
        frame();
    }

    // The stored address is the master server's: a heartbeat sent there is answered.
    ContextNetworkWizard1::requestLimits.totalTimeoutMs = kAnsweredLimitMs;
    config().masterServerAddress = {};
    LocalHttpServer server(wizardReplyWith(wrap(good)));
    auto* page = startTest(server);
    ASSERT_TRUE(waitForResult(page));
    int32_t socketError = 0;
    auto socket = plat::openUdpSocket(socketError);
    ASSERT_TRUE(socket);
    ASSERT_EQ(socket->bind(kLoopback, 0), 0);
    MasterMessage heartbeat;
    heartbeat.type = MasterMessage::HEARTBEAT;
    heartbeat.bReplyRequested = true;
    heartbeat.productTag = u"RaxVesperil";
    heartbeat.version = 5.05;
    Packet out(0, 256);
    heartbeat.write(out);
    const NetAddress stored = storedMaster();
    ASSERT_EQ(socket->sendTo(out.data(), out.size(), stored.hostAddress(), stored.hostPort()), out.size());
    uint8_t buffer[512];
    int32_t n = -1;
    uint32_t from = 0;
    uint16_t fromPort = 0;
    for (int i = 0; i < 2000 && n < 0; ++i) {
        endpoint.pump(master, 1.0);
        n = socket->receiveFrom(buffer, sizeof buffer, from, fromPort);
        if (n < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(n, 0);
    Packet in(0, 512);
    in.loadForReading(buffer, n);
    in.address = NetAddress(from, fromPort);
    MasterMessage reply;
    ASSERT_TRUE(reply.readFromMaster(in, stored));
    EXPECT_EQ(reply.type, MasterMessage::REGISTERED);
}

TEST_F(ContextNetworkWizard1Test, WithoutAConfiguredHostTheTestFailsAndTheSettingAppears) {
    qov->pConfig->removeKey(ContextNetworkWizard1::kHostSection, ContextNetworkWizard1::kHostKey);
    auto* page = push(new ContextNetworkWizard1());
    click(page->helpButton); // the help screen comes and goes first
    ASSERT_NE(dynamic_cast<ContextHelp*>(manager().getTop()), nullptr);
    manager().getTop()->closing = true;
    frame();
    ASSERT_EQ(manager().getTop(), page);
    click(page->nextButton);
    ASSERT_TRUE(waitForResult(page));
    EXPECT_EQ(outcome(page), (std::vector<std::string>{"Could not open request (error 00000003): no host is set",
                                                       wizardText(TXT_CHECKCONNECTION), wizardText(TXT_NETTESTFAIL1)}));
    EXPECT_TRUE(qov->pConfig->hasKey(ContextNetworkWizard1::kHostSection, ContextNetworkWizard1::kHostKey));
    EXPECT_EQ(qov->pConfig->getString(ContextNetworkWizard1::kHostSection, ContextNetworkWizard1::kHostKey), u"");
}

// Leaving the page while the request runs drops it at once; its worker stops on its own
// memory (AddressSanitizer fails the run on any touch of the freed page or upload).
TEST_F(ContextNetworkWizard1Test, CancelWhileTheRequestRunsClosesThePageAndTheWorkerEnds) {
    ASSERT_TRUE(HttpFormUpload::waitForWorkers(5000));
    LocalHttpServer server(LocalHttpServer::stalling());
    auto* page = startTest(server);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(page->upload->getState(), HttpFormUpload::STATE_RUNNING);
    page->closing = true; // what CANCEL does
    frame();
    EXPECT_NE(manager().getTop(), page);
    EXPECT_TRUE(HttpFormUpload::waitForWorkers(5000));
}

TEST_F(ContextNetworkWizard1Test, FullScreenSwitchesToAWindowForTheTestAndBackWhenLeft) {
    LocalHttpServer server(wizardReplyWith("ok"));
    setHost(server.host());
    for (const bool byNext : {true, false}) {
        SCOPED_TRACE(byNext ? "left by NEXT" : "left by CANCEL");
        config().bFullScreen = true;
        config().bCountryChosen = false;
        auto* page = push(new ContextNetworkWizard1());
        EXPECT_TRUE(page->runOnDesktop);
        EXPECT_FALSE(page->desktopCheckBox->bHidden);
        click(page->nextButton); // only switches to a window
        EXPECT_FALSE(config().bFullScreen);
        EXPECT_EQ(page->upload, nullptr);
        EXPECT_TRUE(page->desktopCheckBox->bHidden);
        EXPECT_FALSE(page->nextButton->bDisabled);
        click(page->nextButton); // starts the test
        ASSERT_NE(page->upload, nullptr);
        ASSERT_TRUE(waitForResult(page));
        if (byNext) {
            click(page->nextButton);
            EXPECT_TRUE(config().bFullScreen);
            manager().getTop()->closing = true;
        } else {
            page->closing = true;
        }
        frame();
        EXPECT_TRUE(config().bFullScreen);
    }
    // Once the set-up has been finished the box starts unticked: NEXT starts the test at once.
    config().bCountryChosen = true;
    auto* page = push(new ContextNetworkWizard1());
    EXPECT_FALSE(page->runOnDesktop);
    click(page->nextButton);
    EXPECT_NE(page->upload, nullptr);
    EXPECT_TRUE(config().bFullScreen);
    ASSERT_TRUE(waitForResult(page));
}

// A request still running when the game object goes (the program's end) is dropped with its
// page, and the game object waits for its worker: none is left when it is gone.
TEST_F(ContextNetworkWizard1Test, TheGameObjectOutlivesNoRunningRequest) {
    ASSERT_TRUE(HttpFormUpload::waitForWorkers(5000));
    LocalHttpServer server(LocalHttpServer::stalling());
    ASSERT_NE(startTest(server), nullptr);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(HttpFormUpload::getRunningWorkerCount(), 1);
    global.reset();
    EXPECT_EQ(HttpFormUpload::getRunningWorkerCount(), 0);
}
