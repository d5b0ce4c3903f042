#include "engine/core/Json.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/core/Text.h"

namespace engine {

namespace {

// Deepest nesting of arrays and objects in `text`, counted outside strings, up to
// one past `limit`. The parser itself would take any depth, but copying, dumping
// and merging the value recurse.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view context) {
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        LogError("{}: nested deeper than {} levels, ignored", PrintableText(context),
                 kMaxJsonDepth);
        return std::nullopt;
    }
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        LogError("{}: malformed JSON", PrintableText(context));
        return std::nullopt;
    }
    return value;
}

std::optional<Json> ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogError("{}: cannot be read", PrintableText(path));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), path);
}

std::string PrintableJson(const Json& value) {
    return PrintableText(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool WriteJsonFile(const std::string& path, const Json& value) {
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    return WriteFileAtomically(path,
                               value.dump(2, ' ', false, Json::error_handler_t::replace) + '\n');
}

}  // namespace engine
