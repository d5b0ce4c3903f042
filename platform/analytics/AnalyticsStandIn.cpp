#include "platform/analytics/AnalyticsStandIn.h"


#include "engine/core/Json.h"

namespace platform {

AnalyticsStandIn::AnalyticsStandIn(std::string path, Clock clock)
    : file(std::move(path), "analytics"), clock(std::move(clock)) {}

void AnalyticsStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
    engine::Json line = engine::Json::object();
    line["setting"] = "collectionEnabled";
    line["value"] = enabled;
    line["time"] = Now();
    file.Append(line.dump());
}

void AnalyticsStandIn::SetUserProperty(std::string_view name, std::string_view value) {
    bool found = false;
    for (auto& [n, v] : userProperties)
        if (n == name) {
            v = value;
            found = true;
        }
    if (!found) userProperties.emplace_back(std::string(name), std::string(value));
    engine::Json line = engine::Json::object();
    line["setting"] = "userProperty";
    line["name"] = name;
    line["value"] = value;
    line["time"] = Now();
    file.Append(line.dump());
}

void AnalyticsStandIn::SetSessionTimeoutDuration(double seconds) {
    sessionTimeout = seconds;
    engine::Json line = engine::Json::object();
    line["setting"] = "sessionTimeout";
    line["value"] = seconds;
    line["time"] = Now();
    file.Append(line.dump());
}

std::string AnalyticsStandIn::UserProperty(std::string_view name) const {
    for (const auto& [n, v] : userProperties)
        if (n == name) return v;
    return {};
}

void AnalyticsStandIn::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void AnalyticsStandIn::LogEvent(std::string_view name,
                                std::span<const AnalyticsParameter> parameters) {
    if (!collectionEnabled) {
        ++dropped;
        return;
    }
    Event event{std::string(name), {parameters.begin(), parameters.end()}, Now()};
    engine::Json list = engine::Json::array();
    for (const auto& p : parameters) {
        engine::Json item = engine::Json::object();
        item["name"] = p.name;
        if (p.IsNumber()) {
            item["type"] = "double";
            item["value"] = std::get<double>(p.value);
        } else {
            item["type"] = "string";
            item["value"] = std::get<std::string>(p.value);
        }
        list.push_back(std::move(item));
    }
    engine::Json line = engine::Json::object();
    line["event"] = name;
    line["parameters"] = std::move(list);
    line["time"] = event.time;
    events.push_back(std::move(event));
    file.Append(line.dump());
}


}  // namespace platform
