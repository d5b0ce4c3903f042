/*
 * Turns the command line into options for the autopilot simulation, runs it and reports the
 * outcome as text and, on request, as JSON. Without --runs there is one run on the saved
 * preference store, printing checkpoints as they are reached and a full summary after. With
 * --runs, RunMany repeats the simulation on consecutive seeds, each with an empty store in memory,
 * and gathers the results in one summary. In both modes the preference store is global state that
 * must be set before a run and cleared before the store object goes away.
 */
#include "app/SimCommand.h"

#include <charconv>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Scenes/autopilot/SimRun.h"
#include "Scenes/autopilot/SimRunsSummary.h"
#include "Scenes/game/GameContent.h"
#include "Scenes/game/StateHash.h"
#include "engine/core/Json.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/Prefs.h"

namespace app {
namespace {

constexpr std::string_view kWhere = "fivetowers sim";
constexpr std::string_view kHelp =
    "Usage: fivetowers [--data-dir DIR] sim --tower N [--seed S] [--seconds T]\n"
    "                  [--timeline FILE] [--record FILE] [--report FILE] [--from-checkpoint K]\n"
    "                  [--offers accept|decline] [--arena] [--human] [--runs K]\n"
    "\n"
    "Runs the game headless on the fixed frame clock, boot scene then game scene, with\n"
    "tower N (1 to 5) made the current map in the saved preferences of the data directory.\n"
    "Without --timeline the autopilot climbs the tower from the saved checkpoint; with it,\n"
    "the recorded input is replayed instead.\n"
    "\n"
    "  --seed S             the engine's random seed (default 1)\n"
    "  --seconds T          stop after T seconds of game time\n"
    "  --timeline FILE      replay an input timeline (as --record writes it)\n"
    "  --record FILE        write the run's input as a timeline\n"
    "  --report FILE        write the summary as JSON\n"
    "  --from-checkpoint K  save checkpoint K of the tower first (0: its start)\n"
    "  --offers accept|decline  how the autopilot answers the popups' offers (default decline)\n"
    "  --arena              the autopilot visits the tower's mini-game arena on the way\n"
    "  --human              the autopilot plays like a person: late reactions to platforms,\n"
    "                       jumps now and then taken late, aim a few degrees off, all drawn\n"
    "                       from the seed; the report counts deaths on the way to each checkpoint\n"
    "  --runs K             K runs on seeds S to S+K-1, each from a fresh in-memory progress\n"
    "                       (the data directory's saved progress is neither read nor changed);\n"
    "                       prints a line per run and a table per checkpoint: the share of runs\n"
    "                       that died on the way to it, the median time to reach it, and totals;\n"
    "                       --report writes that summary\n"
    "\n"
    "Prints one line per checkpoint reached, then a summary with the state hash.\n"
    "Exit status: 0 the goal was reached (or the asked seconds ran out), 1 the autopilot\n"
    "got stuck or the goal was not reached, 2 usage error.\n";

// Upper bounds that keep a typo from asking for a run of days.
constexpr double kMaxSeconds = 36000.0;
constexpr int kMaxCheckpoint = 1000;
constexpr int kMaxRuns = 1000;

// What the command line asks beyond one run's options.
struct SimAsk {
    std::string report;
    int runs = 0;  // 0: one run on the data directory's progress
};

// Succeeds when the whole text is one number: 12x stops at the x and is refused, as are an empty
// text and a leading space or plus sign. An unsigned target also refuses a minus sign. After a
// failure the target may already hold the part that did parse, so callers must give up rather than
// go on with it.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Fills `o` from the arguments; an empty result means they were fine.
std::string ParseArgs(Args args, SimOptions& o, SimAsk& ask) {
    bool haveTower = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        if (name == "--arena") {
            o.arena = true;
            continue;
        }
        if (name == "--human") {
            o.human = true;
            continue;
        }
        // The two flags without a value are dealt with above, so whatever comes here is taken to
        // have one. An unknown word in last place is therefore reported as needing a value, not as
        // unexpected.
        if (i + 1 == args.size()) return std::string(name) + " needs a value";
        const std::string_view v = args[++i];
        if (name == "--tower") {
            // Just the lower bound is tested here, since the number of towers is not known until
            // the game content has been loaded.
            if (!ParseNumber(v, o.tower) || o.tower < 1) return "--tower takes a tower number from 1";
            haveTower = true;
        } else if (name == "--seed") {
            if (!ParseNumber(v, o.seed)) return "--seed takes a whole number from 0";
        } else if (name == "--seconds") {
            // The negated comparison also refuses nan, for which every ordinary comparison is
            // false.
            if (!ParseNumber(v, o.seconds) || !(o.seconds > 0.0) || o.seconds > kMaxSeconds)
                return "--seconds takes a number of seconds above 0, at most 36000";
        } else if (name == "--from-checkpoint") {
            if (!ParseNumber(v, o.fromCheckpoint) || o.fromCheckpoint < 0 || o.fromCheckpoint > kMaxCheckpoint)
                return "--from-checkpoint takes a checkpoint number from 0";
        } else if (name == "--timeline") {
            o.timelineFile = std::string(v);
        } else if (name == "--record") {
            o.recordFile = std::string(v);
        } else if (name == "--offers") {
            if (v != "accept" && v != "decline") return "--offers takes accept or decline";
            o.acceptOffers = v == "accept";
        } else if (name == "--runs") {
            // Zero is refused because SimAsk uses it to mean that --runs was not given.
            if (!ParseNumber(v, ask.runs) || ask.runs < 1 || ask.runs > kMaxRuns)
                return "--runs takes a number of runs from 1 to 1000";
        } else if (name == "--report") {
            ask.report = std::string(v);
        } else {
            return "unexpected argument " + std::string(name);
        }
    }
    return haveTower ? std::string() : "--tower is required";
}

std::string_view EndText(SimResult::End end) {
    switch (end) {
        case SimResult::End::Goal: return "goal";
        case SimResult::End::Seconds: return "seconds";
        case SimResult::End::Stuck: return "stuck";
        case SimResult::End::NoGoal: return "no goal";
        case SimResult::End::NoHandOver: return "no play";
        case SimResult::End::BadArgument: return "bad argument";
    }
    // Reached for a value outside the enumeration alone. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a new ending is added.
    return "";
}

std::string CheckpointLine(const SimCheckpoint& c) {
    return fmt::format("checkpoint {} at {:.2f} s, deaths {}", c.number, c.time, c.deaths);
}

// The text summary and the JSON report both walk this list, so a kind added here shows up in both,
// and the text lines keep this order.
constexpr SimBoosterKind kBoosterKinds[] = {SimBoosterKind::Shield, SimBoosterKind::Jetpack,
                                             SimBoosterKind::LowGravity, SimBoosterKind::DoubleJump};

void PrintObjects(const SimObjectCounts& c, std::ostream& out) {
    out << "boosters:";
    for (SimBoosterKind k : kBoosterKinds) {
        const SimBoosterCounts& b = c.Of(k);
        out << fmt::format(" {} granted {} used {} expired {};", SimObjectCounts::NameOf(k), b.granted, b.used,
                           b.expired);
    }
    out << '\n'
        << fmt::format("arena: entered {}, won {}, lost {}, bots killed {}, left {}\n", c.arenaEntered, c.arenaWon,
                       c.arenaLost, c.arenaBotsKilled, c.arenaLeft);
}

// The JSON counterpart of PrintObjects, with the same counts: boosters keyed by their name, the
// arena as one flat object. A count added to one of the two needs adding to the other to keep the
// reports equal.
engine::Json ObjectsOf(const SimObjectCounts& c) {
    engine::Json boosters = engine::Json::object();
    for (SimBoosterKind k : kBoosterKinds) {
        const SimBoosterCounts& b = c.Of(k);
        boosters[std::string(SimObjectCounts::NameOf(k))] = {
            {"granted", b.granted}, {"used", b.used}, {"expired", b.expired}};
    }
    return {{"boosters", boosters},
            {"arena",
             {{"entered", c.arenaEntered}, {"won", c.arenaWon}, {"lost", c.arenaLost},
              {"botsKilled", c.arenaBotsKilled}, {"left", c.arenaLeft}}}};
}

void PrintSummary(const SimResult& r, std::ostream& out) {
    out << "goal reached: " << (r.reachedGoal ? "yes" : "no") << '\n'
        << "ended: " << EndText(r.end) << (r.detail.empty() ? "" : " (" + r.detail + ")") << '\n'
        << fmt::format("game time: {:.2f} s\n", r.gameTime) << "deaths: " << r.deaths << '\n'
        << "saved checkpoint: " << r.savedCheckpoint << '\n'
        << "analytics lines: " << r.analyticsLines << '\n'
        << "state hash: " << StateHash::Hex(r.stateHash) << '\n'
        << "popups shown: " << (r.popups.empty() ? "none" : fmt::format("{}", fmt::join(r.popups, ", "))) << '\n';
    const SimEnemyCounts& e = r.enemies;
    out << fmt::format("racers: placed {}, slapped {}, recycled {}, finished {}\n", e.racersPlaced,
                       e.racersSlapped, e.racersRecycled, e.racersFinished)
        << fmt::format("police: {}, chases {}\n", e.police, e.policeChases);
    PrintObjects(r.objects, out);
}

engine::Json EnemiesOf(const SimEnemyCounts& e) {
    return {{"racersPlaced", e.racersPlaced},   {"racersSlapped", e.racersSlapped},
            {"racersRecycled", e.racersRecycled}, {"racersFinished", e.racersFinished},
            {"police", e.police},                 {"policeChases", e.policeChases}};
}

// Tower numbers on the command line start at 1 while the content is indexed from 0, so --tower 3
// looks up index 2. Absent content or an unknown tower gives 0 instead of a null access.
int TowerCheckpoints(const SimOptions& o) {
    const TowerData* t = o.scenes.content ? o.scenes.content->Tower(o.tower - 1) : nullptr;
    return t ? static_cast<int>(t->checkpoints.size()) : 0;
}

engine::Json ReportOf(const SimOptions& o, const SimResult& r) {
    // Made an array from the start, so that a run which reached no checkpoint still reports an
    // empty list.
    engine::Json checkpoints = engine::Json::array();
    for (const SimCheckpoint& c : r.checkpoints)
        checkpoints.push_back({{"number", c.number}, {"time", c.time}, {"deaths", c.deaths}});
    return {{"tower", o.tower},
            {"seed", o.seed},
            {"reachedGoal", r.reachedGoal},
            {"ended", EndText(r.end)},
            {"gameTime", r.gameTime},
            {"deaths", r.deaths},
            {"savedCheckpoint", r.savedCheckpoint},
            {"analyticsLines", r.analyticsLines},
            {"stateHash", StateHash::Hex(r.stateHash)},
            {"checkpoints", checkpoints},
            {"deathsPerLeg", SimRunsSummary::DeathsPerLeg(r, TowerCheckpoints(o))},
            {"popups", r.popups},
            {"enemies", EnemiesOf(r.enemies)},
            {"objects", ObjectsOf(r.objects)}};
}

// Running out of the asked seconds counts as success just like the goal. ExitOf and RunMany both
// rely on this one rule, so a single run and a series agree on the exit status.
bool Finished(const SimResult& r) { return r.end == SimResult::End::Goal || r.end == SimResult::End::Seconds; }

int ExitOf(const SimResult& r) { return Finished(r) ? kExitOk : kExitFailure; }

// K runs on consecutive seeds, each on a store of its own, summed up per checkpoint.
int RunMany(SimOptions o, const SimAsk& ask, std::ostream& out, std::ostream& err) {
    const TowerData* tower = o.scenes.content->Tower(o.tower - 1);
    // An unknown tower is caught before the first run, since the summary needs its name and
    // checkpoint count.
    if (!tower) return UsageError(err, kWhere, fmt::format("no tower {}", o.tower));
    SimRunsSummary summary(o.tower, tower->name, static_cast<int>(tower->checkpoints.size()));
    // Kept apart because the loop overwrites the seed in its own copy of the options. With --seed
    // 5 --runs 3 the runs use 5, 6 and 7, and the report is still given 5 as the first seed.
    const std::uint64_t first = o.seed;
    bool allFinished = true;
    for (int k = 0; k < ask.runs; ++k) {
        o.seed = first + static_cast<std::uint64_t>(k);
        // Declared inside the loop so that no progress carries over from one run to the next. It
        // is destroyed at the end of each pass, so the global pointer has to be cleared before
        // then, including on the early return below.
        engine::MemoryPrefStore store;
        engine::Prefs::SetStore(&store);
        const SimResult r = SimRun(o).Run();
        engine::Prefs::SetStore(nullptr);
        // A refused option would be refused on each seed alike, so the series ends here, without a
        // table or a report.
        if (r.end == SimResult::End::BadArgument) return UsageError(err, kWhere, r.detail);
        // One run that got stuck is enough to make the whole command exit with failure, but the
        // remaining runs are still played and counted.
        allFinished = allFinished && Finished(r);
        out << fmt::format("run {} (seed {}): {} at {:.2f} s, deaths {}{}\n", k + 1, o.seed, EndText(r.end),
                           r.gameTime, r.deaths, r.detail.empty() ? "" : " (" + r.detail + ")");
        summary.Add(r);
    }
    summary.PrintTable(out);
    // Written after the table has been printed, so the results remain on the output when the file
    // cannot be written. That failure decides the exit status even if all runs finished.
    if (!ask.report.empty() && !engine::WriteJsonFile(ask.report, summary.ToJson(first, o.human))) {
        err << kWhere << ": cannot write the report " << ask.report << '\n';
        return kExitFailure;
    }
    return allFinished ? kExitOk : kExitFailure;
}

}  // namespace

