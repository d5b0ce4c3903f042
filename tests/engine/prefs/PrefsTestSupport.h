/*
 * Reads and writes files as raw bytes, so tests can compare or damage a store file exactly, and
 * records log lines for as long as a LogCapture lives.
 */
#pragma once
// Helpers shared by the preference tests: a scratch directory, whole-file
// reads, and a quiet capture of what is logged.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDirectory.h"

namespace engine::prefstest {

using TempDir = ::TempDirectory;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class LogCapture {
public:
    LogCapture() {
        Logger::SetStderr(false);
        // The sink keeps a pointer to this object, so it must be removed before the object goes.
        // Copying is disabled because a copy would remove the same id a second time.
        id_ = Logger::AddSink([this](LogLevel level, std::string_view line) {
            lines.emplace_back(line);
            if (level == LogLevel::Error) ++errors;
        });
    }
    ~LogCapture() {
        Logger::RemoveSink(id_);
        Logger::SetStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
    int errors = 0;

private:
    int id_ = 0;
};

}  // namespace engine::prefstest
