#pragma once
// Text from outside (remote values, addresses) shown in a log line or a terminal:
// control characters are written as \xNN, so a line break cannot split the line and
// an escape sequence never reaches the terminal.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace platform {

inline std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace platform
