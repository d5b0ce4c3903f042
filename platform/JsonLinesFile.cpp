#include "platform/JsonLinesFile.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace platform {

void JsonLinesFile::Append(std::string line) {
    if (!path_.empty()) {
        if (std::FILE* f = std::fopen(path_.c_str(), "ab")) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fputc('\n', f);
            std::fclose(f);
        } else if (!reportedWriteFailure_) {
            reportedWriteFailure_ = true;
            engine::LogError("{}: cannot be written, {} lines stay in memory", path_, what_);
        }
    }
    lines_.push_back(std::move(line));
}

}  // namespace platform
