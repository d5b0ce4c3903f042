#pragma once
// Reading tower files and the game file from disk: JSON (bounded in depth, since a file
// may come from anywhere), then form, then meaning. A file with any fault yields nothing:
// callers never see half a tower.
#include <optional>
#include <string>
#include <vector>

#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"
#include "engine/core/Json.h"

class TowerFile {
public:
    // Deeper than any tower file nests.
    static constexpr int kMaxDepth = 32;

    // The parsed JSON, or nullopt with the reason in `issues`.
    static std::optional<engine::Json> ReadJson(const std::string& path, TowerIssues& issues);
    static std::optional<engine::Json> ParseJson(const std::string& text, TowerIssues& issues);

    // A valid tower, or nullopt with every fault in `issues`.
    static std::optional<TowerData> LoadTower(const std::string& path, TowerIssues& issues);
    static std::optional<TowerData> ParseTower(const std::string& text, TowerIssues& issues);
    // A valid game file; the towers it names are read from towers/<id>.json beside it.
    static std::optional<GameData> LoadGame(const std::string& path, TowerIssues& issues,
                                            std::vector<TowerData>* towersOut = nullptr);

    // The shipped files: content/towers/*.json (sorted) and content/game.json.
    static std::vector<std::string> ContentTowerFiles();
    static std::string ContentGameFile();
    // Where the tower with this id lives beside a game file.
    static std::string TowerPathBeside(const std::string& gameFile, const std::string& towerId);
};
