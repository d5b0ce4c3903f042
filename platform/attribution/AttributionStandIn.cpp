/*
 * Records attribution calls as JSON lines and remembers which start-up steps have happened. Each
 * public call builds its line between BeginLine and FinishLine in one shared buffer. The expected
 * order is Initialize before Start, and StartAdRevenue before LogAdRevenue; a call out of order is
 * still recorded, with an extra false field that marks it.
 */
#include "platform/attribution/AttributionStandIn.h"


#include "engine/core/Log.h"

namespace platform {

// Leaves the object open for the caller's own fields. Without a clock the time field is left out,
// not written as 0.
void AttributionStandIn::BeginLine(engine::JsonLineWriter& line, std::string_view call) const {
    line.BeginObject();
    line.Field("call", call);
    if (clock) line.Field("time", clock());
}

// Appends lineBuffer and not the writer's own target, so the writer passed in must have been built
// over lineBuffer.
void AttributionStandIn::FinishLine(engine::JsonLineWriter& line) {
    line.EndObject();
    file.Append(lineBuffer);
}

AttributionStandIn::AttributionStandIn(std::string path, Clock clock)
    : file(std::move(path), "attribution"), clock(std::move(clock)) {}

void AttributionStandIn::Initialize(std::string_view appKey, std::string_view appId) {
    engine::JsonLineWriter line(lineBuffer);
    BeginLine(line, "initialize");
    // Just the presence of the key goes into the line, because lines are kept in the file and in
    // memory.
    line.Field("appKeySet", !appKey.empty());
    line.Field("appId", appId);
    initialized = true;
    FinishLine(line);
}

void AttributionStandIn::EnableTcfDataCollection(bool enabled) {
    engine::JsonLineWriter line(lineBuffer);
    BeginLine(line, "enableTcfDataCollection");
    line.Field("enabled", enabled);
    FinishLine(line);
}

void AttributionStandIn::Start() {
    engine::JsonLineWriter line(lineBuffer);
    BeginLine(line, "start");
    // Starting too early logs an error and adds "initialized":false, yet started is still set, so
    // IsStarted() answers true afterwards.
    if (!initialized) {
        engine::LogError("attribution: started before it was initialized");
        line.Field("initialized", false);
    }
    started = true;
    FinishLine(line);
}

void AttributionStandIn::StartAdRevenue() {
    revenueStarted = true;
    engine::JsonLineWriter line(lineBuffer);
    BeginLine(line, "startAdRevenue");
    FinishLine(line);
}

void AttributionStandIn::LogAdRevenue(const AdRevenueReport& report) {
    engine::JsonLineWriter line(lineBuffer);
    BeginLine(line, "logAdRevenue");
    // The field appears just when the module was not started; the revenue is recorded either way.
    if (!revenueStarted) line.Field("revenueModuleStarted", false);
    line.Field("networkName", report.networkName);
    line.Field("mediationNetwork", report.mediationNetwork);
    line.Field("revenue", report.revenue);
    line.Field("currency", report.currency);
    line.Key("extras");
    WriteExtras(line, report.extras);
    FinishLine(line);
}

void AttributionStandIn::WriteExtras(engine::JsonLineWriter& line,
                                     const std::vector<std::pair<std::string, std::string>>& extras) {
    // As an object keeps them: a key given twice stays where it first came, with the last value.
    line.BeginObject();
    // For a=1, b=2, a=3 the first pass finds the later a and writes a as 3, the second writes b as
    // 2, and the third is skipped as seen. The nested scans take quadratic time, which suits short
    // lists.
    for (std::size_t i = 0; i < extras.size(); ++i) {
        const auto& key = extras[i].first;
        bool seenBefore = false;
        for (std::size_t j = 0; j < i && !seenBefore; ++j) seenBefore = extras[j].first == key;
        if (seenBefore) continue;
        const std::string* value = &extras[i].second;
        for (std::size_t j = i + 1; j < extras.size(); ++j)
            if (extras[j].first == key) value = &extras[j].second;
        line.Field(key, *value);
    }
    line.EndObject();
}

}  // namespace platform
