#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/remoteconfig/LoopbackHttp.h"

namespace {

// A one-connection server on an ephemeral loopback port: it reads the request
// and answers with `reply` (or holds the connection open, answering nothing).
class OneShotServer {
public:
    explicit OneShotServer(std::string reply, bool silent = false)
        : reply(std::move(reply)), silent(silent) {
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
        thread.join();
        ::close(listener);
    }
    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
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
    int listener = -1;
    std::thread thread;
};

// A loopback port with nothing listening on it.
int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

TEST(LoopbackHttp, ParsesOnlyPlainHttpUrls) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
        const char* target;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/values.json", true, "127.0.0.1", 8080, "/values.json"},
        {"http://localhost/", true, "localhost", 80, "/"},
        {"http://localhost", true, "localhost", 80, "/"},
        {"HTTP://127.0.0.1:1/a?b=c#frag", true, "127.0.0.1", 1, "/a?b=c"},
        {"http://[::1]:9000/x", true, "::1", 9000, "/x"},
        {"https://127.0.0.1/x", false, "", 0, ""},
        {"ftp://127.0.0.1/x", false, "", 0, ""},
        {"http://user@127.0.0.1/x", false, "", 0, ""},
        {"http://127.0.0.1:99999/x", false, "", 0, ""},
        {"http://127.0.0.1:/x", false, "", 0, ""},
        {"http://127.0.0.1/a b", false, "", 0, ""},
        {"http://127.0.0.1/a\r\nHost: evil", false, "", 0, ""},
        {"http:///x", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        platform::HttpUrl url;
        EXPECT_EQ(platform::ParseHttpUrl(c.url, url), c.ok) << c.url;
        if (!c.ok) continue;
        EXPECT_EQ(url.host, c.host) << c.url;
        EXPECT_EQ(url.port, c.port) << c.url;
        EXPECT_EQ(url.target, c.target) << c.url;
    }
}

TEST(LoopbackHttp, ReachesOnlyLoopbackHosts) {
    EXPECT_TRUE(platform::IsLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(platform::IsLoopbackHost("127.12.0.5"));
    EXPECT_TRUE(platform::IsLoopbackHost("LocalHost"));
    EXPECT_TRUE(platform::IsLoopbackHost("::1"));
    EXPECT_FALSE(platform::IsLoopbackHost("10.0.0.1"));
    EXPECT_FALSE(platform::IsLoopbackHost("example.com"));
    EXPECT_FALSE(platform::IsLoopbackHost("127.0.0.1.example.com"));

    const auto response = platform::LoopbackHttpGet("http://192.0.2.1/values.json", 0.5);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("loopback"), std::string::npos);
}

TEST(LoopbackHttp, GetsABodyByLength) {
    OneShotServer server(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 13\r\n\r\n"
        "{\"values\":{}}");
    const auto response = platform::LoopbackHttpGet(server.Url(), 2.0);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "{\"values\":{}}");
    EXPECT_EQ(server.request.rfind("GET /config.json HTTP/1.1\r\n", 0), 0u) << server.request;
    EXPECT_NE(server.request.find("Host: 127.0.0.1:"), std::string::npos);
}

TEST(LoopbackHttp, GetsAChunkedBody) {
    OneShotServer server(
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n "
        "world\r\n0\r\n\r\n");
    const auto response = platform::LoopbackHttpGet(server.Url(), 2.0);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.body, "hello world");
}

TEST(LoopbackHttp, FailsOnAnErrorStatus) {
    OneShotServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    const auto response = platform::LoopbackHttpGet(server.Url(), 2.0);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 404);
}

TEST(LoopbackHttp, FailsWhenNothingListens) {
    const auto response =
        platform::LoopbackHttpGet("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 1.0);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("connect"), std::string::npos) << response.error;
}

TEST(LoopbackHttp, GivesUpOnASilentServer) {
    OneShotServer server("", /*silent=*/true);
    const auto response = platform::LoopbackHttpGet(server.Url(), 0.1);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST(LoopbackHttp, RefusesAnOversizedBody) {
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 5000000\r\n\r\n{}");
    const auto response = platform::LoopbackHttpGet(server.Url(), 2.0, 1024);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("too large"), std::string::npos);
}

}  // namespace
