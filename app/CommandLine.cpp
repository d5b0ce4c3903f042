#include "app/CommandLine.h"

#include <algorithm>

#include "engine/prefs/DataDirectory.h"

namespace app {
namespace {

void PrintHelp(std::ostream& out, std::span<const Command> commands) {
    out << "Usage: fivetowers [--data-dir DIR] COMMAND [ARGUMENTS]\n"
           "\n"
           "fivetowers, a 3D obstacle-course game: five towers of numbered checkpoints.\n"
           "\n"
           "Global options (before the command):\n"
           "  --data-dir DIR  keep the game's files in DIR; the default is\n"
           "                  $XDG_DATA_HOME/fivetowers, else $HOME/.local/share/fivetowers\n"
           "  -h, --help      show this help\n"
           "\n"
           "Commands:\n";
    std::size_t width = 0;
    for (const Command& command : commands) width = std::max(width, command.name.size());
    for (const Command& command : commands) {
        out << "  " << command.name << std::string(width - command.name.size() + 2, ' ')
            << command.summary << '\n';
    }
    out << "\nRun 'fivetowers COMMAND --help' for what a command takes.\n";
}

}  // namespace

bool IsHelpFlag(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

bool WantsHelp(Args args) {
    for (std::string_view arg : args) {
        if (arg == "--") return false;
        if (IsHelpFlag(arg)) return true;
    }
    return false;
}

int UsageError(std::ostream& err, std::string_view where, std::string_view message) {
    err << where << ": " << message << '\n';
    return kExitUsage;
}

SplitArgs SplitArguments(Args args) {
    SplitArgs split;
    bool optionsEnded = false;
    for (std::string_view arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 2 && arg.starts_with("--")) {
            split.options.push_back(arg);
        } else {
            split.operands.push_back(arg);
        }
    }
    return split;
}

int RunFivetowers(Args args, std::span<const Command> commands, std::ostream& out,
                  std::ostream& err) {
    constexpr std::string_view kWhere = "fivetowers";
    std::size_t next = 0;
    for (; next < args.size(); ++next) {
        std::string_view arg = args[next];
        if (IsHelpFlag(arg)) {
            PrintHelp(out, commands);
            return kExitOk;
        }
        std::string_view directory;
        if (arg == "--data-dir") {
            if (next + 1 < args.size()) directory = args[++next];
        } else if (arg.starts_with("--data-dir=")) {
            directory = arg.substr(std::string_view("--data-dir=").size());
        } else if (arg.starts_with("-")) {
            return UsageError(err, kWhere, "unknown option " + std::string(arg));
        } else {
            break;
        }
        if (directory.empty()) return UsageError(err, kWhere, "--data-dir needs a directory");
        engine::SetDataDirectoryOverride(directory);
    }
    if (next == args.size()) {
        PrintHelp(out, commands);
        return kExitOk;
    }

    std::string_view name = args[next];
    auto command = std::find_if(commands.begin(), commands.end(),
                                [name](const Command& c) { return c.name == name; });
    if (command == commands.end()) {
        return UsageError(err, kWhere,
                          "unknown command '" + std::string(name) + "' (see fivetowers --help)");
    }
    int status = command->run(args.subspan(next + 1), out, err);
    // A full disk or a closed pipe on standard output is a failure, not a success.
    out.flush();
    if (!out && status == kExitOk) {
        err << kWhere << ": cannot write the output\n";
        status = kExitFailure;
    }
    return status;
}

}  // namespace app
