#pragma once
// Where the game keeps its files (preferences, analytics, the log):
// the --data-dir override, else $XDG_DATA_HOME/fivetowers, else
// $HOME/.local/share/fivetowers. Created on demand.
#include <filesystem>

namespace engine {

std::filesystem::path DataDirectory();
// For the current run or engine. An empty path clears the override. A relative one is
// taken from the current directory now.
void SetDataDirectoryOverride(const std::filesystem::path& directory);

}  // namespace engine
