#pragma once
// Files the game keeps in its data directory hold the player's progress, the
// event logs and values from outside: only the player may read them (0600, the
// directory 0700), and a file rewritten as a whole is replaced in one step, so a
// kill during the write leaves the old file or the new one, never half of either.
#include <filesystem>
#include <string_view>

namespace engine {

// Writes `bytes` to a temporary file beside `path`, flushes it to the disk and
// renames it over `path`. Logs and returns false on failure (the old file stays).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Appends `bytes`, creating the file readable by the player only. False on failure.
bool AppendToPrivateFile(const std::filesystem::path& path, std::string_view bytes);
// Creates `path` empty when missing and makes it readable by the player only.
bool MakePrivateFile(const std::filesystem::path& path);
// Creates the directory (and its parents) and makes the last one the player's only.
bool MakePrivateDirectory(const std::filesystem::path& path, std::error_code& error);

}  // namespace engine
