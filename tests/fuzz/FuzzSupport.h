#pragma once
// What every fuzz target shares: quiet but checked logging, input as text,
// scratch files, and a check that stops the run with a message.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

#define FUZZ_CHECK(condition)                                                    \
    do {                                                                         \
        if (!(condition)) {                                                      \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, \
                         __FILE__, __LINE__);                                    \
            std::abort();                                                        \
        }                                                                        \
    } while (false)

// Logging stays on, since its formatting runs with the input, but off standard
// error; every line must stay one printable line, whatever the input held.
inline void FuzzQuietLog() {
    static const bool installed = [] {
        engine::Logger::SetStderr(false);
        engine::Logger::AddSink([](engine::LogLevel, std::string_view line) {
            for (unsigned char c : line) {
                if (c < 0x20 || c == 0x7f) {
                    std::fprintf(stderr, "unescaped log line: %.*s\n",
                                 static_cast<int>(line.size()), line.data());
                    std::abort();
                }
            }
        });
        return true;
    }();
    (void)installed;
}

inline std::string_view FuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A scratch directory of this process, kept for its whole run.
inline const std::filesystem::path& FuzzDirectory() {
    static const std::filesystem::path directory = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("fivetowers-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return directory;
}

// Writes `bytes` to a scratch file and returns its path.
inline std::string FuzzFile(std::string_view name, std::string_view bytes) {
    const std::filesystem::path path = FuzzDirectory() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

inline std::string FuzzReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
