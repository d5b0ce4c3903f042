#include "engine/core/Json.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string_view context) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        LogError("{}: malformed JSON", context);
        return std::nullopt;
    }
    return value;
}

std::optional<Json> ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogError("{}: cannot be read", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), path);
}

bool WriteJsonFile(const std::string& path, const Json& value) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    if (out) out << value.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out) {
        LogError("{}: cannot be written", path);
        return false;
    }
    return true;
}

}  // namespace engine
