#pragma once
// Local stand-in for the attribution service: every call becomes one JSON line
// appended to a file (attribution.jsonl in the data directory) and kept in
// memory for whoever wants to look. The app key is a credential: the line only
// says whether one was given.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/JsonLineWriter.h"
#include "platform/attribution/Attribution.h"
#include "platform/JsonLinesFile.h"

namespace platform {

class AttributionStandIn final : public Attribution {
public:
    // Seconds to stamp each line with (the game clock); may be empty.
    using Clock = std::function<double()>;

    // An empty path keeps the lines in memory only.
    explicit AttributionStandIn(std::string path, Clock clock = {});

    void Initialize(std::string_view appKey, std::string_view appId) override;
    void EnableTcfDataCollection(bool enabled) override;
    void Start() override;
    void StartAdRevenue() override;
    void LogAdRevenue(const AdRevenueReport& report) override;

    const std::vector<std::string>& Lines() const { return file.lines(); }
    bool IsStarted() const { return started; }

private:
    void BeginLine(engine::JsonLineWriter& line, std::string_view call) const;
    void FinishLine(engine::JsonLineWriter& line);
    static void WriteExtras(engine::JsonLineWriter& line,
                            const std::vector<std::pair<std::string, std::string>>& extras);

    JsonLinesFile file;
    std::string lineBuffer;  // reused for every line
    Clock clock;
    bool initialized = false;
    bool started = false;
    bool revenueStarted = false;
};

}  // namespace platform
