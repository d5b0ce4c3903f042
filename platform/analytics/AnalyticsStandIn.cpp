/*
 * Records analytics calls as JSON lines and mirrors the current state in memory. Each setter
 * updates its member and then writes a line, whether or not collection is on; events pass the
 * collection switch first. The lines are built in one shared buffer, so a line has to be finished
 * and appended before the next one is begun.
 */
#include "platform/analytics/AnalyticsStandIn.h"

#include "engine/core/JsonLineWriter.h"

namespace platform {

AnalyticsStandIn::AnalyticsStandIn(std::string path, Clock clock)
    : file(std::move(path), "analytics"), clock(std::move(clock)) {}

// Defined here rather than in the header because its callers, the bool and double setters, are
// both in this file.
template <class T>
void AnalyticsStandIn::AppendSetting(std::string_view setting, const T& value) {
    engine::JsonLineWriter line(lineBuffer);
    line.BeginObject();
    line.Field("setting", setting);
    line.Field("value", value);
    line.Field("time", Now());
    line.EndObject();
    file.Append(lineBuffer);
}

void AnalyticsStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
    AppendSetting("collectionEnabled", enabled);
}

void AnalyticsStandIn::SetUserProperty(std::string_view name, std::string_view value) {
    bool found = false;
    // A repeated name overwrites its value in place, so names stay unique and keep the order in
    // which they were first set. The file still gets a line for each call.
    for (auto& [n, v] : userProperties)
        if (n == name) {
            v = value;
            found = true;
        }
    if (!found) userProperties.emplace_back(std::string(name), std::string(value));
    engine::JsonLineWriter line(lineBuffer);
    line.BeginObject();
    line.Field("setting", "userProperty");
    line.Field("name", name);
    line.Field("value", value);
    line.Field("time", Now());
    line.EndObject();
    file.Append(lineBuffer);
}

void AnalyticsStandIn::SetSessionTimeoutDuration(double seconds) {
    sessionTimeout = seconds;
    AppendSetting("sessionTimeout", seconds);
}

std::string AnalyticsStandIn::UserProperty(std::string_view name) const {
    for (const auto& [n, v] : userProperties)
        if (n == name) return v;
    return {};
}

void AnalyticsStandIn::LogEvent(std::string_view name) {
    // The empty span makes the line carry "parameters":[] rather than leave the key out.
    LogEvent(name, {});
}

void AnalyticsStandIn::LogEvent(std::string_view name,
                                std::span<const AnalyticsParameter> parameters) {
    // A dropped event leaves just the count behind: no line, no kept Event, and the clock is not
    // read.
    if (!collectionEnabled) {
        ++dropped;
        return;
    }
    // Read once, so that the line and the kept Event carry the same time.
    const double time = Now();
    engine::JsonLineWriter line(lineBuffer);
    line.BeginObject();
    line.Field("event", name);
    line.Key("parameters");
    line.BeginArray();
    // An array of objects rather than one object keeps the parameters in order and lets a name
    // appear twice.
    for (const auto& p : parameters) {
        line.BeginObject();
        line.Field("name", p.name);
        // The check has to match the alternative taken below, since std::get throws on the wrong
        // one.
        if (p.IsNumber()) {
            line.Field("type", "double");
            line.Field("value", std::get<double>(p.value));
        } else {
            line.Field("type", "string");
            line.Field("value", std::get<std::string>(p.value));
        }
        line.EndObject();
    }
    line.EndArray();
    line.Field("time", time);
    line.EndObject();
    // What is kept for a later look is the one part of an event that has to allocate.
    events.push_back(Event{std::string(name), {parameters.begin(), parameters.end()}, time});
    file.Append(lineBuffer);
}

}  // namespace platform
