/*
 * Turns file text into checked tower and game data in stages: read, parse to JSON, build the
 * structures, then validate. Each stage adds its faults to the caller's issue list, and a fault
 * ends the chain with nullopt. Success is judged by whether the list grew, not by whether it is
 * empty, so a list that already holds issues can be passed in. A game file also pulls in its
 * towers, each with an issue list of its own.
 */
#include "Scenes/towers/TowerFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Scenes/towers/TowerParser.h"
#include "Scenes/towers/TowerValidator.h"
#include "engine/core/ContentPath.h"

using engine::Json;

std::optional<Json> TowerFile::ParseJson(const std::string& text, TowerIssues& issues) {
    // The callback can only drop a value, not fail the parse, so this flag carries the fact out.
    bool tooDeep = false;
    // Deep values are dropped as they are read, so nothing later recurses through them.
    Json::parser_callback_t limit = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return depth <= kMaxDepth;
    };
    Json value;
    try {
        value = Json::parse(text, limit, /*allow_exceptions=*/true);
    } catch (const Json::exception& e) {
        // Parser exceptions stop here and become an ordinary issue.
        issues.Add("", std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
    // Without this check a trimmed document would pass as the whole file.
    if (tooDeep) {
        issues.Add("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return std::nullopt;
    }
    return value;
}

std::optional<Json> TowerFile::ReadJson(const std::string& path, TowerIssues& issues) {
    // Binary mode keeps the bytes as they are, so positions in parse errors fit the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        issues.Add("", "cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), issues);
}

namespace {

// An empty json already has its reason in issues, so nothing is added for it.
std::optional<TowerData> Checked(const std::optional<Json>& json, TowerIssues& issues) {
    if (!json) return std::nullopt;
    const std::size_t before = issues.size();
    TowerData tower = TowerParser::ParseTower(*json, issues);
    // Meaning is only judged on a well-formed file: half-read fields would only add noise.
    if (issues.size() == before) TowerValidator::Validate(tower, issues);
    if (issues.size() != before) return std::nullopt;
    return tower;
}

}  // namespace

std::optional<TowerData> TowerFile::ParseTower(const std::string& text, TowerIssues& issues) {
    return Checked(ParseJson(text, issues), issues);
}

std::optional<TowerData> TowerFile::LoadTower(const std::string& path, TowerIssues& issues) {
    return Checked(ReadJson(path, issues), issues);
}

// Only builds the path: neither the id nor the file is checked. A bare "game.json" has no parent
// folder, so id "a" gives a relative path, a.json inside towers.
std::string TowerFile::TowerPathBeside(const std::string& gameFile, const std::string& towerId) {
    const std::filesystem::path dir = std::filesystem::path(gameFile).parent_path();
    return (dir / "towers" / (towerId + ".json")).string();
}

std::optional<GameData> TowerFile::LoadGame(const std::string& path, TowerIssues& issues,
                                            std::vector<TowerData>* towersOut) {
    const std::optional<Json> json = ReadJson(path, issues);
    if (!json) return std::nullopt;
    const std::size_t before = issues.size();
    GameData game = TowerParser::ParseGame(*json, issues);
    if (issues.size() != before) return std::nullopt;
    std::vector<TowerData> towers;
    for (std::size_t i = 0; i < game.maps.size(); ++i) {
        // An id such as "a.b" is passed over with no issue added at this point.
        const std::string& id = game.maps[i];
        // Tower ids become file names: keep them plain.
        if (id.empty() || id.find_first_of("/\\.") != std::string::npos) continue;
        // Keeps the tower's own faults out of the game's list, which gets a single "refused" line.
        // A file that does not exist adds no line here; its tower is just absent from the list
        // ValidateGame receives.
        TowerIssues own(TowerPathBeside(path, id));
        if (auto t = LoadTower(own.file(), own)) towers.push_back(std::move(*t));
        else if (std::filesystem::exists(own.file()))
            issues.Add("/maps/" + std::to_string(i), "tower file " + own.file() + " is refused");
    }
    TowerValidator::ValidateGame(game, towers, issues);
    if (issues.size() != before) return std::nullopt;
    // Written only on success. Skipped towers leave no gap, so indices need not match game.maps.
    if (towersOut) *towersOut = std::move(towers);
    return game;
}

std::vector<std::string> TowerFile::ContentTowerFiles() {
    std::vector<std::string> files;
    // With an error code, a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(engine::ContentPath("towers"), ec))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    // Directory order is unspecified; sorting makes it repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string TowerFile::ContentGameFile() {
    return engine::ContentPath("game.json");
}
