#pragma once
// Every fault found in a tower or game file, as "file: JSON path: message", so a
// designer sees them all at once instead of one per run.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct TowerIssue {
    std::string file;
    std::string path;  // a JSON pointer ("/checkpoints/3/route/1/to"); "" for the whole file
    std::string message;
};

class TowerIssues {
public:
    explicit TowerIssues(std::string file = {}) : file_(std::move(file)) {}

    void Add(std::string_view path, std::string message);
    bool empty() const { return issues_.empty(); }
    std::size_t size() const { return issues_.size(); }
    const std::vector<TowerIssue>& all() const { return issues_; }
    const std::string& file() const { return file_; }
    // One "file: path: message" line each.
    void Print(std::ostream& out) const;
    // Whether some issue's path starts with `path` and its message contains `text`.
    bool Has(std::string_view path, std::string_view text) const;

private:
    std::string file_;
    std::vector<TowerIssue> issues_;
};
