/*
 * Sums up several runs by leg, a leg being the stretch that ends at a checkpoint or, for the last
 * one, at the goal. Add files each run under two heads, its deaths per leg and its arrival times
 * per leg, both laid out with one entry more than there are checkpoints. Rows joins the two into
 * one line per leg, and the JSON and the table are both written from those lines.
 */
#include "Scenes/autopilot/SimRunsSummary.h"

#include <algorithm>

#include <fmt/format.h>

namespace {

// Takes a copy because it sorts. Of 5, 1, 3 it gives 3; of 4, 1, 3, 2 the mean of the middle two,
// 2.5.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
}

std::string Percent(double share) { return fmt::format("{:.0f}%", share * 100.0); }

}  // namespace

// The extra slot in times_ is the goal's, so times_.back() is valid even with no checkpoints.
// checkpoints_ must stay declared before times_, whose size is taken from it.
SimRunsSummary::SimRunsSummary(int tower, std::string name, int checkpoints)
    : tower_(tower), name_(std::move(name)), checkpoints_(std::max(0, checkpoints)),
      times_(static_cast<std::size_t>(checkpoints_) + 1) {}

// Death counts in a run are running totals, so each leg gets the difference from the one before.
// With 3 checkpoints, number 1 reached at 2 deaths, number 2 also at 2, and 5 deaths in the end,
// the legs are 2, 0, 3, 0.
std::vector<int> SimRunsSummary::DeathsPerLeg(const SimResult& run, int checkpoints) {
    std::vector<int> legs(static_cast<std::size_t>(std::max(0, checkpoints)) + 1, 0);
    const int last = static_cast<int>(legs.size()) - 1;
    int counted = 0;
    int leg = 0;
    for (const SimCheckpoint& c : run.checkpoints) {
        leg = std::clamp(c.number - 1, 0, last);
        legs[static_cast<std::size_t>(leg)] += c.deaths - counted;
        counted = c.deaths;
        leg = std::min(leg + 1, last);
    }
    // Deaths after the last checkpoint reached go to the leg that follows it.
    legs[static_cast<std::size_t>(leg)] += run.deaths - counted;
    return legs;
}

// Only numbers from 1 to checkpoints_ get a time, and a run that missed a checkpoint adds none for
// it, so the medians cover arrivals only.
void SimRunsSummary::Add(const SimResult& run) {
    legDeaths_.push_back(DeathsPerLeg(run, checkpoints_));
    for (const SimCheckpoint& c : run.checkpoints)
        if (c.number >= 1 && c.number <= checkpoints_)
            times_[static_cast<std::size_t>(c.number - 1)].push_back(c.time - run.playStart);
    if (run.reachedGoal) times_.back().push_back(run.gameTime - run.playStart);
}

std::vector<SimRunsSummary::Row> SimRunsSummary::Rows() const {
    std::vector<Row> rows;
    for (std::size_t k = 0; k < times_.size(); ++k) {
        Row row;
        row.number = static_cast<int>(k) + 1;
        row.reached = static_cast<int>(times_[k].size());
        for (const std::vector<int>& run : legDeaths_) {
            row.deaths += run[k];
            // A run that died three times on this leg adds 3 to `deaths` but 1 here; 3 such runs
            // out of 4 make a share of 0.75.
            row.diedOnTheWay += run[k] > 0 ? 1 : 0;
        }
        row.diedShare = runs() ? static_cast<double>(row.diedOnTheWay) / runs() : 0.0;
        row.medianTime = Median(times_[k]);
        rows.push_back(row);
    }
    return rows;
}

int SimRunsSummary::reachedGoal() const { return static_cast<int>(times_.back().size()); }

int SimRunsSummary::deaths() const {
    int total = 0;
    for (const std::vector<int>& run : legDeaths_)
        for (int d : run) total += d;
    return total;
}

engine::Json SimRunsSummary::ToJson(std::uint64_t firstSeed, bool human) const {
    engine::Json checkpoints = engine::Json::array();
    engine::Json goal;
    for (const Row& r : Rows()) {
        engine::Json row = {{"reached", r.reached},   {"diedOnTheWay", r.diedOnTheWay}, {"diedShare", r.diedShare},
                            {"deaths", r.deaths},     {"medianTime", r.medianTime}};
        // The goal's row carries no "checkpoint" key and goes out under its own name.
        if (r.number > checkpoints_) {
            goal = row;
        } else {
            row["checkpoint"] = r.number;
            checkpoints.push_back(row);
        }
    }
    return {{"tower", tower_},
            {"name", name_},
            {"human", human},
            {"runs", runs()},
            {"firstSeed", firstSeed},
            {"checkpoints", checkpoints},
            {"goal", goal},
            {"totals",
             {{"reachedGoal", reachedGoal()},
              {"deaths", deaths()},
              {"deathsPerRun", deathsPerRun()},
              {"medianTime", Rows().back().medianTime}}}};
}

void SimRunsSummary::PrintTable(std::ostream& out) const {
    out << fmt::format("tower {} ({}), {} runs\n", tower_, name_, runs())
        << fmt::format("{:>10}  {:>8}  {:>7}  {:>6}  {:>11}\n", "checkpoint", "reached", "died in", "deaths",
                       "median time");
    for (const Row& r : Rows()) {
        const std::string name = r.number > checkpoints_ ? "goal" : std::to_string(r.number);
        // The median is 0 when nobody arrived, so a dash is shown in place of a time.
        const std::string time = r.reached ? fmt::format("{:.1f} s", r.medianTime) : "-";
        out << fmt::format("{:>10}  {:>8}  {:>7}  {:>6}  {:>11}\n", name, r.reached, Percent(r.diedShare), r.deaths,
                           time);
    }
    out << fmt::format("reached the goal: {} of {}; deaths {} ({:.2f} a run)\n", reachedGoal(), runs(), deaths(),
                       deathsPerRun());
}
