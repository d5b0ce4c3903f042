#pragma once
// Local stand-in for the analytics service: every event, in the order logged,
// becomes one JSON line appended to a file (analytics.jsonl in the data
// directory) and is kept in memory for whoever wants to look:
//   {"event":"level_start","parameters":[{"name":"level","type":"string","value":"0_map1"}],"time":1.5}
// Setting changes are lines too ({"setting":"sessionTimeout","value":1800,"time":0}),
// so the file tells the whole story of a run. While collection is off, events are dropped.
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/JsonLinesFile.h"

namespace platform {

class AnalyticsStandIn final : public Analytics {
public:
    // Seconds to stamp each line with (the game clock); may be empty.
    using Clock = std::function<double()>;

    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        double time = 0.0;
    };

    // An empty path keeps the lines in memory only.
    explicit AnalyticsStandIn(std::string path, Clock clock = {});

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetSessionTimeoutDuration(double seconds) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    const std::vector<Event>& Events() const { return events; }
    const std::vector<std::string>& Lines() const { return file.lines(); }
    bool CollectionEnabled() const { return collectionEnabled; }
    double SessionTimeout() const { return sessionTimeout; }
    // The value set for a user property, or empty.
    std::string UserProperty(std::string_view name) const;
    int DroppedEvents() const { return dropped; }

private:
    double Now() const { return clock ? clock() : 0.0; }
    // A setting line: {"setting":...,"value":...,"time":...}.
    template <class T>
    void AppendSetting(std::string_view setting, const T& value);

    JsonLinesFile file;
    Clock clock;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::string lineBuffer;  // reused for every line
    bool collectionEnabled = true;
    double sessionTimeout = 1800.0;
    int dropped = 0;
};

}  // namespace platform
