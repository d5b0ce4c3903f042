// fivetowers validate, run in-process through the executable's dispatch.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ValidateCommand.h"
#include "engine/core/ContentPath.h"
#include "game/towers/TowerFixtures.h"
#include "support/CommandLineRun.h"
#include "support/TempDirectory.h"

namespace {

// Holds just the command under test. Its name has to match the word that Validate puts in front of
// the arguments.
constexpr app::Command kCommands[] = {
    {"validate", "check tower files and the game file", app::ValidateCommand},
};

// Takes the arguments by value so that the command name can be inserted at the front and the list
// then moved on, leaving the caller's list as it was.
CommandOutcome Validate(const TempDirectory& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "validate");
    return RunCommandLine(kCommands, dir.path, std::move(args));
}

// Counts newline characters, so a last line without one would not be counted.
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
    // The valid file comes first and the refused one second: the first still gets its single line
    // on standard output, while the second alone turns the status into a failure.
    const CommandOutcome r = Validate(dir, {TowerFixture("valid_small.json"), bad});
    EXPECT_EQ(r.status, app::kExitFailure);
    EXPECT_EQ(Lines(r.out), 1) << r.out;
    // The fault line starts with the path exactly as it was given on the command line, followed by
    // the JSON path and the reason.
    EXPECT_NE(r.err.find(bad + ": /teleports/0/data: teleport index 3 outside the 1 targets\n"),
              std::string::npos)
        << r.err;
    // Nothing creates absent.json in the fresh directory, so a file that cannot be read has to
    // fail like a refused one.
    EXPECT_EQ(Validate(dir, {dir.File("absent.json")}).status, app::kExitFailure);
}

TEST(ValidateCommand, WhatTheGameDoesWithATowerIsCheckedBeyondWhatBuildsIt) {
    struct Case {
        const char* file;
        const char* line;  // after "FILE: "
    };
    // Each fixture is paired with the complete text expected after its file name. Rewording a
    // validator message therefore means changing the row here as well.
    const Case cases[] = {
        {"bad_marker_material_empty.json",
         "/checkpoints/1/materials: the marker needs both material names (unreached, reached)"},
        {"bad_respawn_outside_volume.json",
         "/checkpoints/0/respawn: the respawn point lies outside its checkpoint's volume"},
        {"bad_mission_not_played.json",
         "/checkpoints/0/mission: mission \"Find_the_Key\" asks for what this game never places; use "
         "Overcome_obstacles, Find_a_way_out or none"},
        {"bad_zone_table.json",
         "/zones: a map prepared at saved checkpoint 2 starts spawn zone 10; the tower has 10 zones"},
        {"bad_run_over_gap.json", "/checkpoints/0/route/1/to: a run of 4.0 crosses a gap 1.5 along: jump it"},
        {"bad_object_on_respawn.json", "/boosterStands/0: stand \"stand01\" overlaps the respawn point of checkpoint 1"},
    };
    TempDirectory dir;
    for (const Case& c : cases) {
        const std::string file = TowerFixture(c.file);
        const CommandOutcome r = Validate(dir, {file});
        EXPECT_EQ(r.status, app::kExitFailure) << c.file;
        // Compares the whole of standard error and not a part of it, so each fixture must raise
        // exactly one fault. A second line, or a follow-on fault, fails the row.
        EXPECT_EQ(r.err, file + ": " + c.line + "\n");
    }
}

TEST(ValidateCommand, HelpAndUsageErrors) {
    TempDirectory dir;
    const CommandOutcome help = Validate(dir, {"--help"});
    EXPECT_EQ(help.status, app::kExitOk);
    EXPECT_NE(help.out.find("Usage: fivetowers validate [FILE...]"), std::string::npos);
    // An unknown option ends with the usage status and not with the failure status that refused
    // files give, so a caller can tell the two apart.
    const CommandOutcome bad = Validate(dir, {"--strict"});
    EXPECT_EQ(bad.status, app::kExitUsage);
    EXPECT_NE(bad.err.find("unknown option --strict"), std::string::npos);
}
