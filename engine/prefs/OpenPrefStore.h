#pragma once
// The store the game runs on: the file store when it can be used, otherwise an
// in-memory one, so a bad file costs this run's saves but never the game.
#include <filesystem>
#include <memory>

#include "engine/prefs/PrefStore.h"

namespace engine {

// A file that cannot be opened, is not a preference store or is damaged is
// reported with one logged error and left exactly as it is: what the player had
// may still be recoverable by hand.
std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& path);

// The store file in the data directory.
std::filesystem::path DefaultPrefStorePath();

}  // namespace engine
