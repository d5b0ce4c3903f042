// fivetowers sim on the command line: its usage errors, and a short run's lines,
// report and exit status.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "app/SimCommand.h"
#include "engine/core/Json.h"
#include "support/CommandLineRun.h"
#include "support/TempDirectory.h"

namespace {

// A table of one command, whose name has to match the word Sim() puts in front of the arguments.
constexpr app::Command kCommands[] = {{"sim", "", app::SimCommand}};

// Takes its arguments by value, so the command name can be inserted without changing the caller's
// list; the usage test still reads that list afterwards. The directory is the caller's, so files a
// run leaves there can be read back once it returns.
CommandOutcome Sim(const TempDirectory& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "sim");
    return RunCommandLine(kCommands, dir.Path(), std::move(args));
}

}  // namespace

TEST(SimCommand, UsageErrorsAreOneLineAndStatusTwo) {
    TempDirectory dir;
    // Each list is wrong in one way: no tower at all, a missing value, a number out of range, a
    // word in place of a number, a file that is not there, an unknown flag, or a start beyond the
    // arena's entry.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--tower"},
        {"--tower", "0"},
        {"--tower", "one"},
        {"--tower", "9"},
        {"--tower", "1", "--seconds", "-3"},
        {"--tower", "1", "--seed", "x"},
        {"--tower", "1", "--from-checkpoint", "999"},
        {"--tower", "1", "--timeline", dir.File("missing.json")},
        {"--tower", "1", "--fast"},
        {"--tower", "2", "--arena", "--from-checkpoint", "4"},  // just past its entry
        {"--tower", "1", "--arena", "--from-checkpoint", "5"},  // past its entry
        {"--tower", "1", "--runs", "0"},
        {"--tower", "1", "--human", "--runs", "many"},
    };
    for (const auto& args : cases) {
        const CommandOutcome r = Sim(dir, args);
        // The trace names the last argument, usually the offending one. The empty list needs its
        // own label because back() on an empty vector is undefined.
        SCOPED_TRACE(args.empty() ? "(none)" : args.back());
        EXPECT_EQ(r.status, app::kExitUsage);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with this prefix.
        EXPECT_EQ(r.err.rfind("fivetowers sim: ", 0), 0u) << r.err;
        // Exactly one newline: a longer usage text after the message would fail here, and so would
        // a message without its line end.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Asking for help is not an error, so it must not share the usage status.
    EXPECT_EQ(Sim(dir, {"--help"}).status, app::kExitOk);
}

