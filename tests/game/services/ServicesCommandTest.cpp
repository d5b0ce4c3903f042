// fivetowers services, run in-process: the launch-time service start-up on the
// stand-ins, with the global --remote-config option.
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/ServicesCommand.h"
#include "engine/prefs/DataDirectory.h"
#include "game/services/TempDirectory.h"

namespace {

constexpr app::Command kCommands[] = {
    {"services", "start the service managers", app::ServicesCommand},
};

struct Outcome {
    int status;
    std::string out, err;
};

Outcome RunCommand(const TempDirectory& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", dir.path.string()});
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    int status = app::RunFivetowers(views, kCommands, out, err);
    engine::SetDataDirectoryOverride({});
    app::GlobalOptions::Mutable() = {};
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(ServicesCommand, StartsTheManagersAndReportsTheFetch) {
    TempDirectory dir;
    Outcome run = RunCommand(dir, {"services", "--seconds", "12"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("remote configuration: fetched"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("18\tmap_unlocked\t1|0|0|0|0"), std::string::npos);
    EXPECT_NE(run.out.find("advertising: started"), std::string::npos);
    EXPECT_NE(run.out.find("reminders scheduled: 6"), std::string::npos);  // a month of two a day
}

TEST(ServicesCommand, AFailingDependencyCheckFetchesNothing) {
    TempDirectory dir;
    std::string remote = dir.Write("remote.json", R"({"standIn": {"dependencyStatus": "UnavailableMissing"},
                                                      "values": {}})");
    Outcome run = RunCommand(dir, {"--remote-config", remote, "services", "--seconds", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("remote configuration: not fetched"), std::string::npos) << run.out;
}

TEST(ServicesCommand, UsageErrors) {
    TempDirectory dir;
    for (std::vector<std::string> args : {std::vector<std::string>{"services", "--seconds"},
                                          {"services", "--seconds", "-1"},
                                          {"services", "--seconds", "ten"},
                                          {"services", "extra"},
                                          {"--ads", "", "services"}}) {
        Outcome run = RunCommand(dir, args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}
