// The command line: arguments (split at NUL bytes here) go through the global
// options and the command table; a refusal is one usage line, never a crash.
#include <sstream>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

namespace {

int Probe(app::Args args, std::ostream& out, std::ostream&) {
    (void)app::WantsHelp(args);
    const app::SplitArgs split = app::SplitArguments(args);
    FUZZ_CHECK(split.operands.size() + split.options.size() <= args.size());
    out << "probe\n";
    return app::kExitOk;
}

constexpr app::Command kCommands[] = {{"probe", "checks its arguments", Probe}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view text = FuzzText(data, size);
    std::vector<std::string_view> args;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = app::RunFivetowers(args, kCommands, out, err);
    FUZZ_CHECK(status == app::kExitOk || status == app::kExitFailure || status == app::kExitUsage);
    return 0;
}
