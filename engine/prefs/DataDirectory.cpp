#include "engine/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <system_error>

#include "engine/core/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"

namespace engine {
namespace {

// The --data-dir of the current run, handed to the engines it makes.
std::filesystem::path& Override() {
    return EngineServices::Current().runOptions().dataDirectory;
}

// The XDG rules: a variable that is unset, empty or relative is ignored.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
    auto home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

std::filesystem::path Resolve() {
    if (!Override().empty()) return Override();
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty())
        return xdg / "fivetowers";
    if (auto home = HomeDirectory(); !home.empty()) return home / ".local/share/fivetowers";
    // No home at all (a bare service account): stay beside the working directory.
    return std::filesystem::current_path() / "fivetowers-data";
}

}  // namespace

std::filesystem::path DataDirectory() {
    std::filesystem::path directory = Resolve();
    std::error_code error;
    if (!MakePrivateDirectory(directory, error)) {
        // Whoever opens a file there reports it too; say why once per directory.
        static std::set<std::filesystem::path> reported;
        if (reported.insert(directory).second) {
            LogError("data directory {} cannot be created: {}", directory.string(),
                     error.message());
        }
    }
    return directory;
}

void SetDataDirectoryOverride(const std::filesystem::path& directory) {
    std::error_code error;
    Override() = directory.empty() ? directory : std::filesystem::absolute(directory, error);
    if (error) Override() = directory;
}

}  // namespace engine
