/*
 * Writes each line to the private file, when there is a path, before keeping it in memory.
 */
#include "platform/JsonLinesFile.h"

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"

namespace platform {

void JsonLinesFile::Append(std::string line) {
    if (!path_.empty()) {
        line += '\n';
        const bool written = engine::AppendToPrivateFile(path_, line);
        // The newline belongs to the file only; lines() returns bare lines.
        line.pop_back();
        if (!written && !reportedWriteFailure_) {
            reportedWriteFailure_ = true;
            engine::LogError("{}: cannot be written, {} lines stay in memory", path_, what_);
        }
    }
    lines_.push_back(std::move(line));
}

}  // namespace platform
