#pragma once
// The services a run talks to: the stand-ins installed for the run, and the four
// service managers as the boot scene holds them. The game and the `services`
// command start them the same way.
#include <filesystem>
#include <string>

#include "engine/core/Json.h"

namespace engine {
class Engine;
}

struct ServiceOptions {
    std::string adsFile;       // laid over content/ads.json
    std::string remoteConfig;  // a file or a loopback URL; empty: the shipped values
    std::filesystem::path dataDirectory;
    bool windowed = false;  // URLs really open in a browser
};

class ServiceSetup {
public:
    // Installs every stand-in for the run; they write their files to the data directory.
    // Returns the advertising configuration the managers are made with.
    static engine::Json InstallStandIns(engine::Engine& engine, const ServiceOptions& options);
    // The managers under one root object, in the order the boot scene lists them.
    static void CreateManagers(engine::Engine& engine, const engine::Json& adsConfig);
    // Removes the services now; they also go with the engine they were installed in.
    static void UninstallStandIns();
};
