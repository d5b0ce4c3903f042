/*
 * Runs the play command through the command line in a scratch directory and checks its exit status
 * and text: the failure without a display, the usage errors and the version line. None of these
 * runs is meant to open a window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/PlayCommand.h"
#include "support/CommandLineRun.h"
#include "support/TempDirectory.h"

namespace {

constexpr app::Command kPlay[] = {{"play", "play the game in a window", app::PlayCommand}};

TEST(PlayCommandTest, WithoutADisplayItSaysSoInOneLineAndPointsToTheHeadlessGame) {
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may not stay valid once unsetenv has run.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    TempDirectory dir;
    const CommandOutcome run = RunCommandLine(kPlay, dir.Path(), {"play", "--frames", "1"});
    // DISPLAY belongs to the whole process, so it is put back for later tests; an empty value is
    // left unset.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(run.status, app::kExitFailure);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("fivetowers sim"), std::string::npos) << run.err;
    // The first newline must also be the last character, which rules out a second line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

TEST(PlayCommandTest, OptionsOutOfRangeOrIncompleteAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"play", "--width", "10"},        {"play", "--fps", "fast"},
        {"play", "--screenshot", "a.png"}, {"play", "--frames"},
        {"play", "--bogus"},
    };
    // Each case gets a fresh directory, so nothing one run leaves there reaches the next.
    for (const auto& args : cases) {
        TempDirectory dir;
        const CommandOutcome run = RunCommandLine(kPlay, dir.Path(), args);
        EXPECT_EQ(run.status, app::kExitUsage) << args.back();
        EXPECT_NE(run.err.find("fivetowers play:"), std::string::npos) << run.err;
    }
}

TEST(PlayCommandTest, VersionIsPrinted) {
    TempDirectory dir;
    const CommandOutcome run = RunCommandLine(kPlay, dir.Path(), {"--version"});
    EXPECT_EQ(run.status, app::kExitOk);
    EXPECT_EQ(run.out, std::string("fivetowers ") + std::string(app::kVersion) + "\n");
}

}  // namespace
