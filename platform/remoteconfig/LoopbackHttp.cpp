/*
 * Fetches one URL over a plain socket and turns the bytes into a status, a body or a reason for
 * failure. LoopbackHttpGet parses the URL, refuses other hosts before a socket exists, then
 * connects, sends and receives against one shared deadline. Receive parses the head only to learn
 * when to stop and what is too large; DecodeHttpResponse then parses the same bytes again and
 * decides whether the answer is complete. Helpers that return an optional string give nullopt for
 * success and the reason otherwise. No state outlives a call.
 */
#include "platform/remoteconfig/LoopbackHttp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>

#include "engine/core/Duration.h"
#include "engine/core/Text.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The result is false whatever is passed, so a parser can record the reason and leave in one
// return statement. A null reason is accepted.
bool Fail(std::string* reason, std::string_view why) {
    if (reason) *reason = why;
    return false;
}

// An empty text does not count as a number, so a Content-Length without a value is refused.
bool IsDecimal(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

using engine::TrimBlanks;

// Closes the socket however the request ends.
class Socket {
public:
    // Takes over the descriptor; copying is deleted because two owners would close the same number
    // twice. A failed ::socket call leaves -1 here, which the destructor skips.
    explicit Socket(int fd) : fd(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

// Rounds down, so less than a millisecond left counts as time up. The cap keeps a far deadline
// inside the int that poll takes.
int MillisecondsLeft(SteadyClock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
            .count();
    if (left <= 0) return 0;
    return left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(left);
}

// A timeout beyond what the clock holds waits as long as it can.
SteadyClock::time_point DeadlineAfter(double timeoutSeconds) {
    const auto now = SteadyClock::now();
    // Zero, negative and NaN timeouts all become 0, as NaN > 0 is false; the first wait then fails
    // at once.
    auto timeout =
        engine::SecondsToDuration<SteadyClock::duration>(timeoutSeconds > 0 ? timeoutSeconds : 0);
    // Compared with the room left above now, because adding first could overflow the clock's
    // range.
    if (!timeout || *timeout > SteadyClock::time_point::max() - now)
        return SteadyClock::time_point::max();
    return now + *timeout;
}

// Waits for `events` on the socket until the deadline; false on timeout or error.
bool WaitFor(int fd, short events, SteadyClock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int left = MillisecondsLeft(deadline);
        // Time up ends the wait even if the socket is ready, so a peer that keeps sending small
        // pieces cannot stretch the request past its deadline.
        if (left == 0) return false;
        const int r = ::poll(&p, 1, left);
        // Ready includes POLLERR and POLLHUP, which poll reports unasked; the caller learns of the
        // error from its next recv, send or SO_ERROR.
        if (r > 0) return true;
        if (r == 0) return false;
        // A signal cut the wait short: go round again with the time left recomputed from the
        // deadline.
        if (errno != EINTR) return false;
    }
}

// A whole unsigned number in `base`, every character a digit, within size_t.
bool ReadSize(std::string_view text, int base, std::size_t& out) {
    if (text.empty()) return false;
    // from_chars stops at the first character that is no digit of the base, so ptr has to reach
    // the end: "12x" fails in base 10, while "1a" in base 16 gives 26. A number too large for
    // size_t sets ec.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Decodes a chunked body into at most `maxBody` bytes; the reason when it is
// malformed, incomplete or too large.
std::optional<std::string> DecodeChunked(std::string_view raw, std::size_t maxBody,
                                         std::string& out) {
    out.clear();
    // Each turn takes one chunk off the front of raw: "4\r\nabcd\r\n0\r\n" gives size 4, appends
    // "abcd", drops those four bytes and their line end, and stops at the 0.
    for (;;) {
        const size_t lineEnd = raw.find("\r\n");
        if (lineEnd == std::string_view::npos) return "malformed chunked body";
        std::string_view sizeText = raw.substr(0, lineEnd);
        // A chunk extension after the semicolon is ignored: "1a;x=1" is a size of 26.
        if (size_t semi = sizeText.find(';'); semi != std::string_view::npos)
            sizeText = sizeText.substr(0, semi);
        std::size_t size = 0;
        if (!ReadSize(TrimBlanks(sizeText), 16, size)) return "malformed chunked body";
        raw.remove_prefix(lineEnd + 2);
        // Only a zero chunk ends the body well; one cut off before it runs out of size lines and
        // counts as malformed. Trailer lines after it are not read.
        if (size == 0) return std::nullopt;
        // Compared without adding to `size`, which may be near the top of its range.
        if (size > maxBody - out.size()) return "response too large";
        // The order matters: raw is known to hold size bytes before size is subtracted, so the
        // difference cannot wrap.
        if (raw.size() < size || raw.size() - size < 2 || raw.substr(size, 2) != "\r\n")
            return "malformed chunked body";
        // out never grows beyond maxBody, which keeps maxBody - out.size() from wrapping on the
        // next turn.
        out.append(raw.substr(0, size));
        raw.remove_prefix(size + 2);
    }
}

// "HTTP/1.1 200 OK": the three digits after the first blank, then a blank or the end.
bool ReadStatus(std::string_view statusLine, int& status) {
    if (statusLine.substr(0, 5) != "HTTP/") return false;
    const size_t space = statusLine.find(' ');
    if (space == std::string_view::npos || statusLine.size() - space - 1 < 3) return false;
    const std::string_view code = statusLine.substr(space + 1, 3);
    if (!IsDecimal(code)) return false;
    // In "HTTP/1.1 200 OK" the blank is at 8 and the code at 9 to 11, so position 12 must be a
    // blank; "HTTP/1.1 2000" is refused.
    if (statusLine.size() > space + 4 && statusLine[space + 4] != ' ') return false;
    status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    return true;
}

// One header line into the head; the reason when its value is unusable.
std::optional<std::string> ReadHeader(std::string_view line, HttpHead& head) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view name = TrimBlanks(line.substr(0, colon));
    const std::string_view value = TrimBlanks(line.substr(colon + 1));
    if (EqualsNoCase(name, "Content-Length")) {
        std::size_t length = 0;
        // A repeated Content-Length passes when it gives the same number and is refused when it
        // differs, since the end of the body would be ambiguous.
        if (!IsDecimal(value) || !ReadSize(value, 10, length) ||
            (head.contentLength && *head.contentLength != length))
            return "malformed Content-Length";
        head.contentLength = length;
    } else if (EqualsNoCase(name, "Transfer-Encoding") &&
               value.find("chunked") != std::string_view::npos) {
        head.chunked = true;
    }
    return std::nullopt;
}

// Reads until the server closes, the announced length has come, or time is up;
// the reason when the answer cannot be used.
std::optional<std::string> Receive(int fd, SteadyClock::time_point deadline, std::size_t maxBody,
                                   std::string& raw) {
    std::optional<HttpHead> head;
    char buffer[4096];
    for (;;) {
        // Tested before waiting, so a body that came along with its headers, or a length of 0,
        // needs no further poll. The subtraction cannot wrap: the head was parsed from raw, so
        // bodyStart lies within it.
        if (head && head->contentLength && raw.size() - head->bodyStart >= *head->contentLength)
            return std::nullopt;
        if (!WaitFor(fd, POLLIN, deadline)) return "receive: timed out";
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        // The server closed. This ends the read even if nothing or too little came;
        // DecodeHttpResponse tells those cases apart.
        if (n == 0) return std::nullopt;
        if (n < 0) {
            // The data can be gone again by the time recv runs; the loop waits once more, still
            // under the deadline.
            if (errno == EAGAIN || errno == EINTR) continue;
            return std::string("receive: ") + std::strerror(errno);
        }
        raw.append(buffer, static_cast<size_t>(n));
        // Counts headers and chunk framing along with the body, and bounds the memory for an
        // answer that never states its length. With a maxBody of 1000 the cut comes above 17384
        // bytes.
        if (raw.size() > maxBody + kMaxHttpHeaderBytes) return "response too large";
        if (!head) {
            // A head of nullopt means either not yet complete or unusable; only a filled error
            // marks the second, so it starts empty for each read.
            std::string error;
            head = ParseHttpHead(raw, error);
            if (!error.empty()) return error;
            if (head && head->contentLength && *head->contentLength > maxBody)
                return "response too large";
        }
    }
}

}  // namespace

std::optional<HttpHead> ParseHttpHead(std::string_view raw, std::string& error) {
    const size_t headerEnd = raw.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos) return std::nullopt;
    HttpHead head;
    head.bodyStart = headerEnd + 4;
    // Keeps the last line's own \r\n, so each line in headers ends in one and the finds below
    // cannot miss.
    const std::string_view headers = raw.substr(0, headerEnd + 2);
    size_t lineEnd = headers.find("\r\n");
    if (!ReadStatus(headers.substr(0, lineEnd), head.status)) {
        error = "malformed status line";
        return std::nullopt;
    }
    for (size_t pos = lineEnd + 2; pos < headers.size(); pos = lineEnd + 2) {
        lineEnd = headers.find("\r\n", pos);
        if (auto failure = ReadHeader(headers.substr(pos, lineEnd - pos), head)) {
            error = *failure;
            return std::nullopt;
        }
    }
    // A chunked body says its own length.
    if (head.chunked) head.contentLength.reset();
    return head;
}

