/*
 * Silences the logger's stderr output for a scope and keeps each logged line, so tests can count
 * those containing a fragment.
 */
#pragma once
// Collects what is logged while it lives, quietly.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::audiotest {

class LogCapture {
public:
    LogCapture() {
        engine::Logger::SetStderr(false);
        // The sink holds this object's address, so it must not be copied or moved before the
        // destructor removes the sink.
        id_ = engine::Logger::AddSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        engine::Logger::RemoveSink(id_);
        engine::Logger::SetStderr(true);
    }
    int Count(std::string_view fragment) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace engine::audiotest