int SimCommand(Args args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    SimOptions o;
    SimAsk ask;
    if (std::string problem = ParseArgs(args, o, ask); !problem.empty())
        return UsageError(err, kWhere, problem);
    o.scenes.dataDirectory = engine::DataDirectory();
    o.scenes.adsFile = GlobalOptions::Get().adsFile;
    // The data directory and service options are filled in before the branch below, so single runs
    // and series share them.
    o.scenes.remoteConfig = GlobalOptions::Get().remoteConfig;
    // Read once: every run of the command plays the same towers.
    o.scenes.content = GameContent::Load(o.scenes.gameFile);
    // Leaves before the saved store is opened, which is how a series keeps clear of the player's
    // progress.
    if (ask.runs > 0) return RunMany(o, ask, out, err);

    auto store = engine::OpenPrefStore(engine::DefaultPrefStorePath());
    engine::Prefs::SetStore(store.get());
    // The callback prints each checkpoint as the run reports it, so a long climb shows its
    // progress before the summary is due.
    SimResult r = SimRun(o).Run([&](const SimCheckpoint& c) { out << CheckpointLine(c) << '\n'; });
    // Cleared while the store object is still alive, and ahead of each return that follows.
    engine::Prefs::SetStore(nullptr);
    // Tested before the summary, because a run that was refused has nothing to report and counts
    // as a usage error rather than a failed climb.
    if (r.end == SimResult::End::BadArgument) return UsageError(err, kWhere, r.detail);

    PrintSummary(r, out);
    if (!ask.report.empty() && !engine::WriteJsonFile(ask.report, ReportOf(o, r))) {
        err << kWhere << ": cannot write the report " << ask.report << '\n';
        return kExitFailure;
    }
    return ExitOf(r);
}

}  // namespace app
