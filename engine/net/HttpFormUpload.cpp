// The form is built byte for byte as the network test page expects it; the request itself is
// the platform's (plat/Http.h). The worker never touches the HttpFormUpload object: it works on
// the shared block alone, so a caller may drop a running request.
#include "net/HttpFormUpload.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "base/Text.h"
#include "plat/Http.h"
#include "util/Version.h"

namespace {

constexpr const char* kBoundaryLine = "\r\n-----------------------------7d33992b80330";
constexpr const char* kClosingLine = "\r\n-----------------------------7d33992b80330--\r\n";
constexpr const char* kRequestHeaders = "Accept: */*\r\nContent-Type: multipart/form-data; "
                                        "boundary=---------------------------7d33992b80330\r\nPragma: no-cache\r\n";

std::atomic<int32_t> runningWorkers{0};
// Only for waiting on the workers' end at shutdown; the request itself takes no lock.
std::mutex workersMutex;
std::condition_variable workersEnded;

// Notifies under the lock: a waiter that sees no worker left may let the program end, so the
// worker must be done with the condition variable by then.
void endWorker() {
    const std::lock_guard<std::mutex> lock(workersMutex);
    runningWorkers.fetch_sub(1, std::memory_order_acq_rel);
    workersEnded.notify_all();
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// "https://" + host + path, or the scheme the host names itself. Empty when the host holds
// anything but a name or address and a port (a user name, a path or a query would change
// where the request goes) or the path does not start with '/'.
std::string buildUrl(const WString& host, const WString& path) {
    std::string hostText = wstringToUtf8(host);
    std::string scheme = "https://";
    for (const char* prefix : {"http://", "https://"}) {
        if (startsWith(hostText, prefix)) {
            scheme = prefix;
            hostText.erase(0, std::strlen(prefix));
        }
    }
    if (hostText.empty()) return {};
    for (char c : hostText) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '-' || c == ':' || c == '[' || c == ']';
        if (!allowed) return {};
    }
    const std::string pathText = wstringToUtf8(path);
    if (pathText.empty() || pathText[0] != '/' || pathText.find('#') != std::string::npos) return {};
    return scheme + hostText + pathText;
}

WString describeCode(const plat::HttpResult& result, uint32_t maxReplyBytes);

// The library's texts with their codes say what failed, not where: the address tried follows
// them, or why there was none to try (no host set, or one the upload refuses to send to).
WString describeFailure(const plat::HttpResult& result, uint32_t maxReplyBytes, const std::string& host,
                        const std::string& path, const std::string& url) {
    const WString text = describeCode(result, maxReplyBytes);
    if (text.find(u"(error ") == WString::npos) return text;
    if (!url.empty()) return text + u": " + utf8ToWString(url);
    if (host.empty()) return text + u": no host is set";
    return text + u": \"" + utf8ToWString(host + path) + u"\" is not an address to send to";
}

WString describeCode(const plat::HttpResult& result, uint32_t maxReplyBytes) {
    const uint32_t code = result.errorCode;
    switch (result.failure) {
    case plat::HttpFailure::OpenSession:
        return formatString(u"Could not open internet session (error %08x)", code);
    case plat::HttpFailure::Connect:
        return formatString(u"Could not connect (error %08x)", code);
    case plat::HttpFailure::OpenRequest:
        return formatString(u"Could not open request (error %08x)", code);
    case plat::HttpFailure::Send:
        return formatString(u"Could not send request (error %08x)", code);
    case plat::HttpFailure::QueryStatus:
        return formatString(u"Could not query HTTP status code (error %08x)", code);
    case plat::HttpFailure::Status:
        return formatString(u"Failed with HTTP status code %d", result.status);
    case plat::HttpFailure::Read:
        return formatString(u"Could not read reply (error %08x)", code);
    case plat::HttpFailure::TimedOut:
        return formatString(u"Request timed out (error %08x)", code);
    case plat::HttpFailure::TooLarge:
        return formatString(u"Reply too large (more than %u bytes)", maxReplyBytes);
    case plat::HttpFailure::Cancelled:
        return u"Request abandoned";
    case plat::HttpFailure::None:
        break;
    }
    return {};
}

} // namespace

// What the worker owns together with the caller: its copy of the request and the result.
struct HttpFormUpload::Shared {
    std::string url;
    std::string host, path; // as given, for the error text when they make no address
    std::vector<uint8_t> body;
    HttpLimits limits;
    std::atomic<bool> abandoned{false};
    WString errorText;
    MemoryBlock reply;
    std::atomic<int32_t> state{STATE_IDLE};
};

HttpFormUpload::HttpFormUpload(const WString& host, const WString& path)
    : host_(host), path_(path), shared_(std::make_shared<Shared>()) {}

HttpFormUpload::~HttpFormUpload() { shared_->abandoned.store(true, std::memory_order_release); }

