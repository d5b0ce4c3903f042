/*
 * Keeps the switches and the sink list in one state built on first use, and passes a written line
 * first to standard error, then to the sinks in the order they were added.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct LogState {
    bool enabled = true;
    bool toStderr = true;
    int nextId = 1;
    std::vector<std::pair<int, Logger::Sink>> sinks;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Logger::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Logger::IsEnabled() { return State().enabled; }
void Logger::SetStderr(bool on) { State().toStderr = on; }

int Logger::AddSink(Sink sink) {
    auto& s = State();
    // Ids count up and are not reused, so an old id cannot remove a newer sink.
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Logger::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Logger::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    if (!s.enabled) return;
    if (s.toStderr) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // The length is passed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

}  // namespace engine
