#pragma once
// A one-connection HTTP server on an ephemeral loopback port, for tests of the
// loopback fetch: it reads the request and answers with `reply`, holds the
// connection open answering nothing (`silent`), or answers only once the test
// opens its gate.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>

// A one-connection server on an ephemeral loopback port: it reads the request
// and answers with `reply` (or holds the connection open, answering nothing).
class OneShotServer {
public:
    explicit OneShotServer(std::string reply, bool silent = false, bool gated = false)
        : reply(std::move(reply)), silent(silent), gated(gated) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t len = sizeof(a);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        ::listen(listener, 1);
        thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        OpenGate();
        thread.join();
        ::close(listener);
    }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // A gated server answers only from here on.
    void OpenGate() {
        if (gated && !gateOpened) {
            gateOpened = true;
            gate.set_value();
        }
    }
    std::string request;
    int port = 0;

private:
    void Serve() {
        const int c = ::accept(listener, nullptr, nullptr);
        if (c < 0) return;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(c, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        if (gated) gate.get_future().wait();
        if (silent) {
            // Holds the connection until the client gives up.
            while (::recv(c, buffer, sizeof(buffer), 0) > 0) {
            }
        } else {
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        ::close(c);
    }

    std::string reply;
    bool silent;
    bool gated;
    bool gateOpened = false;
    std::promise<void> gate;
    int listener = -1;
    std::thread thread;
};

