#pragma once
// Diagnostic lines. One global switch turns every line off (the analytics
// manager's debug setting drives it); lines go to standard error and to any
// extra sink (the windowed log file, tests that read what was logged).
#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Standard error stays on unless a caller (a quiet test, a benchmark) turns it off.
    static void SetStderr(bool on);
    // Returns an id for RemoveSink. Sinks receive lines only while logging is enabled.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void Write(LogLevel level, std::string_view line);
};

// Formats into a stack buffer: a line that fits is written without touching the heap.
template <class... Args>
void WriteFormatted(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), f, std::forward<Args>(args)...);
    Logger::Write(level, std::string_view(line.data(), line.size()));
}

template <class... Args>
void Log(fmt::format_string<Args...> f, Args&&... args) {
    if (Logger::IsEnabled()) WriteFormatted(LogLevel::Info, f, std::forward<Args>(args)...);
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
    if (Logger::IsEnabled()) WriteFormatted(LogLevel::Warning, f, std::forward<Args>(args)...);
}
template <class... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
    if (Logger::IsEnabled()) WriteFormatted(LogLevel::Error, f, std::forward<Args>(args)...);
}

}  // namespace engine
