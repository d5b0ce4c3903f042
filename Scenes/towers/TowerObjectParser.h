#pragma once
// Reads a tower file's optional level-object arrays (traps, fallPlatforms, balls,
// boosterStands, listSkinSpawn, weaponZones, scroll, scenery) into TowerObjects.
#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerObjects.h"

class TowerObjectParser {
public:
    static void Parse(const engine::Json& root, TowerJsonReader& reader, TowerObjects& out);
};
