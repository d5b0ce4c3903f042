/*
 * Tests a small HTTP client that talks to loopback hosts alone. URL parsing, the host check and
 * response decoding are tested directly with tables of input; LoopbackHttpGet is run against
 * OneShotServer, which answers with a canned response or stays silent. Failures are judged by a
 * piece of the error text as well as by ok, so that a case cannot pass by failing for some other
 * reason.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <thread>

#include "platform/remoteconfig/LoopbackHttp.h"
#include "support/OneShotServer.h"

namespace {

// A loopback port with nothing listening on it.
int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialising leaves the port at 0, which makes bind pick a free one.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    // getsockname reads back the port that was picked. The socket is closed without ever
    // listening, so a later connection to that port is refused unless another process takes it
    // meanwhile.
    socklen_t len = sizeof(a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    // The port is stored in network byte order and callers need it in host order to put it in a
    // URL.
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
    // A missing port means 80 and a missing path means "/". The query stays in the target but the
    // fragment is dropped, and IPv6 brackets are not part of the host. Port 99999 exceeds 65535,
    // and a colon with no digits after it is refused rather than read as the default. Line breaks
    // in the path are refused because they would add header lines to the request.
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
        // What a refused URL leaves in the output is not specified here, so it is not compared.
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
    // Begins like a loopback address but is a name that DNS could resolve to anywhere, so matching
    // a prefix is not enough.
    EXPECT_FALSE(platform::IsLoopbackHost("127.0.0.1.example.com"));

    // The error names the loopback rule, not a timeout or a failed connection, so the host was
    // turned down as such.
    const auto response = platform::LoopbackHttpGet("http://192.0.2.1/values.json", 0.5);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("loopback"), std::string::npos);
}

TEST(LoopbackHttp, GetsABodyByLength) {
    // 13 is the exact byte count of {"values":{}}; change the two together.
    OneShotServer server(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 13\r\n\r\n"
        "{\"values\":{}}");
    const auto response = platform::LoopbackHttpGet(server.Url(), 2.0);
    ASSERT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "{\"values\":{}}");
    // Checks the start of the request, so the method, path and version must form its first line.
    EXPECT_EQ(server.request.rfind("GET /config.json HTTP/1.1\r\n", 0), 0u) << server.request;
    EXPECT_NE(server.request.find("Host: 127.0.0.1:"), std::string::npos);
}

TEST(LoopbackHttp, GetsAChunkedBody) {
    // Sizes are hexadecimal: 5 bytes "hello", 6 bytes " world" with its leading space, then the
    // zero chunk that ends the body.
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
    // The status is kept on failure, so a caller can tell a server's refusal from a connection
    // that never came about, where it stays 0.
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
    // The short limit of 0.1 s keeps the test quick, since the whole of it is spent waiting.
    const auto response = platform::LoopbackHttpGet(server.Url(), 0.1);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

TEST(LoopbackHttp, RefusesAnOversizedBody) {
    // Five million bytes are declared but two are sent. The error must be "too large", so the
    // declared length is held against the limit of 1024 instead of waiting for the data.
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 5000000\r\n\r\n{}");
    const auto response = platform::LoopbackHttpGet(server.Url(), 2.0, 1024);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("too large"), std::string::npos);
}

TEST(LoopbackHttp, EveryNumberInTheAnswerIsReadInFullOrRefused) {
    struct Case {
        const char* name;
        std::string raw;
        bool ok;
        std::string bodyOrError;  // the body when ok, else part of the reason
    };
    // Common start of the cases whose status line is good, leaving the headers and body as the
    // part under test.
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    // Sizes are chosen at the edges of the arithmetic. fffffffffffffffe is 2^64 - 2, so adding the
    // two bytes of a line end would wrap to 0 and slip under a careless bound; 1ffffffffffffffff
    // has 17 digits and does not fit 64 bits at all. In "chunk without its line end" the size says
    // 2, so "cd" stands where the line end belongs.
    const Case cases[] = {
        {"status without its digits", "HTTP/1.1 2\r\n\r\n", false, "malformed status line"},
        {"one digit after a long version", "HTTP/1.1234 2\r\nContent-Length: 0\r\n\r\n", false,
         "malformed status line"},
        {"two status digits", "HTTP/1.1 20\r\nContent-Length: 0\r\n\r\n", false, "status line"},
        {"four status digits", "HTTP/1.1 2000 OK\r\n\r\n", false, "status line"},
        {"bare three digits", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\n{}", true, "{}"},
        {"length with junk after it", ok + "Content-Length: 12abc\r\n\r\n{\"values\":{}}", false,
         "Content-Length"},
        {"negative length", ok + "Content-Length: -1\r\n\r\n{}", false, "Content-Length"},
        {"length beyond 64 bits", ok + "Content-Length: 99999999999999999999\r\n\r\n{}", false,
         "Content-Length"},
        {"two different lengths", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}}", false,
         "Content-Length"},
        {"chunk size that wraps", ok + "Transfer-Encoding: chunked\r\n\r\nfffffffffffffffe\r\nab\r\n0\r\n\r\n",
         false, "too large"},
        {"chunk size beyond 64 bits", ok + "Transfer-Encoding: chunked\r\n\r\n1ffffffffffffffff\r\nab\r\n0\r\n\r\n",
         false, "malformed chunked body"},
        {"chunk without its line end", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nabcd\r\n0\r\n\r\n",
         false, "malformed chunked body"},
        {"chunks over the limit", ok + "Transfer-Encoding: chunked\r\n\r\n20\r\n" + std::string(32, 'x') +
             "\r\n20\r\n" + std::string(32, 'x') + "\r\n0\r\n\r\n",
         false, "too large"},
        {"chunks with an extension", ok + "Transfer-Encoding: chunked\r\n\r\n2;x=1\r\n{}\r\n0\r\n\r\n",
         true, "{}"},
        {"body to the close", ok + "\r\n{\"a\":1}", true, "{\"a\":1}"},
    };
    for (const auto& c : cases) {
        // With a limit of 48, one chunk of hex 20, that is 32 bytes, fits, but two make 64. The
        // limit therefore has to apply to the running total, not to single chunks.
        const auto response = platform::DecodeHttpResponse(c.raw, 48);
        EXPECT_EQ(response.ok, c.ok) << c.name << ": " << response.error;
        if (c.ok) {
            EXPECT_EQ(response.body, c.bodyOrError) << c.name;
        } else {
            EXPECT_NE(response.error.find(c.bodyOrError), std::string::npos)
                << c.name << ": " << response.error;
        }
        // Decoding never invents data, so the body cannot be longer than the raw answer, on
        // failure as well.
        EXPECT_LE(response.body.size(), c.raw.size()) << c.name;
    }
}

TEST(LoopbackHttp, ATimeoutBeyondTheClockWaitsAsLongAsItCan) {
    // Neither value fits a clock's integer duration. Converted carelessly, it could turn into a
    // deadline in the past and fail at once; here the ready answer must still be received.
    for (double timeout : {1e308, std::numeric_limits<double>::infinity()}) {
        OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
        const auto response = platform::LoopbackHttpGet(server.Url(), timeout);
        EXPECT_TRUE(response.ok) << timeout << ": " << response.error;
    }
}

}  // namespace
