// fivetowers soak: a child's play follows from its plan alone, and a short soak of the
// real executable restarts and kills its children with every check holding.
#include <gtest/gtest.h>

#include <algorithm>


#include "Scenes/soak/SoakChildProcess.h"
#include "app/SoakCommand.h"
#include "support/CommandLineRun.h"
#include "Scenes/soak/SoakChildRun.h"
#include "Scenes/soak/SoakLedger.h"
#include "e2e/SimHarness.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {

// What is left of one child's play once its harness is gone: the run's own result and the progress
// entries taken from the store.
struct Played {
    SoakChildResult result;
    std::vector<engine::PrefEntry> progress;
};

// Plays the child inside the test process. The harness comes first so that its memory store is
// already in place when the run saves, and the entries are moved out before the harness and its
// store are destroyed.
Played PlayChild(std::uint64_t seed) {
    SimHarness h;
    SoakChildPlan plan;
    plan.seed = seed;
    plan.tower = 2;
    plan.frames = 2400;
    plan.dataDirectory = h.dir.Path();
    SoakChannel nowhere;
    Played p{SoakChildRun(plan, nowhere).Run(), {}};
    // Only keys the ledger itself counts as progress are kept, so other preferences cannot affect
    // the comparison between runs.
    for (engine::PrefEntry& e : h.prefs.Entries())
        if (SoakLedger::IsProgressKey(e.key)) p.progress.push_back(std::move(e));
    return p;
}

// The number printed right after `label` in the summary, or -1.
int Count(const std::string& text, const std::string& label) {
    // atoi stops at the first character that is not a digit, so in "children: 3, killed 1" the
    // label "children: " gives 3 and ", killed " gives 1. A missing label gives -1, which fails
    // every lower bound used below.
    const std::size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

}  // namespace

TEST(Soak, AChildsGesturesAndTheProgressTheyLeaveFollowFromItsSeed) {
    const Played first = PlayChild(11);
    const Played again = PlayChild(11);
    const Played other = PlayChild(12);
    ASSERT_EQ(first.result.failure, "");
    EXPECT_EQ(first.result.frames, 2400);
    EXPECT_EQ(again.result.digest, first.result.digest);
    EXPECT_EQ(again.result.popups, first.result.popups);
    EXPECT_EQ(again.result.mapSwitches, first.result.mapSwitches);
    EXPECT_EQ(again.result.counts.buttonTaps, first.result.counts.buttonTaps);
    // Has to stop the test on a mismatch, as the loop indexes both lists by the first one's size.
    ASSERT_EQ(again.progress.size(), first.progress.size());
    for (std::size_t i = 0; i < first.progress.size(); ++i) {
        EXPECT_EQ(again.progress[i].key, first.progress[i].key);
        EXPECT_EQ(again.progress[i].value, first.progress[i].value) << first.progress[i].key;
    }
    // Without a second seed, a digest that ignored the seed would pass the checks above.
    EXPECT_NE(other.result.digest, first.result.digest);
    // Keeps the equal tap counts from being a mere 0 == 0.
    EXPECT_GT(first.result.counts.buttonTaps, 0);
}

TEST(Soak, AShortSoakRestartsAndKillsItsChildrenAndEveryCheckHolds) {
    TempDirectory dir;
    SoakChildProcess soak;
    std::string problem;
    // Seed 5 draws a kill for the first child, so even a slow machine sees one.
    ASSERT_TRUE(soak.Start(FT_FIVETOWERS_EXE,
                           {"fivetowers", "--data-dir", dir.Path().string(), "soak", "--minutes", "0.35", "--seed", "5"},
                           "", dir / "soak.out", &problem))
        << problem;
    // Drops the lines and goes round until ReadLines reports the end; the checks below use the
    // output file, which is read only after Wait.
    while (soak.ReadLines(std::chrono::milliseconds(500), [](const std::string&) {})) {
    }
    const int status = soak.Wait();
    const std::string out = TempDirectory::Read(dir.File("soak.out"));
    ASSERT_EQ(SoakChildProcess::Verdict(status, false), "") << out;
    // The whole line is matched, with its indent and line end, so a check that is missing from the
    // summary fails just like one that is not ok.
    for (const char* check : {"children end cleanly", "pools bounded", "store opens sound", "no progress lost",
                              "progress never goes backwards"})
        EXPECT_NE(out.find(std::string("  ") + check + ": ok\n"), std::string::npos) << check << '\n' << out;
    // 0.35 minutes is 21 seconds, in which at least two children must have been started, so one
    // restart took place.
    EXPECT_GE(Count(out, "children: "), 2) << out;
    EXPECT_GE(Count(out, ", killed "), 1) << out;
    EXPECT_GT(Count(out, "frames: "), 0);
    EXPECT_GT(Count(out, "progress writes confirmed: "), 0);
    // Opens the file left on disk once the soak has ended, independently of the soak's own "store
    // opens sound" line.
    EXPECT_EQ(engine::SqlitePrefStore::CheckFile(dir / "prefs.db"), std::nullopt);
}

TEST(Soak, UsageErrorsAreOneLineAndStatusTwo) {
    TempDirectory dir;
    constexpr app::Command kCommands[] = {{"soak", "", app::SoakCommand}};
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--minutes"}, {"--minutes", "0"}, {"--minutes", "-1"}, {"--minutes", "2000"},
        {"--minutes", "ten"}, {"--minutes", "1", "--seed", "x"}, {"--minutes", "1", "--fast", "1"},
    };
    // Each list is copied because the command name is inserted into it. The trace is set before
    // that, while an empty list can still be recognised.
    for (auto args : cases) {
        SCOPED_TRACE(args.empty() ? "(none)" : args.back());
        args.insert(args.begin(), "soak");
        const CommandOutcome r = RunCommandLine(kCommands, dir.Path(), args);
        EXPECT_EQ(r.status, app::kExitUsage);
        EXPECT_EQ(r.err.rfind("fivetowers soak: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Soak, AChildWhoseStoreWillNotOpenPlaysNothingRatherThanConfirmWritesKeptOnlyInMemory) {
    TempDirectory dir;
    // Put in place before the child starts, under the file name the store uses in its data
    // directory.
    dir.Write("prefs.db", "not a preference store, only some bytes in the way\n");
    SoakChildPlan plan;
    plan.seed = 3;
    plan.tower = 1;
    plan.frames = 300;
    plan.dataDirectory = dir.Path();
    SoakChildProcess child;
    std::string problem;
    // The plan goes to the child as JSON text, not as command-line options; --child is the only
    // flag it gets.
    ASSERT_TRUE(child.Start(FT_FIVETOWERS_EXE, {"fivetowers", "soak", "--child"}, plan.ToJson().dump(),
                            dir / "child.log", &problem))
        << problem;
    SoakLedger ledger;
    // Lines that do not parse as JSON are skipped, and the rest go to the ledger, which counts the
    // writes the child confirms.
    while (child.ReadLines(std::chrono::milliseconds(500), [&](const std::string& line) {
        if (const auto j = engine::ParseJson(line, "soak child")) ledger.Take(*j);
    })) {
    }
    const std::string verdict = SoakChildProcess::Verdict(child.Wait(), false);
    EXPECT_NE(verdict.find("status 1"), std::string::npos) << verdict;
    // A failing status alone is not enough: the child must not have confirmed a single write
    // before it gave up.
    EXPECT_EQ(ledger.writes(), 0);
    EXPECT_NE(TempDirectory::Read(dir.File("child.log")).find("the store cannot be opened"), std::string::npos);
}
