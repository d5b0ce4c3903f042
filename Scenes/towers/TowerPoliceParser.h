#pragma once
// Reads a tower file's optional "police" list (officers and background NPCs).
#include <vector>

#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerPolice.h"

class TowerPoliceParser {
public:
    static void Parse(const engine::Json& root, TowerJsonReader& reader, std::vector<TowerPolice>& out);
};
