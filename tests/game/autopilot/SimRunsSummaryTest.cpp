// Runs summed up per checkpoint: deaths land on the leg they happened on, shares count
// runs (not deaths), medians are of the runs that got there.
#include <gtest/gtest.h>

#include <sstream>

#include "Scenes/autopilot/SimRunsSummary.h"

namespace {

// A run from play's start at `start`: the checkpoints reached as (time, deaths so far).
SimResult RunOf(double start, std::vector<std::pair<double, int>> reached, int deaths, double goalAt) {
    SimResult r;
    r.playStart = start;
    for (std::size_t i = 0; i < reached.size(); ++i)
        r.checkpoints.push_back({static_cast<int>(i) + 1, reached[i].first, reached[i].second});
    r.deaths = deaths;
    r.reachedGoal = goalAt > 0.0;
    r.gameTime = r.reachedGoal ? goalAt : reached.empty() ? start : reached.back().first;
    r.end = r.reachedGoal ? SimResult::End::Goal : SimResult::End::Stuck;
    return r;
}

}  // namespace

TEST(SimRunsSummary, DeathsLandOnTheLegTheyHappenedOnAndAShortRunKeepsItsLastOnes) {
    // Two deaths before checkpoint 1, one before 3, one on the way to the goal.
    EXPECT_EQ(SimRunsSummary::DeathsPerLeg(RunOf(0, {{5, 2}, {9, 2}, {14, 3}}, 4, 20), 3),
              (std::vector<int>{2, 0, 1, 1}));
    // Stuck after checkpoint 1 with a death since: it happened on the way to checkpoint 2.
    EXPECT_EQ(SimRunsSummary::DeathsPerLeg(RunOf(0, {{5, 0}}, 1, 0), 3), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(SimRunsSummary::DeathsPerLeg(RunOf(0, {}, 3, 0), 3), (std::vector<int>{3, 0, 0, 0}));
}

TEST(SimRunsSummary, SharesCountRunsThatDiedAndMediansTheRunsThatGotThere) {
    SimRunsSummary s(2, "Marble Tower", 2);
    s.Add(RunOf(2, {{12, 3}, {22, 3}}, 3, 32));  // three deaths before 1: one run
    s.Add(RunOf(4, {{10, 0}, {20, 1}}, 1, 30));  // one before 2
    s.Add(RunOf(2, {{8, 0}}, 2, 0));             // stuck on the way to 2 after two deaths
    s.Add(RunOf(2, {{6, 0}, {14, 0}}, 0, 22));
    const std::vector<SimRunsSummary::Row> rows = s.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].reached, 4);
    EXPECT_EQ(rows[0].diedOnTheWay, 1);
    EXPECT_EQ(rows[0].deaths, 3);
    EXPECT_DOUBLE_EQ(rows[0].diedShare, 0.25);
    EXPECT_DOUBLE_EQ(rows[0].medianTime, 6.0);  // of 10, 6, 6, 4
    EXPECT_EQ(rows[1].reached, 3);
    EXPECT_EQ(rows[1].diedOnTheWay, 2);
    EXPECT_DOUBLE_EQ(rows[1].diedShare, 0.5);
    EXPECT_DOUBLE_EQ(rows[1].medianTime, 16.0);  // of 20, 16, 12
    EXPECT_EQ(rows[2].number, 3);
    EXPECT_EQ(rows[2].reached, 3);
    EXPECT_DOUBLE_EQ(rows[2].medianTime, 26.0);  // of 30, 26, 20
    EXPECT_EQ(s.reachedGoal(), 3);
    EXPECT_EQ(s.deaths(), 6);

    const engine::Json j = s.ToJson(7, true);
    EXPECT_EQ(j["runs"], 4);
    EXPECT_EQ(j["firstSeed"], 7);
    EXPECT_EQ(j["checkpoints"].size(), 2u);
    EXPECT_EQ(j["checkpoints"][1]["checkpoint"], 2);
    EXPECT_DOUBLE_EQ(j["checkpoints"][1]["diedShare"].get<double>(), 0.5);
    EXPECT_EQ(j["goal"]["reached"], 3);
    EXPECT_DOUBLE_EQ(j["totals"]["deathsPerRun"].get<double>(), 1.5);

    std::ostringstream table;
    s.PrintTable(table);
    EXPECT_NE(table.str().find("         2         3      50%       3       16.0 s\n"), std::string::npos) << table.str();
    EXPECT_NE(table.str().find("reached the goal: 3 of 4; deaths 6 (1.50 a run)\n"), std::string::npos);
}

TEST(SimRunsSummary, NoRunsGiveAnEmptySummaryNotADivisionByZero) {
    SimRunsSummary s(1, "Gust Tower", 3);
    for (const SimRunsSummary::Row& r : s.Rows()) {
        EXPECT_EQ(r.diedShare, 0.0);
        EXPECT_EQ(r.medianTime, 0.0);
    }
    EXPECT_EQ(s.ToJson(1, false)["totals"]["deathsPerRun"], 0.0);
}
