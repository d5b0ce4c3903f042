#pragma once
// An append-only file of JSON lines, as the analytics and attribution stand-ins
// keep their reports. Lines are kept in memory too; a file that cannot be written
// is reported once and the lines stay in memory.
#include <string>
#include <vector>

namespace platform {

class JsonLinesFile {
public:
    // An empty path keeps the lines in memory only; `what` names them in the report.
    JsonLinesFile(std::string path, std::string what) : path_(std::move(path)), what_(std::move(what)) {}

    void Append(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string what_;
    std::vector<std::string> lines_;
    bool reportedWriteFailure_ = false;
};

}  // namespace platform
