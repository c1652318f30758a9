// One HTTP request, sent and answered in a single blocking call, for the engine's upload
// worker. Only http:// and https:// URLs are accepted; certificates are always verified;
// nothing is ever handed to a shell. The backend is libcurl; no other layer sees it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

// The reply body arrives in chunks of at most this many bytes, in the order read.
constexpr size_t HTTP_CHUNK_BYTES = 4095;

struct HttpRequest {
    std::string url;       // UTF-8; must pass isOpenableUrl (Url.h)
    std::string userAgent; // UTF-8
    // Extra request lines, each "Name: value\r\n"; they replace the library's own lines of
    // the same name.
    std::string headers;
    // POST with these bytes when bodySize is above 0, GET otherwise.
    const uint8_t* body = nullptr;
    size_t bodySize = 0;
    // Limits; a value of 0 is not allowed (a request must never wait for ever).
    int32_t connectTimeoutMs = 10000; // until the connection (and TLS) stands
    int32_t totalTimeoutMs = 30000;   // for the whole request, connection included
    size_t maxReplyBytes = 65536;     // a longer reply body fails the request
};

// Where a request stopped. The steps are those of a classic HTTP client: open a session,
// connect, open the request, send it (which ends when the status line has arrived), query the
// status, read the body.
enum class HttpFailure {
    None,        // status 200 to 299 and the whole body read
    OpenSession, // the library could not be set up
    Connect,     // name lookup, connection or TLS handshake failed, or took too long
    OpenRequest, // the URL was refused
    Send,        // the request could not be sent or no status line came back
    QueryStatus, // a reply came, but without a usable status code
    Status,      // the status is outside 200 to 299; no body byte was delivered
    Read,        // the body broke off after a 2xx status; the chunks delivered stay valid
    TimedOut,    // connected, but the whole request took longer than totalTimeoutMs
    TooLarge,    // the body is longer than maxReplyBytes; nothing beyond it was delivered
    Cancelled,   // the cancel flag was raised
};

struct HttpResult {
    HttpFailure failure = HttpFailure::None;
    uint32_t errorCode = 0; // the library's error number for the failing step; 0 on success
    int32_t status = 0;     // the HTTP status code, 0 when none arrived
};

// Sets up the HTTP library. Main thread, before the first request; later calls do nothing.
void prepareHttp();

// Sends the request and waits for its end. Any thread (prepareHttp must have run). Every body
// chunk of a 2xx reply goes to onChunk. `cancel` (may be null) is polled while the request
// runs; once it reads true the request stops soon after with Cancelled and onChunk is not
// called again. Never throws.
HttpResult performHttpRequest(const HttpRequest& request,
                              const std::function<void(const uint8_t* bytes, size_t size)>& onChunk,
                              const std::atomic<bool>* cancel);

} // namespace plat
