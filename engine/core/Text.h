#pragma once
// Small text helpers shared by parsers of stored lists, remote values and headers,
// and the one escaping of outside text for log lines and terminals.
#include <fmt/format.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Without leading and trailing spaces, tabs and line ends.
inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A true/false word, in any case and without surrounding blanks ("True", "false");
// nothing for any other text, so each caller keeps its own default.
inline std::optional<bool> ReadBoolWord(std::string_view text) {
    text = TrimBlanks(text);
    auto same = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

// Text from outside (remote values, addresses, stored texts) shown in a log line or
// a terminal: control characters are written as \xNN, so a line break cannot split
// the line and an escape sequence never reaches the terminal.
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

}  // namespace engine