void HttpFormUpload::appendBody(const void* bytes, uint32_t size) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    body_.insert(body_.end(), first, first + size);
}

void HttpFormUpload::addPart(const void* bytes, uint32_t size, const WString& name, const WString& fileName) {
    std::string head = kBoundaryLine;
    head += "\r\nContent-Disposition: form-data; name=\"";
    head += wstringToUtf8(name);
    head += '"';
    if (!fileName.empty()) {
        head += "; filename=\"";
        head += wstringToUtf8(fileName);
        head += "\"\r\nContent-Type: application/octet-stream";
    }
    head += "\r\n\r\n";
    appendBody(head.data(), static_cast<uint32_t>(head.size()));
    appendBody(bytes, size);
}

void HttpFormUpload::addStandardFields() {
    // Each text cut as it would be in the fixed field it comes from.
    const struct {
        const char16_t* name;
        const char16_t* text;
        size_t fieldSize;
    } fields[] = {
        {u"platform", u"WIN", 256},
        {u"gameName", PRODUCT_TAG, 32},
        {u"gameVersion", VERSION_TAG, 16},
        {u"gamePatch", PATCH_LETTER, 256},
    };
    for (const auto& field : fields) {
        uint8_t stored[256] = {};
        storeUtf8Field(stored, field.fieldSize, field.text);
        addPart(stored, static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(stored))), field.name, u"");
    }
}

void HttpFormUpload::start() {
    if (getState() == STATE_RUNNING) return;
    if (!body_.empty()) appendBody(kClosingLine, static_cast<uint32_t>(std::strlen(kClosingLine)));

    auto shared = std::make_shared<Shared>();
    shared->url = buildUrl(host_, path_);
    shared->host = wstringToUtf8(host_);
    shared->path = wstringToUtf8(path_);
    shared->body = body_;
    shared->limits = limits_;
    shared->state.store(STATE_RUNNING, std::memory_order_relaxed);
    shared_ = shared;

    plat::prepareHttp();
    runningWorkers.fetch_add(1, std::memory_order_acq_rel);
    try {
        // Nothing waits for the worker; it ends when the request does. Its priority stays
        // normal: raising it needs rights an ordinary user does not have here.
        std::thread(run, std::move(shared)).detach();
    } catch (const std::system_error& error) {
        endWorker();
        shared_->errorText =
            formatString(u"Thread creation failed (error %08x)", static_cast<uint32_t>(error.code().value()));
        shared_->state.store(STATE_FAILED, std::memory_order_release);
    }
}

void HttpFormUpload::run(std::shared_ptr<Shared> shared) {
    Shared& s = *shared;
    plat::HttpResult result;
    if (s.url.empty()) {
        result.failure = plat::HttpFailure::OpenRequest;
        result.errorCode = 3; // a malformed address, as the library numbers it
    } else {
        plat::HttpRequest request;
        request.url = s.url;
        request.userAgent = wstringToUtf8(PRODUCT_TAG);
        request.headers = kRequestHeaders;
        request.body = s.body.data();
        request.bodySize = s.body.size();
        request.connectTimeoutMs = s.limits.connectTimeoutMs;
        request.totalTimeoutMs = s.limits.totalTimeoutMs;
        request.maxReplyBytes = s.limits.maxReplyBytes;
        result = plat::performHttpRequest(
            request, [&s](const uint8_t* bytes, size_t size) { s.reply.append(bytes, static_cast<uint32_t>(size)); },
            &s.abandoned);
    }
    if (result.failure != plat::HttpFailure::None) {
        s.errorText = describeFailure(result, s.limits.maxReplyBytes, s.host, s.path, s.url);
        // A read that broke off keeps the bytes that came; every other failure has no reply.
        if (result.failure != plat::HttpFailure::Read) s.reply.clear();
    }
    s.state.store(result.failure == plat::HttpFailure::None ? STATE_DONE : STATE_FAILED, std::memory_order_release);
    shared.reset();
    endWorker();
}

int32_t HttpFormUpload::getState() const { return shared_->state.load(std::memory_order_acquire); }

void HttpFormUpload::resetState() {
    const int32_t state = getState();
    if (state == STATE_FAILED || state == STATE_DONE) shared_->state.store(STATE_IDLE, std::memory_order_relaxed);
}

const WString& HttpFormUpload::getErrorText() const { return shared_->errorText; }

const MemoryBlock& HttpFormUpload::getReply() const { return shared_->reply; }

int32_t HttpFormUpload::getRunningWorkerCount() { return runningWorkers.load(std::memory_order_acquire); }

bool HttpFormUpload::waitForWorkers(int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(workersMutex);
    return workersEnded.wait_for(lock, std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0),
                                 [] { return runningWorkers.load(std::memory_order_acquire) == 0; });
}
