#pragma once
// What every fivetowers command shares: the command table entry, exit
// statuses, help and usage-error conventions, and the global option parsing
// and dispatch. Commands take their arguments and streams, so tests run them
// in-process.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr std::string_view kVersion = "0.1.0";

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

using Args = std::span<const std::string_view>;
// Arguments after the command name.
using CommandFunction = int (*)(Args args, std::ostream& out, std::ostream& err);

struct Command {
    std::string_view name;
    std::string_view summary;  // one line for the command list in the help
    CommandFunction run;
};

bool IsHelpFlag(std::string_view arg);
// True when --help or -h appears before a "--".
bool WantsHelp(Args args);

// Writes "<where>: <message>" as one line to err and returns kExitUsage.
int UsageError(std::ostream& err, std::string_view where, std::string_view message);

// Options ("--name", up to a "--" that ends them) apart from operands. "-5" and
// "-" are operands, so negative numbers need no "--".
struct SplitArgs {
    std::vector<std::string_view> operands;
    std::vector<std::string_view> options;
};
SplitArgs SplitArguments(Args args);

// The global options other than --data-dir (which goes to engine::DataDirectory).
struct GlobalOptions {
    std::string adsFile;       // --ads FILE
    std::string remoteConfig;  // --remote-config FILE|URL
    // Those of the current run (and of the engines it makes); empty outside a run.
    static GlobalOptions Get();
};

// Global options, then the named command from the table; returns the exit status.
// The options live as long as the call: the next run starts from none.
// Global options: --data-dir DIR, --ads FILE, --remote-config FILE|URL (each also as
// --name=VALUE), --help.
int RunFivetowers(Args args, std::span<const Command> commands, std::ostream& out,
                  std::ostream& err);

}  // namespace app
