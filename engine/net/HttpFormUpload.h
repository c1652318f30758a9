// One HTTP request with a multipart/form-data body, sent on a worker thread of its own so that
// the frame loop never waits for the network; the network test of the network wizard posts the
// standard fields with it and reads the reply.
//
// The caller builds the form on the main thread, calls start and polls getState once per
// frame: on 3 it takes getReply, on 2 getErrorText, and then calls resetState. The result
// lives in a block that the caller and the worker own together: the worker writes the reply
// and the text, then publishes the state with release ordering; the caller reads them only
// after reading 2 or 3 with acquire ordering. Destroying the object while the request runs is
// allowed: the worker is told to stop, finishes on its own block and frees it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "files/MemoryBlock.h"

struct HttpLimits {
    int32_t connectTimeoutMs = 10000; // until the connection stands
    int32_t totalTimeoutMs = 30000;   // for the whole request
    uint32_t maxReplyBytes = 65536;   // a longer reply fails the request
};

class HttpFormUpload {
public:
    enum : int32_t { STATE_IDLE = 0, STATE_RUNNING = 1, STATE_FAILED = 2, STATE_DONE = 3 };

    // `host` is a host name with an optional ":port"; it is reached over https unless it
    // starts with "http://" or "https://", which then chooses the scheme. `path` starts with '/'.
    HttpFormUpload(const WString& host, const WString& path);
    virtual ~HttpFormUpload();
    HttpFormUpload(const HttpFormUpload&) = delete;
    HttpFormUpload& operator=(const HttpFormUpload&) = delete;

    // Appends one part; an empty file name means none. Main thread, any time.
    void addPart(const void* bytes, uint32_t size, const WString& name, const WString& fileName);
    // The four standard parts: platform, gameName, gameVersion, gamePatch.
    void addStandardFields();
    void appendBody(const void* bytes, uint32_t size);

    // Closes the form (when it has parts) and sends it from a new worker thread: a POST, or a
    // GET when the body is empty. Does nothing while a request of this object still runs.
    void start();

    int32_t getState() const;
    // Back to idle after a result (2 or 3) has been taken; does nothing in other states.
    void resetState();
    // Valid once getState has returned 2 or 3, until the next start.
    const WString& getErrorText() const;
    const MemoryBlock& getReply() const;

    const std::vector<uint8_t>& getBody() const { return body_; }
    void setLimits(const HttpLimits& limits) { limits_ = limits; }

    // Workers that have not ended yet, abandoned ones included (shutdown and tests wait on it).
    static int32_t getRunningWorkerCount();
    // Waits until no worker runs or the time is up; true when none runs. The program calls it
    // on its way out, once every request is dropped (an abandoned worker stops within about a
    // second), so that no worker is still inside the HTTP library when the process ends.
    static bool waitForWorkers(int32_t milliseconds);

private:
    struct Shared;
    static void run(std::shared_ptr<Shared> shared);

    WString host_;
    WString path_;
    std::vector<uint8_t> body_;
    HttpLimits limits_;
    std::shared_ptr<Shared> shared_;
};