HttpResponse DecodeHttpResponse(std::string_view raw, std::size_t maxBody) {
    HttpResponse response;
    std::optional<HttpHead> head = ParseHttpHead(raw, response.error);
    if (!head) {
        // ParseHttpHead leaves the error empty when the blank line never came; a malformed head
        // keeps its own reason.
        if (response.error.empty())
            response.error = raw.empty() ? "no response" : "incomplete response headers";
        return response;
    }
    // Set before the body is checked, so an answer with a refused body still reports its status.
    response.status = head->status;
    const std::string_view body = raw.substr(head->bodyStart);
    if (head->chunked) {
        if (auto failure = DecodeChunked(body, maxBody, response.body)) {
            // Earlier chunks may already be in the body when a later one fails; they are dropped
            // so that no partial body gets out.
            response.body.clear();
            response.error = *failure;
            return response;
        }
    } else if (head->contentLength) {
        if (body.size() < *head->contentLength) {
            response.error = "body shorter than its Content-Length";
            return response;
        }
        if (*head->contentLength > maxBody) {
            response.error = "response too large";
            return response;
        }
        // Bytes beyond the announced length are left out.
        response.body = body.substr(0, *head->contentLength);
    } else if (body.size() > maxBody) {
        response.error = "response too large";
        return response;
    } else {
        response.body = body;
    }
    // With another status the body stays in the response and only ok is withheld.
    if (response.status != 200) {
        response.error = "status " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    return response;
}

bool IsLoopbackHost(std::string_view host) {
    if (EqualsNoCase(host, "localhost") || host == "::1") return true;
    in_addr v4{};
    const std::string h(host);
    if (::inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

// Fills out as it goes, so its contents count only when this returns true.
bool ParseHttpUrl(std::string_view url, HttpUrl& out, std::string* reason) {
    // Host and target are later copied into the request text, where a line break would start a
    // header of its own.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return Fail(reason, "blanks and control characters are not allowed");
    constexpr std::string_view scheme = "http://";
    if (url.size() < scheme.size() || !EqualsNoCase(url.substr(0, scheme.size()), scheme))
        return Fail(reason, "only http:// addresses are fetched");
    std::string_view rest = url.substr(scheme.size());
    const size_t slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    std::string_view target =
        slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    if (!target.empty() && target.front() != '/') {
        // "http://host?x" has an empty path
        out.target = "/";
        out.target += target;
    } else {
        out.target = target;
    }
    // A fragment is not sent to the server: "/a#b" becomes "/a".
    if (size_t hash = out.target.find('#'); hash != std::string::npos) out.target.resize(hash);
    if (authority.find('@') != std::string_view::npos)
        return Fail(reason, "user information is not allowed");
    std::string_view host;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return Fail(reason, "unclosed [ in the host");
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Fail(reason, "malformed host");
            port = after.substr(1);
        }
    } else {
        const size_t colon = authority.rfind(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (host.empty()) return Fail(reason, "no host");
    out.host = host;
    out.port = 80;
    if (!port.empty() || authority.find(':') != std::string_view::npos) {
        int value = 0;
        // IsDecimal stops the minus sign that from_chars takes for an int, and a number beyond int
        // sets ec.
        auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (!IsDecimal(port) || ec != std::errc() || ptr != port.data() + port.size() ||
            value < 1 || value > 65535)
            return Fail(reason, "malformed port");
        out.port = value;
    }
    return true;
}

HttpResponse LoopbackHttpGet(std::string_view url, double timeoutSeconds, std::size_t maxBody) {
    HttpResponse response;
    HttpUrl parsed;
    if (!ParseHttpUrl(url, parsed, &response.error)) return response;
    // Decided before a socket is opened. It also means that the inet_pton calls below get text
    // they can parse.
    if (!IsLoopbackHost(parsed.host)) {
        response.error = "only loopback hosts are allowed";
        return response;
    }

    // One deadline for all phases: time spent connecting is missing from sending and receiving.
    const auto deadline = DeadlineAfter(timeoutSeconds);
    sockaddr_storage address{};
    socklen_t addressLength = 0;
    int family = AF_INET;
    if (parsed.host == "::1") {
        family = AF_INET6;
        auto* a6 = reinterpret_cast<sockaddr_in6*>(&address);
        a6->sin6_family = AF_INET6;
        a6->sin6_port = htons(static_cast<uint16_t>(parsed.port));
        ::inet_pton(AF_INET6, "::1", &a6->sin6_addr);
        addressLength = sizeof(sockaddr_in6);
    } else {
        auto* a4 = reinterpret_cast<sockaddr_in*>(&address);
        a4->sin_family = AF_INET;
        a4->sin_port = htons(static_cast<uint16_t>(parsed.port));
        // localhost is not resolved but fixed to the IPv4 address, so a server that listens only
        // on ::1 is not reached by that name.
        const std::string host = EqualsNoCase(parsed.host, "localhost") ? "127.0.0.1" : parsed.host;
        ::inet_pton(AF_INET, host.c_str(), &a4->sin_addr);
        addressLength = sizeof(sockaddr_in);
    }

    // Non-blocking, because a blocking connect or send would not keep to the deadline.
    Socket socket(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.fd < 0) {
        response.error = std::string("socket: ") + std::strerror(errno);
        return response;
    }
    if (::connect(socket.fd, reinterpret_cast<sockaddr*>(&address), addressLength) != 0) {
        if (errno != EINPROGRESS) {
            response.error = std::string("connect: ") + std::strerror(errno);
            return response;
        }
        if (!WaitFor(socket.fd, POLLOUT, deadline)) {
            response.error = "connect: timed out";
            return response;
        }
        // A failed connection also ends the wait for POLLOUT; SO_ERROR holds the real outcome.
        int problem = 0;
        socklen_t length = sizeof(problem);
        ::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &problem, &length);
        if (problem != 0) {
            response.error = std::string("connect: ") + std::strerror(problem);
            return response;
        }
    }

    // A host with colons needs its brackets back so that the port can be told apart: "[::1]:8080".
    std::string hostHeader =
        parsed.host.find(':') != std::string::npos ? "[" + parsed.host + "]" : parsed.host;
    // Connection: close asks the server to close after the answer, which is how Receive finds the
    // end of a body that is chunked or has no length.
    const std::string request = "GET " + parsed.target + " HTTP/1.1\r\nHost: " + hostHeader + ":" +
                                std::to_string(parsed.port) +
                                "\r\nAccept: application/json\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would by default end the process. send may take only part, so sent marks where the
        // next call goes on.
        const ssize_t n =
            ::send(socket.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(socket.fd, POLLOUT, deadline)) {
                response.error = "send: timed out";
                return response;
            }
        } else {
            response.error = std::string("send: ") + std::strerror(errno);
            return response;
        }
    }

    std::string raw;
    if (auto failure = Receive(socket.fd, deadline, maxBody, raw)) {
        response.error = *failure;
        return response;
    }
    return DecodeHttpResponse(raw, maxBody);
}

}  // namespace platform
