// fivetowers validate, run in-process through the executable's dispatch.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ValidateCommand.h"
#include "engine/core/ContentPath.h"
#include "game/towers/TowerFixtures.h"
#include "support/CommandLineRun.h"
#include "support/TempDirectory.h"

namespace {

constexpr app::Command kCommands[] = {
    {"validate", "check tower files and the game file", app::ValidateCommand},
};

CommandOutcome Validate(const TempDirectory& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "validate");
    return RunCommandLine(kCommands, dir.path, std::move(args));
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(ValidateCommand, WithoutArgumentsEveryShippedFileIsValid) {
    TempDirectory dir;
    const CommandOutcome r = Validate(dir, {});
    EXPECT_EQ(r.status, app::kExitOk) << r.err;
    EXPECT_EQ(Lines(r.out), 6) << r.out;  // five towers and the game file
    EXPECT_NE(r.out.find("valid tower \"tower1\" (Gust Tower)"), std::string::npos);
    EXPECT_NE(r.out.find("game.json: valid game file: 5 maps"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

TEST(ValidateCommand, ARefusedFileFailsWithItsFaultLinesAndValidOnesStillReport) {
    TempDirectory dir;
    const std::string bad = TowerFixture("bad_teleport_index.json");
    const CommandOutcome r = Validate(dir, {TowerFixture("valid_small.json"), bad});
    EXPECT_EQ(r.status, app::kExitFailure);
    EXPECT_EQ(Lines(r.out), 1) << r.out;
    EXPECT_NE(r.err.find(bad + ": /teleports/0/data: teleport index 3 outside the 1 targets\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Validate(dir, {dir.File("absent.json")}).status, app::kExitFailure);
}

TEST(ValidateCommand, HelpAndUsageErrors) {
    TempDirectory dir;
    const CommandOutcome help = Validate(dir, {"--help"});
    EXPECT_EQ(help.status, app::kExitOk);
    EXPECT_NE(help.out.find("Usage: fivetowers validate [FILE...]"), std::string::npos);
    const CommandOutcome bad = Validate(dir, {"--strict"});
    EXPECT_EQ(bad.status, app::kExitUsage);
    EXPECT_NE(bad.err.find("unknown option --strict"), std::string::npos);
}
