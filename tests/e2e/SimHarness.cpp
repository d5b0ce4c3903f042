/*
 * Gives each test its own preference store and quiet logging through process-wide settings, so
 * only one harness may live at a time; the destructor detaches the store before the member behind
 * it is destroyed.
 */
#include "e2e/SimHarness.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

SimHarness::SimHarness() {
    engine::Logger::SetStderr(false);
    engine::Prefs::SetStore(&prefs);
}

SimHarness::~SimHarness() {
    engine::Prefs::SetStore(nullptr);
    engine::Logger::SetStderr(true);
    engine::Logger::SetEnabled(true);
}

SimOptions SimHarness::Options(int tower) const {
    SimOptions o;
    o.tower = tower;
    o.scenes.dataDirectory = dir.Path();
    return o;
}

SimResult SimHarness::Run(const SimOptions& options) {
    return SimRun(options).Run();
}

std::string SimHarness::AnalyticsLines() const {
    return TempDirectory::Read(dir.File("analytics.jsonl"));
}
