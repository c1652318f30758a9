#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/Http.h"
#include "plat/testing/LocalHttpServer.h"

namespace {

plat::HttpResult fetch(const std::string& url, std::string& body, std::vector<size_t>& chunks) {
    plat::prepareHttp();
    plat::HttpRequest request;
    request.url = url;
    request.userAgent = "test";
    request.totalTimeoutMs = 10000;
    return plat::performHttpRequest(
        request,
        [&](const uint8_t* bytes, size_t size) {
            body.append(reinterpret_cast<const char*>(bytes), size);
            chunks.push_back(size);
        },
        nullptr);
}

} // namespace

// The server writes the body in pieces of its own; whatever the library reads at once is
// handed on in chunks of at most 4,095 bytes, in order.
TEST(CurlHttp, LongReplyArrivesInBoundedChunks) {
    std::string payload;
    for (int i = 0; payload.size() < 20000; ++i) payload += std::to_string(i) + ",";
    LocalHttpServer server([&](int socket, const std::string&, const std::atomic<bool>&) {
        LocalHttpServer::sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(payload.size()) +
                                             "\r\nConnection: close\r\n\r\n");
        for (size_t at = 0; at < payload.size(); at += 7000) LocalHttpServer::sendAll(socket, payload.substr(at, 7000));
    });
    std::string body;
    std::vector<size_t> chunks;
    const plat::HttpResult result = fetch(server.host() + "/big", body, chunks);
    EXPECT_EQ(result.failure, plat::HttpFailure::None);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(body, payload);
    EXPECT_GE(chunks.size(), 5u);
    for (size_t size : chunks) EXPECT_LE(size, plat::HTTP_CHUNK_BYTES);
}

TEST(CurlHttp, RefusesOtherSchemesBeforeAnyConnection) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://", "http://a b/", "gopher://x/"}) {
        std::string body;
        std::vector<size_t> chunks;
        const plat::HttpResult result = fetch(url, body, chunks);
        EXPECT_EQ(result.failure, plat::HttpFailure::OpenRequest) << url;
        EXPECT_TRUE(body.empty()) << url;
    }
}

// A server that accepts no more connections (its queue full, never accepting) drops the
// handshake: the connection time-out ends the request as a connection failure.
TEST(CurlHttp, ConnectTimeOutIsAConnectionFailure) {
    plat::prepareHttp();
    const LocalHttpServer::FullListener full;
    plat::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(full.port) + "/";
    request.connectTimeoutMs = 300;
    request.totalTimeoutMs = 5000;
    const plat::HttpResult result = plat::performHttpRequest(
        request, [](const uint8_t*, size_t) {}, nullptr);
    EXPECT_EQ(result.failure, plat::HttpFailure::Connect);
    EXPECT_EQ(result.errorCode, 28u); // the library's time-out
}
