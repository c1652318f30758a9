#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AsciiWide.h"
#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "net/HttpFormUpload.h"
#include "plat/testing/LocalHttpServer.h"

namespace {

using Answer = LocalHttpServer::Answer;

const std::string kBoundary = "-----------------------------7d33992b80330";

std::string partHead(const std::string& name) {
    return "\r\n" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
}

std::string bodyOf(const HttpFormUpload& upload) {
    return std::string(upload.getBody().begin(), upload.getBody().end());
}

std::string replyOf(const HttpFormUpload& upload) {
    const MemoryBlock& reply = upload.getReply();
    return std::string(reinterpret_cast<const char*>(reply.data), reply.size);
}

// Polls as the frame loop would; the guard only keeps a broken request from hanging the run.
int32_t waitForResult(const HttpFormUpload& upload) {
    for (int i = 0; i < 3000 && upload.getState() == HttpFormUpload::STATE_RUNNING; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return upload.getState();
}

bool waitForNoWorkers() {
    for (int i = 0; i < 3000 && HttpFormUpload::getRunningWorkerCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return HttpFormUpload::getRunningWorkerCount() == 0;
}

Answer replyWith(const std::string& bytes) {
    return
        [bytes](int socket, const std::string&, const std::atomic<bool>&) { LocalHttpServer::sendAll(socket, bytes); };
}


// An upload of the standard fields to the server's test page, started.
std::unique_ptr<HttpFormUpload> startedUpload(const LocalHttpServer& server) {
    auto upload = std::make_unique<HttpFormUpload>(asciiWide(server.host()), u"/rax/nettest.php");
    upload->addStandardFields();
    upload->start();
    return upload;
}

} // namespace

TEST(HttpFormUpload, PostsTheStandardFieldsAndAFilePart) {
    HttpFormUpload upload(u"", u"/rax/nettest.php");
    upload.addStandardFields();
    upload.addPart("\x01\x00\xff", 3, u"crash", u"crash.log");
    const std::string form = partHead("platform") + "WIN" + partHead("gameName") + "RaxVesperil" +
                             partHead("gameVersion") + "5.05zvd" + partHead("gamePatch") + "e" + "\r\n" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"crash\"; filename=\"crash.log\"\r\n"
                             "Content-Type: application/octet-stream\r\n\r\n" +
                             std::string("\x01\x00\xff", 3);
    EXPECT_EQ(bodyOf(upload), form);

    const std::string payload(10000, 'r');
    LocalHttpServer server(
        replyWith("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(payload.size()) + "\r\n\r\n" + payload));
    HttpFormUpload sent(asciiWide(server.host()), u"/rax/nettest.php");
    sent.addStandardFields();
    sent.addPart("\x01\x00\xff", 3, u"crash", u"crash.log");
    sent.start();
    ASSERT_EQ(waitForResult(sent), HttpFormUpload::STATE_DONE) << testUtf8(sent.getErrorText());
    EXPECT_EQ(replyOf(sent), payload);
    EXPECT_TRUE(sent.getErrorText().empty());
    sent.resetState();
    EXPECT_EQ(sent.getState(), HttpFormUpload::STATE_IDLE);

    const std::string closing = "\r\n" + kBoundary + "--\r\n";
    EXPECT_EQ(closing.size(), 48u);
    EXPECT_EQ(bodyOf(sent), form + closing);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_EQ(request.rfind("POST /rax/nettest.php HTTP/1.1\r\n", 0), 0u);
    const std::string headers = "Accept: */*\r\nContent-Type: multipart/form-data; "
                                "boundary=---------------------------7d33992b80330\r\nPragma: no-cache\r\n";
    EXPECT_EQ(headers.size(), 117u);
    EXPECT_NE(request.find("\r\nUser-Agent: RaxVesperil\r\n"), std::string::npos);
    for (const char* line :
         {"Accept: */*\r\n", "Pragma: no-cache\r\n",
          "Content-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n"})
        EXPECT_NE(request.find(std::string("\r\n") + line), std::string::npos) << line;
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), form + closing);
}

TEST(HttpFormUpload, StartWithoutPartsSendsAGetWithoutClosingLine) {
    LocalHttpServer server(replyWith("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
    HttpFormUpload upload(asciiWide(server.host()), u"/rax/nettest.php");
    upload.start();
    ASSERT_EQ(waitForResult(upload), HttpFormUpload::STATE_DONE) << testUtf8(upload.getErrorText());
    EXPECT_TRUE(upload.getBody().empty());
    const std::string request = server.requests().at(0);
    EXPECT_EQ(request.rfind("GET /rax/nettest.php HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(request.find(kBoundary + "--"), std::string::npos);
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), "");
    EXPECT_EQ(replyOf(upload), "ok");
}

// Every way a request can fail ends in state 2 with its text; only a reply that broke off
// after a success status keeps the bytes that came.
TEST(HttpFormUpload, FailuresEndWithTheirTexts) {
    HttpLimits quick;
    quick.connectTimeoutMs = 2000;
    quick.totalTimeoutMs = 400;
    HttpLimits small;
    small.maxReplyBytes = 1000;
    const std::string big(5000, 'x');
    struct Case {
        const char* what;
        Answer answer;
        HttpLimits limits;
        std::string text;
        std::string reply;
    } cases[] = {
        {"404",
         replyWith("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"),
         {},
         "Failed with HTTP status code 404",
         ""},
        {"404 without body",
         replyWith("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"),
         {},
         "Failed with HTTP status code 404",
         ""},
        {"body broken off after 200",
         replyWith("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(300, 'p')),
         {},
         "Could not read reply (error 00000012)",
         std::string(300, 'p')},
        {"closed before any status", replyWith(""), {}, "Could not send request (error 00000034)", ""},
        {"not HTTP",
         replyWith("SSH-2.0-something\r\n\r\n"),
         {},
         "Could not query HTTP status code (error 00000001)",
         ""},
        {"stalled before the status", LocalHttpServer::stalling(), quick, "Request timed out (error 0000001c)", ""},
        {"stalled inside the body",
         [](int s, const std::string&, const std::atomic<bool>& stop) {
             LocalHttpServer::sendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc");
             LocalHttpServer::stall(s, stop);
         },
         quick, "Request timed out (error 0000001c)", ""},
        {"declared too long", replyWith("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + big), small,
         "Reply too large (more than 1000 bytes)", ""},
        {"too long without a length", replyWith("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big), small,
         "Reply too large (more than 1000 bytes)", ""},
    };
    for (const Case& c : cases) {
        LocalHttpServer server(c.answer);
        HttpFormUpload upload(asciiWide(server.host()), u"/rax/nettest.php");
        upload.setLimits(c.limits);
        upload.addStandardFields();
        upload.start();
        EXPECT_EQ(waitForResult(upload), HttpFormUpload::STATE_FAILED) << c.what;
        // A text with the library's code names the address tried.
        const std::string tried =
            c.text.find("(error ") == std::string::npos ? "" : ": " + server.host() + "/rax/nettest.php";
        EXPECT_EQ(testUtf8(upload.getErrorText()), c.text + tried) << c.what;
        EXPECT_EQ(replyOf(upload), c.reply) << c.what;
    }
}

TEST(HttpFormUpload, UnreachableOrUnsafeAddressesFail) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort());
    const struct {
        std::string host;
        WString path;
        std::string text;
    } cases[] = {
        {refused, u"/rax/nettest.php", "Could not connect (error 00000007): " + refused + "/rax/nettest.php"},
        {"", u"/rax/nettest.php", "Could not open request (error 00000003): no host is set"},
        {"http://user@127.0.0.1", u"/rax/nettest.php",
         "Could not open request (error 00000003): \"http://user@127.0.0.1/rax/nettest.php\" is not an address to send to"},
        {"127.0.0.1/other?", u"/rax/nettest.php",
         "Could not open request (error 00000003): \"127.0.0.1/other?/rax/nettest.php\" is not an address to send to"},
        {"ftp://127.0.0.1", u"/rax/nettest.php",
         "Could not open request (error 00000003): \"ftp://127.0.0.1/rax/nettest.php\" is not an address to send to"},
        {"http://127.0.0.1", u"rax/nettest.php",
         "Could not open request (error 00000003): \"http://127.0.0.1rax/nettest.php\" is not an address to send to"},
        {"http://127.0.0.1", u"/a b", "Could not open request (error 00000003): http://127.0.0.1/a b"},
    };
    for (const auto& c : cases) {
        HttpFormUpload upload(asciiWide(c.host), c.path);
        upload.start();
        EXPECT_EQ(waitForResult(upload), HttpFormUpload::STATE_FAILED) << c.host;
        EXPECT_EQ(testUtf8(upload.getErrorText()), c.text) << c.host;
    }
}

// A host without a scheme is reached over TLS (the page's answer names the master server, so it
// must come from the page itself); a plain server sees a TLS handshake and the connection fails.
TEST(HttpFormUpload, HostWithoutSchemeIsReachedOverTls) {
    LocalHttpServer server([](int, const std::string&, const std::atomic<bool>&) {});
    HttpFormUpload upload(asciiWide("127.0.0.1:" + std::to_string(server.port())), u"/rax/nettest.php");
    HttpLimits quick;
    quick.connectTimeoutMs = 300;
    upload.setLimits(quick);
    upload.start();
    EXPECT_EQ(waitForResult(upload), HttpFormUpload::STATE_FAILED);
    EXPECT_EQ(testUtf8(upload.getErrorText()),
              "Could not connect (error 0000001c): https://127.0.0.1:" + std::to_string(server.port()) + "/rax/nettest.php");
    ASSERT_TRUE(server.waitForRequests(1));
    const std::string handshake = server.requests()[0];
    ASSERT_GE(handshake.size(), 3u);
    EXPECT_EQ(handshake[0], '\x16'); // a TLS handshake record
    EXPECT_EQ(handshake[1], '\x03');
}

// The caller may drop a request that still runs: the worker stops soon after, on memory of its
// own (under AddressSanitizer any touch of the freed object fails the run).
TEST(HttpFormUpload, AbandonedRunningRequestEndsOnItsOwn) {
    ASSERT_TRUE(waitForNoWorkers());
    LocalHttpServer server(LocalHttpServer::stalling());
    {
        auto upload = startedUpload(server);
        ASSERT_TRUE(server.waitForRequests(1));
        EXPECT_EQ(upload->getState(), HttpFormUpload::STATE_RUNNING);
        EXPECT_EQ(HttpFormUpload::getRunningWorkerCount(), 1);
        upload.reset();
    }
    EXPECT_TRUE(waitForNoWorkers());
}

TEST(HttpFormUpload, StartWhileRunningIsIgnored) {
    LocalHttpServer server(LocalHttpServer::stalling());
    HttpFormUpload upload(asciiWide(server.host()), u"/rax/nettest.php");
    HttpLimits quick;
    quick.totalTimeoutMs = 300;
    upload.setLimits(quick);
    upload.addStandardFields();
    upload.start();
    const std::string body = bodyOf(upload);
    upload.start();
    EXPECT_EQ(bodyOf(upload), body);
    EXPECT_EQ(waitForResult(upload), HttpFormUpload::STATE_FAILED);
    EXPECT_EQ(server.requests().size(), 1u);
}

// Waiting for the workers is bounded; a request its owner dropped ends within the wait.
TEST(HttpFormUpload, WaitingForWorkersIsBoundedAndSeesAbandonedRequestsEnd) {
    ASSERT_TRUE(waitForNoWorkers());
    LocalHttpServer server(LocalHttpServer::stalling());
    auto upload = startedUpload(server);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(HttpFormUpload::waitForWorkers(50)) << "the stalled request runs on";
    EXPECT_EQ(HttpFormUpload::getRunningWorkerCount(), 1);
    upload.reset();
    EXPECT_TRUE(HttpFormUpload::waitForWorkers(10000));
    EXPECT_EQ(HttpFormUpload::getRunningWorkerCount(), 0);
}

// The engine's shutdown does not leave a worker running inside the HTTP library: it waits for a
// request that is still running (here one whose owner outlives the engine; it ends with its
// time-out).
TEST(HttpFormUpload, EngineShutdownWaitsForRunningRequests) {
    ASSERT_TRUE(waitForNoWorkers());
    EngineTestEnvironment env;
    env.writeStaticConfig();
    LocalHttpServer server(LocalHttpServer::stalling());
    auto* engine = new Qov(nullptr, nullptr);
    HttpFormUpload upload(asciiWide(server.host()), u"/rax/nettest.php");
    HttpLimits limits;
    limits.totalTimeoutMs = 2000;
    upload.setLimits(limits);
    upload.addStandardFields();
    upload.start();
    ASSERT_TRUE(server.waitForRequests(1));
    delete engine;
    EXPECT_EQ(HttpFormUpload::getRunningWorkerCount(), 0);
    EXPECT_EQ(upload.getState(), HttpFormUpload::STATE_FAILED);
    std::vector<std::string> text;
    for (const std::string& line : env.logLines()) text.push_back(EngineTestEnvironment::unstamped(line));
    const auto at = std::find(text.begin(), text.end(), "Qov::~Qov(): Waiting for 1 HTTP request(s) to end...");
    ASSERT_NE(at, text.end());
    EXPECT_EQ(*(at - 1), "Qov::~Qov(): 2...");
}
