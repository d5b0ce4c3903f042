#pragma once
// A headless run of the real scenes for one test: a fresh in-memory preference store,
// a scratch data directory for the stand-ins' files, the log kept off the terminal.
#include <string>

#include "Scenes/autopilot/SimRun.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "support/TempDirectory.h"

class SimHarness {
public:
    SimHarness();
    ~SimHarness();
    SimHarness(const SimHarness&) = delete;
    SimHarness& operator=(const SimHarness&) = delete;

    // Options for tower `tower` with this run's data directory.
    SimOptions Options(int tower = 1) const;
    // Runs on this harness's store and directory.
    SimResult Run(const SimOptions& options);
    // The analytics stand-in's lines, as written to the data directory.
    std::string AnalyticsLines() const;

    TempDirectory dir;
    engine::MemoryPrefStore prefs;
};