TEST(SimCommand, AShortRunPrintsItsCheckpointsAndSummaryAndWritesTheSameAsJson) {
    TempDirectory dir;
    const CommandOutcome r =
        Sim(dir, {"--tower", "2", "--seconds", "30", "--report", dir.File("report.json")});
    // Both a bad argument and a failed run stop here, with the error text shown, before the report
    // file is parsed.
    ASSERT_EQ(r.status, app::kExitOk) << r.err;
    EXPECT_NE(r.out.find("checkpoint 1 at "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ended: seconds"), std::string::npos);
    const std::size_t at = r.out.find("state hash: ");
    // Must stop the test on a miss: npos + 12 wraps round to 11, and the substr below would then
    // quietly cut 16 characters from an unrelated place.
    ASSERT_NE(at, std::string::npos);
    // The label is 12 characters long, so the hash starts at `at + 12`. Sixteen characters are
    // taken, and the comparison with the report below fails if the hash there has any other
    // length.
    const std::string hash = r.out.substr(at + 12, 16);

    const engine::Json report = engine::Json::parse(TempDirectory::Read(dir.File("report.json")));
    EXPECT_EQ(report["tower"], 2);
    EXPECT_EQ(report["ended"], "seconds");
    EXPECT_EQ(report["stateHash"], hash);
    // The first and last entries are read next, which needs at least one.
    ASSERT_FALSE(report["checkpoints"].empty());
    EXPECT_EQ(report["checkpoints"][0]["number"], 1);
    // Progress is saved at the last checkpoint reached: if the list ends with number 3, the saved
    // checkpoint must be 3.
    EXPECT_EQ(report["savedCheckpoint"], report["checkpoints"].back()["number"]);
    // The enemy counts, printed and in the report alike.
    const engine::Json& enemies = report["enemies"];
    ASSERT_TRUE(enemies.is_object());
    EXPECT_GT(enemies["racersPlaced"].get<int>(), 0);
    // Tower 2's officers stand on their patrols from the start.
    EXPECT_GE(enemies["police"].get<int>(), 2);
    // The expected line is built from the report's own numbers, so no count is fixed here; the
    // test fails only when the printed text and the JSON disagree. The newline at the end rules
    // out anything more on the line.
    EXPECT_NE(r.out.find(fmt::format("racers: placed {}, slapped {}, recycled {}, finished {}\n",
                                     enemies["racersPlaced"].get<int>(), enemies["racersSlapped"].get<int>(),
                                     enemies["racersRecycled"].get<int>(), enemies["racersFinished"].get<int>())),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(fmt::format("police: {}, chases {}\n", enemies["police"].get<int>(),
                                     enemies["policeChases"].get<int>())),
              std::string::npos)
        << r.out;
}

// The start is checkpoint 1, which the arena's entry on tower 1 follows, so 90 seconds have to
// cover the visit but not the climb to it.
TEST(SimCommand, AnArenaVisitIsPrintedAndReportedWithTheBoosterCounts) {
    TempDirectory dir;
    const CommandOutcome r = Sim(dir, {"--tower", "1", "--arena", "--from-checkpoint", "1", "--seconds", "90",
                                       "--report", dir.File("report.json")});
    ASSERT_EQ(r.status, app::kExitOk) << r.err;
    const engine::Json report = engine::Json::parse(TempDirectory::Read(dir.File("report.json")));
    const engine::Json& arena = report["objects"]["arena"];
    ASSERT_TRUE(arena.is_object());
    EXPECT_EQ(arena["entered"], 1);
    // Either outcome is accepted, but there must be exactly one: a visit still going on when time
    // runs out gives 0 and fails.
    EXPECT_EQ(arena["won"].get<int>() + arena["lost"].get<int>(), 1);
    EXPECT_NE(r.out.find(fmt::format("arena: entered 1, won {}, lost {}, bots killed {}, left {}\n",
                                     arena["won"].get<int>(), arena["lost"].get<int>(),
                                     arena["botsKilled"].get<int>(), arena["left"].get<int>())),
              std::string::npos)
        << r.out;
    // Only the presence of the key is checked for each kind, since the run is not required to use
    // any booster.
    for (const char* kind : {"shield", "jetpack", "lowGravity", "doubleJump"})
        EXPECT_TRUE(report["objects"]["boosters"][kind].contains("expired")) << kind;
    EXPECT_NE(r.out.find("boosters: shield granted "), std::string::npos);
}

// The report is expected to hold a row for each of the tower's checkpoints, not just for those
// climbed, so this number changes with the tower's content.
constexpr int kTowerTwoCheckpoints = 36;
// Leaves two checkpoints to climb, 35 and 36, before the goal.
constexpr int kNearTheTop = 34;

TEST(SimCommand, ManyHumanRunsPrintALinePerRunAndATablePerCheckpointAndWriteTheSummary) {
    TempDirectory dir;
    // From near the top: the summary's rows and totals, not the whole climb, are what is shown.
    const CommandOutcome r = Sim(dir, {"--tower", "2", "--from-checkpoint", std::to_string(kNearTheTop), "--human",
                                       "--runs", "2", "--seed", "4", "--report", dir.File("runs.json")});
    ASSERT_EQ(r.status, app::kExitOk) << r.out << r.err;
    // Seeds count up from the one given: with --seed 4 the first run plays seed 4 and the second
    // seed 5.
    EXPECT_NE(r.out.find("run 1 (seed 4): goal at "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("run 2 (seed 5): goal at "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("checkpoint   reached  died in  deaths  median time\n"), std::string::npos) << r.out;
    // The spaces are part of the check, because they hold the goal row in line with the table's
    // columns.
    EXPECT_NE(r.out.find("      goal         2 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("reached the goal: 2 of 2;"), std::string::npos) << r.out;

    const engine::Json report = engine::Json::parse(TempDirectory::Read(dir.File("runs.json")));
    EXPECT_EQ(report["tower"], 2);
    EXPECT_EQ(report["runs"], 2);
    EXPECT_EQ(report["firstSeed"], 4);
    EXPECT_EQ(report["human"], true);
    ASSERT_EQ(report["checkpoints"].size(), static_cast<std::size_t>(kTowerTwoCheckpoints));
    // Checkpoints behind the start are never reached; every one after it is, by both runs.
    for (const engine::Json& c : report["checkpoints"]) {
        // The starting checkpoint itself counts as behind: 34 > 34 is false, so rows 1 to 34
        // expect 0 and rows 35 and 36 expect 2.
        const bool ahead = c["checkpoint"].get<int>() > kNearTheTop;
        EXPECT_EQ(c["reached"], ahead ? 2 : 0) << c.dump();
        // A checkpoint that no run reached must have a median of zero, and a reached one a median
        // above it.
        EXPECT_EQ(c["medianTime"].get<double>() > 0.0, ahead) << c.dump();
    }
    EXPECT_EQ(report["totals"]["reachedGoal"], 2);
}
