#include "engine/core/JsonLineWriter.h"

#include <array>
#include <cmath>

#include "engine/core/Json.h"

namespace engine {
namespace {

// Json's own escape for a byte below 0x20, or nullptr when it is written as \u00XX.
const char* ShortEscape(unsigned char c) {
    switch (c) {
        case '\b': return "\\b";
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\f': return "\\f";
        case '\r': return "\\r";
        default: return nullptr;
    }
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kNumberBufferSize = 64;  // what Json's own serializer keeps

}  // namespace

JsonLineWriter::JsonLineWriter(std::string& out) : out(out) {
    out.clear();
}

void JsonLineWriter::Separate() {
    if (needsComma) out += ',';
    needsComma = false;
}

void JsonLineWriter::Open(char bracket) {
    Separate();
    out += bracket;
}

void JsonLineWriter::Close(char bracket) {
    out += bracket;
    needsComma = true;
}

void JsonLineWriter::BeginObject() { Open('{'); }
void JsonLineWriter::EndObject() { Close('}'); }
void JsonLineWriter::BeginArray() { Open('['); }
void JsonLineWriter::EndArray() { Close(']'); }

void JsonLineWriter::Key(std::string_view key) {
    Separate();
    Quoted(key);
    out += ':';
}

void JsonLineWriter::Value(std::string_view text) {
    Separate();
    Quoted(text);
    needsComma = true;
}

void JsonLineWriter::Value(double number) {
    Separate();
    if (!std::isfinite(number)) {
        out += "null";
    } else {
        // Json's own shortest round-trip form (1800.0, 0.5, 1e+20), so lines match a dump().
        std::array<char, kNumberBufferSize> digits{};
        const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), number);
        out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }
    needsComma = true;
}

void JsonLineWriter::Value(bool flag) {
    Separate();
    out += flag ? "true" : "false";
    needsComma = true;
}

void JsonLineWriter::Quoted(std::string_view text) {
    if (!IsAscii(text)) {
        // Multi-byte text is rare here: Json checks it, and damaged UTF-8 is replaced
        // rather than thrown out of a report.
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20) {
            out += ch;
        } else if (const char* escape = ShortEscape(c)) {
            out += escape;
        } else {
            out += "\\u00";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        }
    }
    out += '"';
}

}  // namespace engine
