/*
 * Reads the options in front of a command name, finds the command in the caller's table and runs
 * it with the words behind the name. Option values are stored before the command starts, so it can
 * fetch them through GlobalOptions::Get while the call lasts. The small helpers for help flags,
 * usage errors and telling options from operands are there for the commands' own parsing.
 */
#include "app/CommandLine.h"

#include <algorithm>

#include "engine/core/EngineServices.h"
#include "engine/prefs/DataDirectory.h"

namespace app {
namespace {

void PrintHelp(std::ostream& out, std::span<const Command> commands) {
    out << "Usage: fivetowers [--data-dir DIR] [--ads FILE] [--remote-config FILE|URL] COMMAND [ARGUMENTS]\n"
           "\n"
           "fivetowers, a 3D obstacle-course game: five towers of numbered checkpoints.\n"
           "\n"
           "Global options (before the command):\n"
           "  --data-dir DIR              keep the game's files in DIR; the default is\n"
           "                              $XDG_DATA_HOME/fivetowers, else $HOME/.local/share/fivetowers\n"
           "  --ads FILE                  advertising stand-in settings laid over content/ads.json\n"
           "  --remote-config FILE|URL    where the remote configuration is fetched from: a JSON\n"
           "                              file, or an http://127.0.0.1:PORT/... loopback address\n"
           "  --version                   print the version\n"
           "  -h, --help                  show this help\n"
           "\n"
           "Commands:\n";
    // Summaries line up because each name is padded to the longest plus two: beside a 13-letter
    // name, a 4-letter one gets 13 - 4 + 2 = 11 spaces.
    std::size_t width = 0;
    for (const Command& command : commands) width = std::max(width, command.name.size());
    for (const Command& command : commands) {
        out << "  " << command.name << std::string(width - command.name.size() + 2, ' ')
            << command.summary << '\n';
    }
    out << "\nRun 'fivetowers COMMAND --help' for what a command takes.\n";
}

constexpr std::string_view kAdsOption = "--ads";
constexpr std::string_view kRemoteConfigOption = "--remote-config";

// Global options that take a value: "--name VALUE" or "--name=VALUE".
struct ValueOption {
    std::string_view name;
    std::string_view missing;  // the usage error when the value is absent
};
// A row added here is parsed without further code, and its value lands in the run options under
// the row's name unless StoreOption singles it out as it does --data-dir.
constexpr ValueOption kValueOptions[] = {
    {"--data-dir", "--data-dir needs a directory"},
    {kAdsOption, "--ads needs a file"},
    {kRemoteConfigOption, "--remote-config needs a file or a loopback address"},
};

void StoreOption(engine::EngineServices& run, std::string_view name, std::string_view value) {
    if (name == "--data-dir") {
        engine::SetDataDirectoryOverride(value);
    } else {
        run.runOptions().values[std::string(name)] = value;
    }
}

}  // namespace

GlobalOptions GlobalOptions::Get() {
    const engine::RunOptions& options = engine::EngineServices::Current().runOptions();
    // The lookup keys must be the very names StoreOption stored under, which is why both sides use
    // the same constants.
    return {std::string(options.Value(kAdsOption)), std::string(options.Value(kRemoteConfigOption))};
}

bool IsHelpFlag(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

bool WantsHelp(Args args) {
    for (std::string_view arg : args) {
        // Words after "--" are operands, so a literal --help can still be passed as a value there.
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
        // Only the first "--" is dropped. In "a -- --b --" the operands are a, --b and the second
        // "--".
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
    // The run's options and whatever a command installs end with the call.
    engine::EngineServices run;
    std::size_t next = 0;
    for (; next < args.size(); ++next) {
        std::string_view arg = args[next];
        if (IsHelpFlag(arg)) {
            PrintHelp(out, commands);
            return kExitOk;
        }
        if (arg == "--version") {
            out << "fivetowers " << kVersion << '\n';
            return kExitOk;
        }
        // The first word without a leading dash is taken as the command name, so options behind it
        // are left to the command.
        if (!arg.starts_with("-")) break;
        const ValueOption* option = nullptr;
        std::string_view value;
        for (const ValueOption& o : kValueOptions) {
            if (arg == o.name) {
                option = &o;
                // Takes the next word whatever it looks like and steps over it. When there is
                // none, value stays empty and is reported as missing below, just like "--ads=".
                if (next + 1 < args.size()) value = args[++next];
            } else if (arg.size() > o.name.size() && arg.starts_with(o.name) && arg[o.name.size()] == '=') {
                option = &o;
                // In "--ads=x.json" the name fills positions 0 to 4 and '=' is at 5, so the value
                // starts at 6. Requiring the '=' keeps "--adsx" an unknown option.
                value = arg.substr(o.name.size() + 1);
            }
            if (option) break;
        }
        if (!option) return UsageError(err, kWhere, "unknown option " + std::string(arg));
        if (value.empty()) return UsageError(err, kWhere, option->missing);
        StoreOption(run, option->name, value);
    }
    // Options without a command are not an error; they end in the help text and status 0.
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
    // Only a success is turned into a failure here; a status the command already reported as bad
    // is kept.
    if (!out && status == kExitOk) {
        err << kWhere << ": cannot write the output\n";
        status = kExitFailure;
    }
    return status;
}

}  // namespace app
