/*
 * Turns the arguments into a list of files and checks them one after another, each as a game file
 * or as a tower depending on what its JSON holds. With no file named, the list is the shipped
 * content. The loader gathers faults in a TowerIssues made for that one file; a success goes to
 * out as one line, faults go to err, and the results fold into one exit status.
 */
#include "app/ValidateCommand.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "Scenes/towers/TowerFile.h"

namespace app {
namespace {

constexpr std::string_view kHelp =
    "Usage: fivetowers validate [FILE...]\n"
    "\n"
    "Checks tower files (content/towers/*.json) and the game file (content/game.json)\n"
    "with the tower builder's rules: form (keys, types, ranges), ids and references,\n"
    "counts, places a body fits, and routes the player can run with its tuning; and\n"
    "with what the game does with a tower: each checkpoint's marker and respawn point,\n"
    "missions the game plays, the spawn zones the map controller's table hands out,\n"
    "ground under every run, police sections walkable from checkpoint to checkpoint,\n"
    "teleport targets, and no level object on the start or a respawn point.\n"
    "Without FILE, checks every shipped tower and the game file.\n"
    "\n"
    "Prints one summary line per valid file; for a refused file, one line per fault:\n"
    "FILE: JSON-PATH: MESSAGE. Exit status: 0 all valid, 1 a file refused, 2 usage error.\n";

// A file whose top level lists maps is a game file; anything else is read as a tower.
bool IsGameFile(const std::string& path) {
    // Faults from this first read are dropped, since it just picks the loader. A file that cannot
    // be read as JSON counts as a tower, and LoadTower then gets to report on it.
    TowerIssues ignored(path);
    const auto json = TowerFile::ReadJson(path, ignored);
    return json && json->is_object() && json->contains("maps");
}

bool Check(const std::string& path, std::ostream& out, std::ostream& err) {
    TowerIssues issues(path);
    if (IsGameFile(path)) {
        if (auto game = TowerFile::LoadGame(path, issues)) {
            out << fmt::format("{}: valid game file: {} maps, MaxAiActivity {}\n", path, game->maps.size(),
                               game->MaxAiActivity);
            return true;
        }
    } else if (auto tower = TowerFile::LoadTower(path, issues)) {
        out << fmt::format("{}: valid tower \"{}\" ({}), map {}: {} checkpoints, {} zones, {} pieces\n", path,
                           tower->id, tower->name, tower->mapId, tower->checkpoints.size(),
                           tower->zones.size(), tower->pieces.size());
        return true;
    }
    // Reached when the chosen loader returned nothing, whichever of the two it was.
    issues.Print(err);
    return false;
}

}  // namespace

int ValidateCommand(Args args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    const SplitArgs split = SplitArguments(args);
    // Options are refused before any file is read, and the message names the first one.
    if (!split.options.empty())
        return UsageError(err, "fivetowers validate", "unknown option " + std::string(split.options[0]));
    std::vector<std::string> files(split.operands.begin(), split.operands.end());
    if (files.empty()) {
        files = TowerFile::ContentTowerFiles();
        files.push_back(TowerFile::ContentGameFile());
    }
    bool ok = true;
    // Check stands left of ok, so a refused file does not short-circuit the ones after it: with
    // results false, then true, the second file is still checked and ok stays false.
    for (const std::string& f : files) ok = Check(f, out, err) && ok;
    return ok ? kExitOk : kExitFailure;
}

}  // namespace app
