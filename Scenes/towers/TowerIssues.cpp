/*
 * Keeps issues in the order they are reported, each stamped with the collector's own file name,
 * and prints or searches that list.
 */
#include "Scenes/towers/TowerIssues.h"

void TowerIssues::Add(std::string_view path, std::string message) {
    issues_.push_back({file_, std::string(path), std::move(message)});
}

void TowerIssues::Print(std::ostream& out) const {
    for (const TowerIssue& i : issues_)
        out << i.file << ": " << (i.path.empty() ? "/" : i.path) << ": " << i.message << '\n';
}

// An empty `path` matches each issue, leaving `text` to decide.
bool TowerIssues::Has(std::string_view path, std::string_view text) const {
    for (const TowerIssue& i : issues_)
        if (i.path.starts_with(path) && i.message.find(text) != std::string::npos) return true;
    return false;
}
