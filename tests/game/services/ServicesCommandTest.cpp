// fivetowers services, run in-process: the launch-time service start-up on the
// stand-ins, with the global --remote-config option.
#include <gtest/gtest.h>

#include "app/ServicesCommand.h"
#include "engine/core/EngineServices.h"
#include "support/TempDirectory.h"
#include "support/CommandLineRun.h"
#include "support/OneShotServer.h"

namespace {

// RunCommandLine gets this table with a single entry, so "services" is the one command name these
// tests can use; the function in the entry is the real app::ServicesCommand.
constexpr app::Command kCommands[] = {
    {"services", "start the service managers", app::ServicesCommand},
};

// Each test goes through the whole command line here, so global options, option parsing, exit
// status and both output streams are covered together.
CommandOutcome RunCommand(const TempDirectory& dir, std::vector<std::string> args) {
    return RunCommandLine(kCommands, dir.path, std::move(args));
}

}  // namespace

TEST(ServicesCommand, StartsTheManagersAndReportsTheFetch) {
    TempDirectory dir;
    CommandOutcome run = RunCommand(dir, {"services", "--seconds", "12"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("remote configuration: fetched"), std::string::npos) << run.out;
    // A value is printed as a row of three fields parted by tabs: 18, the key and the value. No
    // --remote-config is given in this run, so this value comes without a file from the test.
    EXPECT_NE(run.out.find("18\tmap_unlocked\t1|0|0|0|0"), std::string::npos);
    EXPECT_NE(run.out.find("advertising: started"), std::string::npos);
    EXPECT_NE(run.out.find("reminders scheduled: 6"), std::string::npos);  // a month of two a day
}

// A dependency check that fails is an outcome to report, not a failure of the command, so the exit
// status stays 0.
TEST(ServicesCommand, AFailingDependencyCheckFetchesNothing) {
    TempDirectory dir;
    std::string remote = dir.Write("remote.json", R"({"standIn": {"dependencyStatus": "UnavailableMissing"},
                                                      "values": {}})");
    CommandOutcome run = RunCommand(dir, {"--remote-config", remote, "services", "--seconds", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("remote configuration: not fetched"), std::string::npos) << run.out;
}

// Nothing is reset between runs by hand: the next run starts from no options.
TEST(ServicesCommand, ARunsOptionsEndWithIt) {
    TempDirectory dir;
    std::string remote = dir.Write("remote.json", R"({"standIn": {"dependencyStatus": "UnavailableMissing"},
                                                      "values": {}})");
    // This first run names a file that prevents the fetch. If its path leaked into the next run,
    // that run would print "not fetched" too, because the file is still in the directory.
    ASSERT_EQ(RunCommand(dir, {"--remote-config", remote, "services", "--seconds", "5"}).status, 0);
    // The options are held in two places, the application's and the engine's, and both must be
    // empty again once the run returns.
    EXPECT_TRUE(app::GlobalOptions::Get().remoteConfig.empty());
    EXPECT_TRUE(engine::EngineServices::Current().runOptions().dataDirectory.empty());

    CommandOutcome next = RunCommand(dir, {"services", "--seconds", "12"});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.out.find("remote configuration: fetched"), std::string::npos) << next.out;
}

TEST(ServicesCommand, AFailedFetchIsReportedAsAFailureWithItsReason) {
    TempDirectory dir;
    OneShotServer notFound("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    struct Case {
        std::string source;
        // The expected start of the report. The 404 case ends in a newline and so pins the whole
        // reason; the other two stop after the prefix and leave the wording open.
        std::string line;
    };
    // The last document opens 100000 arrays and closes none. It has to end as an ordinary reported
    // failure, where a parser that recursed once per bracket could run out of stack.
    const Case cases[] = {
        {notFound.Url(), "remote configuration: fetch failed: status 404\n"},
        {dir.File("absent.json"), "remote configuration: fetch failed: "},
        {dir.Write("deep.json", "{\"values\":" + std::string(100000, '[') + "}"),
         "remote configuration: fetch failed: "},
    };
    for (const auto& c : cases) {
        CommandOutcome run =
            RunCommand(dir, {"--remote-config", c.source, "services", "--seconds", "5"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << c.source << ":\n" << run.out;
    }
}

TEST(ServicesCommand, UsageErrors) {
    TempDirectory dir;
    // The first element spells out its type because the loop deduces the list's element type from
    // it; the bare braces after it give nothing to deduce from.
    for (std::vector<std::string> args : {std::vector<std::string>{"services", "--seconds"},
                                          {"services", "--seconds", "-1"},
                                          {"services", "--seconds", "ten"},
                                          {"services", "extra"},
                                          {"--ads", "", "services"}}) {
        CommandOutcome run = RunCommand(dir, args);
        EXPECT_EQ(run.status, 2) << args.back();
        // Counting newlines checks that the error is exactly one line, with no usage text after
        // it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST(ServicesCommand, RemoteTextsArePrintedOnOneLineWithoutEscapes) {
    TempDirectory dir;
    std::string remote =
        dir.Write("remote.json", R"({"values": {"map_unlocked": "1|1\n\u001b[2J|0"}})");
    CommandOutcome run = RunCommand(dir, {"--remote-config", remote, "services", "--seconds", "12"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("remote configuration: fetched"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("18\tmap_unlocked\t1|1\\x0a\\x1b[2J|0\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}
