#include "plat/testing/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

int openListener(uint16_t& port, int backlog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        throw std::runtime_error("bind/listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LocalHttpServer::LocalHttpServer(Answer answer) : answer_(std::move(answer)) {
    // A proxy from the environment must not stand between the tests and the loopback server.
    ::setenv("no_proxy", "127.0.0.1", 0);
    listener_ = openListener(port_, 8);
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_.store(true);
    thread_.join();
    ::close(listener_);
}

std::string LocalHttpServer::host() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LocalHttpServer::requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool LocalHttpServer::waitForRequests(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return requests_.size() >= count; });
}

void LocalHttpServer::serve() {
    while (!stopping_.load()) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        const std::string request = readRequest(socket);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        changed_.notify_all();
        answer_(socket, request, stopping_);
        ::close(socket);
    }
}

std::string LocalHttpServer::readRequest(int socket) {
    std::string request;
    size_t wanted = std::string::npos;
    char buffer[4096];
    while (!stopping_.load() && (wanted == std::string::npos || request.size() < wanted)) {
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
        const size_t headEnd = request.find("\r\n\r\n");
        if (wanted == std::string::npos && headEnd != std::string::npos) {
            size_t bodySize = 0;
            const size_t field = request.find("Content-Length: ");
            if (field != std::string::npos && field < headEnd)
                bodySize = std::strtoul(request.c_str() + field + 16, nullptr, 10);
            wanted = headEnd + 4 + bodySize;
        }
    }
    return request;
}

void LocalHttpServer::sendAll(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

void LocalHttpServer::stall(int socket, const std::atomic<bool>& stopping) {
    char buffer[256];
    while (!stopping.load()) {
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        if (::recv(socket, buffer, sizeof buffer, 0) <= 0) return;
    }
}

uint16_t LocalHttpServer::closedPort() {
    uint16_t port = 0;
    ::close(openListener(port, 1));
    return port;
}

LocalHttpServer::FullListener::FullListener() {
    listener = openListener(port, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    for (int i = 0; i < 3; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    // Give the handshakes of the fillers time to fill the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

LocalHttpServer::FullListener::~FullListener() {
    for (int fd : fillers) ::close(fd);
    ::close(listener);
}
