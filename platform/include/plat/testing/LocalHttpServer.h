// A tiny HTTP server on 127.0.0.1 for the upload tests: a thread accepts one connection at a
// time, reads the request (head and Content-Length body) and hands the socket to the test's
// answer, which writes whatever bytes the case needs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    // The answer gets the connected socket and the whole request; the server closes the socket
    // after it. `stopping` turns true when the server is destroyed (a stalling answer waits on it).
    using Answer = std::function<void(int socket, const std::string& request, const std::atomic<bool>& stopping)>;

    explicit LocalHttpServer(Answer answer);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string host() const;
    // The requests read so far, in order.
    std::vector<std::string> requests();
    // Waits (up to a few seconds) until `count` requests have been read.
    bool waitForRequests(size_t count);

    // Writes all bytes (ignoring a peer that went away).
    static void sendAll(int socket, const std::string& bytes);
    // Waits until the peer closes the connection or the server stops.
    static void stall(int socket, const std::atomic<bool>& stopping);
    // An answer that never comes: it stalls until the peer or the server gives up.
    static Answer stalling() {
        return [](int socket, const std::string&, const std::atomic<bool>& stopping) { stall(socket, stopping); };
    }
    // A port on 127.0.0.1 on which nothing listens (connections are refused).
    static uint16_t closedPort();

    // A listener whose queue is full of connections nobody accepts: further connection
    // attempts get no answer at all.
    struct FullListener {
        int listener = -1;
        std::vector<int> fillers;
        uint16_t port = 0;
        FullListener();
        ~FullListener();
        FullListener(const FullListener&) = delete;
        FullListener& operator=(const FullListener&) = delete;
    };

private:
    void serve();
    std::string readRequest(int socket);

    Answer answer_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
