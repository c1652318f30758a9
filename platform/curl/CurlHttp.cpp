// The HTTP contract on libcurl: one easy handle per request, on the caller's thread. The
// library's failures are sorted into the steps of the contract by what had happened when the
// transfer ended: no connection yet, no status yet, or a status already read.
#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "plat/Http.h"
#include "plat/Url.h"

namespace plat {

namespace {

struct Transfer {
    CURL* handle = nullptr;
    const std::function<void(const uint8_t*, size_t)>* onChunk = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    size_t maxReplyBytes = 0;
    size_t received = 0;
    bool statusRejected = false;
    bool tooLarge = false;
};

bool isSuccessStatus(long status) { return status >= 200 && status <= 299; }

size_t onWrite(char* data, size_t one, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t size = one * count;
    if (t.cancel && t.cancel->load(std::memory_order_acquire)) return 0;
    // The body of a failed status is never handed on: the caller gets the status alone.
    long status = 0;
    curl_easy_getinfo(t.handle, CURLINFO_RESPONSE_CODE, &status);
    if (!isSuccessStatus(status)) {
        t.statusRejected = true;
        return 0;
    }
    if (size > t.maxReplyBytes - t.received) {
        t.tooLarge = true;
        return 0;
    }
    t.received += size;
    for (size_t done = 0; done < size;) {
        const size_t piece = std::min(HTTP_CHUNK_BYTES, size - done);
        (*t.onChunk)(reinterpret_cast<const uint8_t*>(data) + done, piece);
        done += piece;
    }
    return size;
}

// Called at least once a second while the transfer runs, also while it waits for a silent peer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const Transfer& t = *static_cast<const Transfer*>(user);
    return t.cancel && t.cancel->load(std::memory_order_acquire) ? 1 : 0;
}

bool isConnectFailure(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
        return true;
    default:
        return false;
    }
}

HttpFailure classify(CURLcode code, const Transfer& t, long status, bool connected) {
    if (t.cancel && t.cancel->load(std::memory_order_acquire)) return HttpFailure::Cancelled;
    if (code == CURLE_ABORTED_BY_CALLBACK) return HttpFailure::Cancelled;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpFailure::TooLarge;
    if (t.statusRejected) return HttpFailure::Status;
    if (code == CURLE_OK) {
        if (status == 0) return HttpFailure::QueryStatus;
        return isSuccessStatus(status) ? HttpFailure::None : HttpFailure::Status;
    }
    if (isConnectFailure(code)) return HttpFailure::Connect;
    if (!connected) {
        if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) return HttpFailure::OpenRequest;
        if (code == CURLE_OPERATION_TIMEDOUT) return HttpFailure::Connect;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) return HttpFailure::TimedOut;
    // The connection stood and the transfer broke: what it broke depends on how far it got.
    if (isSuccessStatus(status)) return HttpFailure::Read;
    if (status != 0) return HttpFailure::Status;
    // A reply that is not HTTP at all (the library refuses the ancient status-less form).
    if (code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_UNSUPPORTED_PROTOCOL) return HttpFailure::QueryStatus;
    return HttpFailure::Send;
}

// The caller's header lines, plus an empty "Expect:" so that a larger body is sent at once
// instead of after a wait for the server's go-ahead.
curl_slist* buildHeaderList(const std::string& headers) {
    curl_slist* list = nullptr;
    size_t begin = 0;
    while (begin < headers.size()) {
        size_t end = headers.find("\r\n", begin);
        if (end == std::string::npos) end = headers.size();
        if (end > begin) list = curl_slist_append(list, headers.substr(begin, end - begin).c_str());
        begin = end + 2;
    }
    return curl_slist_append(list, "Expect:");
}

} // namespace

void prepareHttp() {
    static std::once_flag once;
    // Never undone: a worker may still run while the program ends.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult performHttpRequest(const HttpRequest& request,
                              const std::function<void(const uint8_t* bytes, size_t size)>& onChunk,
                              const std::atomic<bool>* cancel) {
    HttpResult result;
    if (!isOpenableUrl(request.url)) {
        result.failure = HttpFailure::OpenRequest;
        result.errorCode = CURLE_URL_MALFORMAT;
        return result;
    }
    CURL* handle = curl_easy_init();
    if (!handle) {
        result.failure = HttpFailure::OpenSession;
        result.errorCode = CURLE_FAILED_INIT;
        return result;
    }
    Transfer transfer;
    transfer.handle = handle;
    transfer.onChunk = &onChunk;
    transfer.cancel = cancel;
    transfer.maxReplyBytes = request.maxReplyBytes;
    curl_slist* headers = buildHeaderList(request.headers);

    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed: the reply must come from the address the caller named.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    if (request.bodySize > 0) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.bodySize));
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }
    // Signals cannot be used for time-outs on a worker thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, request.connectTimeoutMs)));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, request.totalTimeoutMs)));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, static_cast<long>(HTTP_CHUNK_BYTES));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Connection, TLS handshake and every other negotiation done: the request itself went out.
    curl_off_t negotiatedAt = 0;
    curl_easy_getinfo(handle, CURLINFO_PRETRANSFER_TIME_T, &negotiatedAt);
    result.status = static_cast<int32_t>(status);
    result.failure = classify(code, transfer, status, negotiatedAt > 0);
    if (result.failure != HttpFailure::None) result.errorCode = code != CURLE_OK ? static_cast<uint32_t>(code) : 0;
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    return result;
}

} // namespace plat
