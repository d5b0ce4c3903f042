/*
 * Loads the game file and its towers into one shared read-only object and finds a tower by map id,
 * which is its index in the list.
 */
#include "Scenes/game/GameContent.h"

#include <sstream>

#include "Scenes/towers/TowerFile.h"
#include "engine/core/Log.h"

const TowerData* GameContent::Tower(int mapId) const {
    if (mapId < 0 || mapId >= static_cast<int>(towers.size())) return nullptr;
    return &towers[static_cast<std::size_t>(mapId)];
}

std::shared_ptr<const GameContent> GameContent::Load(const std::string& gameFile) {
    auto content = std::make_shared<GameContent>();
    const std::string path = gameFile.empty() ? TowerFile::ContentGameFile() : gameFile;
    TowerIssues issues(path);
    std::optional<GameData> game = TowerFile::LoadGame(path, issues, &content->towers);
    if (!game) {
        std::ostringstream lines;
        issues.Print(lines);
        engine::LogError("The game file cannot be used; the scene has no maps:\n{}", lines.str());
        // Loading may have added towers before it met a fault; clearing them makes Tower return
        // null for every id.
        content->towers.clear();
        return content;
    }
    content->game = std::move(*game);
    return content;
}
