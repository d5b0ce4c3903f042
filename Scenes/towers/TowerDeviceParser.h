#pragma once
// Reads a tower file's optional `devices[]` (puzzle devices, their parts and event lists)
// into TowerObjects::devices. Cross-references (event targets, partners) are checked
// afterwards by TowerDeviceValidator, once every id of the file is known.
#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerObjects.h"

class TowerDeviceParser {
public:
    static void Parse(const engine::Json& root, TowerJsonReader& reader, std::vector<TowerDevice>& out);
};
