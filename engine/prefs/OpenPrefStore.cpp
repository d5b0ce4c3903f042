/*
 * Tries the SQLite store first and, when that yields null, logs the reason and returns an empty
 * in-memory store, so callers need no null check.
 */
#include "engine/prefs/OpenPrefStore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

std::unique_ptr<PrefStore> OpenPrefStore(const std::filesystem::path& path) {
    std::string problem;
    if (auto store = SqlitePrefStore::Open(path, &problem)) return store;
    LogError(
        "preference store {}: {}; preferences are kept in memory for this run and the file "
        "is left as it is",
        path.string(), problem);
    return std::make_unique<MemoryPrefStore>();
}

std::filesystem::path DefaultPrefStorePath() {
    // DataDirectory() also tries to create the directory, which SQLite would not do.
    return DataDirectory() / "prefs.db";
}

}  // namespace engine
