#pragma once
// The shipped entries (content/remote_config.json, "entries"): the list the
// manager starts from, and the list everyone reads while no manager is alive
// (the progress store reads it before any scene exists).
#include <string>
#include <vector>

#include "API/RemoteConfig/Scripts/RemoteConfigData.h"
#include "engine/core/Json.h"

class RemoteConfigDefaults {
public:
    // Number of entries the game indexes.
    static constexpr int Count = 19;

    // The process-wide list, read from the content file on first use.
    static std::vector<RemoteConfigData>& Entries();
    // Reads the entries of a configuration document. Every one of the Count
    // entries comes out: a missing or malformed one is logged and takes the
    // built-in entry of the same index.
    static std::vector<RemoteConfigData> FromJson(const engine::Json& document);
    // Reads the file; an unreadable or malformed file is logged and gives the built-in entries.
    static std::vector<RemoteConfigData> Load(const std::string& path);
    // The built-in entries, the same as the shipped file.
    static const std::vector<RemoteConfigData>& BuiltIn();
    // Forgets the process-wide list so the next use reads the file again.
    static void Reset();
};
