#pragma once
// A minimal HTTP/1.1 GET for the remote-configuration stand-in, over a plain
// socket with a deadline. Only loopback hosts are reached: the stand-in serves
// a developer's local file server, never the network.
#include <cstddef>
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
