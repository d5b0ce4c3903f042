#include "platform/attribution/AttributionStandIn.h"


#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace platform {
namespace {
engine::Json Line(std::string_view call, const AttributionStandIn::Clock& clock) {
    engine::Json line = engine::Json::object();
    line["call"] = call;
    if (clock) line["time"] = clock();
    return line;
}
}  // namespace

AttributionStandIn::AttributionStandIn(std::string path, Clock clock)
    : file(std::move(path), "attribution"), clock(std::move(clock)) {}

void AttributionStandIn::Initialize(std::string_view appKey, std::string_view appId) {
    engine::Json line = Line("initialize", clock);
    line["appKeySet"] = !appKey.empty();
    line["appId"] = appId;
    initialized = true;
    file.Append(line.dump());
}

void AttributionStandIn::EnableTcfDataCollection(bool enabled) {
    engine::Json line = Line("enableTcfDataCollection", clock);
    line["enabled"] = enabled;
    file.Append(line.dump());
}

void AttributionStandIn::Start() {
    engine::Json line = Line("start", clock);
    if (!initialized) {
        engine::LogError("attribution: started before it was initialized");
        line["initialized"] = false;
    }
    started = true;
    file.Append(line.dump());
}

void AttributionStandIn::StartAdRevenue() {
    revenueStarted = true;
    file.Append(Line("startAdRevenue", clock).dump());
}

void AttributionStandIn::LogAdRevenue(const AdRevenueReport& report) {
    engine::Json line = Line("logAdRevenue", clock);
    if (!revenueStarted) line["revenueModuleStarted"] = false;
    line["networkName"] = report.networkName;
    line["mediationNetwork"] = report.mediationNetwork;
    line["revenue"] = report.revenue;
    line["currency"] = report.currency;
    engine::Json extras = engine::Json::object();
    for (const auto& [key, value] : report.extras) extras[key] = value;
    line["extras"] = std::move(extras);
    file.Append(line.dump());
}


}  // namespace platform
