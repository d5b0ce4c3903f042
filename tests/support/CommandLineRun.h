#pragma once
// Runs a fivetowers command line in-process through the executable's dispatch,
// with --data-dir pointing at a test's directory. The options end with the run.
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

struct CommandOutcome {
    int status;
    std::string out, err;
};

inline CommandOutcome RunCommandLine(std::span<const app::Command> commands,
                                     const std::filesystem::path& dataDirectory,
                                     std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", dataDirectory.string()});
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int status = app::RunFivetowers(views, commands, out, err);
    return {status, out.str(), err.str()};
}
