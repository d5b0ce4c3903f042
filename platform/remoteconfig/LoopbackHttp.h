#pragma once
// A minimal HTTP/1.1 GET for the remote-configuration stand-in, over a plain
// socket with a deadline. Only loopback hosts are reached: the stand-in serves
// a developer's local file server, never the network.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HttpUrl {
    std::string host;  // as written ("127.0.0.1", "localhost", "::1")
    int port = 80;
    std::string target = "/";  // path and query
};

struct HttpResponse {
    bool ok = false;  // a complete response with status 200
    int status = 0;   // 0 when no response came
    std::string body;
    std::string error;  // why it failed, for the log
};

// What the status line and the headers of an answer say.
struct HttpHead {
    std::size_t bodyStart = 0;  // offset of the body in the raw answer
    int status = 0;
    std::optional<std::size_t> contentLength;
    bool chunked = false;
};

// Answers kept at most this much above their body limit, for the headers.
inline constexpr std::size_t kMaxHttpHeaderBytes = 16384;

// Reads the head once the blank line after the headers has come; nullopt while it
// has not, else the head or the reason it is unusable (every number read in full).
std::optional<HttpHead> ParseHttpHead(std::string_view raw, std::string& error);
// A whole answer as received (the server closed or the announced length came):
// the decoded body, never above `maxBody` bytes nor longer than what came.
HttpResponse DecodeHttpResponse(std::string_view raw, std::size_t maxBody);

// Parses "http://HOST[:PORT][/PATH]"; false (with the reason) for anything
// else, including user info, blanks and control characters.
bool ParseHttpUrl(std::string_view url, HttpUrl& out, std::string* reason = nullptr);
// 127.0.0.0/8, "localhost" and ::1.
bool IsLoopbackHost(std::string_view host);

// GET `url` within `timeoutSeconds` for connecting, sending and receiving.
// Bodies above `maxBody` bytes are refused.
HttpResponse LoopbackHttpGet(std::string_view url, double timeoutSeconds,
                             std::size_t maxBody = 1 << 20);

}  // namespace platform
