#pragma once
// What a parsed tower must hold together before anything is built: unique ids, references
// that resolve, counts the map controller relies on, places a body fits, and routes the
// player can run with the pinned tuning. Every fault is reported, not just the first.
#include <vector>

#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"

class TowerValidator {
public:
    static void Validate(const TowerData& tower, TowerIssues& issues);
    // The game file against the towers it names (already parsed, any order).
    static void ValidateGame(const GameData& game, const std::vector<TowerData>& towers,
                             TowerIssues& issues);
};
