#pragma once
// Reads a tower file's optional `arena` (the entry into the mini-game arena) into
// TowerObjects::arena.
#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerObjects.h"

class TowerArenaParser {
public:
    static void Parse(const engine::Json& root, TowerJsonReader& reader, std::optional<TowerArenaEntry>& out);
};
