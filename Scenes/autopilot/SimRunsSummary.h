#pragma once
// Several sim runs of one tower summed up per checkpoint: the share of runs that died on
// the way to it (at least once), the median time from play's start to reaching it, and
// totals. The sim's difficulty report, as JSON and as a table to read.
#include <ostream>
#include <string>
#include <vector>

#include "Scenes/autopilot/SimRun.h"
#include "engine/core/Json.h"

class SimRunsSummary {
public:
    // One line of the summary: checkpoint `number` (the goal: checkpoints + 1).
    struct Row {
        int number = 0;
        int reached = 0;     // runs that got there
        int diedOnTheWay = 0;  // runs that died at least once on the leg leading there
        int deaths = 0;      // deaths on that leg, all runs together
        double diedShare = 0.0;
        double medianTime = 0.0;  // over the runs that got there; 0 when none did
    };

    SimRunsSummary(int tower, std::string name, int checkpoints);

    void Add(const SimResult& run);

    // Rows for checkpoints 1 .. N, then the goal.
    std::vector<Row> Rows() const;
    int runs() const { return static_cast<int>(legDeaths_.size()); }
    int reachedGoal() const;
    int deaths() const;
    double deathsPerRun() const { return runs() ? static_cast<double>(deaths()) / runs() : 0.0; }

    engine::Json ToJson(std::uint64_t firstSeed, bool human) const;
    void PrintTable(std::ostream& out) const;

    // Deaths on each leg of one run: entry k on the way to checkpoint k + 1, the last on
    // the way to the goal. A run that stopped short leaves its last deaths on the leg it
    // stopped on.
    static std::vector<int> DeathsPerLeg(const SimResult& run, int checkpoints);

private:
    int tower_;
    std::string name_;
    int checkpoints_;
    std::vector<std::vector<int>> legDeaths_;
    // Per leg, the times (from play's start) of the runs that got to its end.
    std::vector<std::vector<double>> times_;
};
