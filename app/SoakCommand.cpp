/*
 * Plays the game with random input in a chain of child processes and checks after each one that
 * the saved progress survived. The same command serves both sides: the parent draws a plan, starts
 * its own executable with a hidden flag and writes the plan to the child's standard input, while
 * the child plays it and reports over a pipe. The parent passes those reports to a ledger, kills
 * the child when it announces its kill frame, then compares the store on disk with the ledger. The
 * loop ends at the deadline or after the first child with a failed check.
 */
#include "app/SoakCommand.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <fmt/format.h>
#include <iostream>

#include "Scenes/game/GameContent.h"
#include "Scenes/game/StateHash.h"
#include "Scenes/soak/SoakChildProcess.h"
#include "Scenes/soak/SoakChildRun.h"
#include "Scenes/soak/SoakLedger.h"
#include "Scenes/soak/SoakRandom.h"
#include "Scenes/soak/SoakReportingStore.h"
#include "engine/core/Json.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kWhere = "fivetowers soak";
constexpr std::string_view kHelp =
    "Usage: fivetowers [--data-dir DIR] soak --minutes M [--seed S]\n"
    "\n"
    "Plays the game headless with random input drawn from the seed (touches and drags,\n"
    "the pad, jump and slide, buttons, popups answered yes and no, the map list, restarts,\n"
    "the shop, stretches of autopilot) across every tower, for M minutes of wall time\n"
    "(fractions allowed). The play runs in child processes on the data directory, each\n"
    "ending normally or killed at a drawn frame. After each child the preference store\n"
    "must open sound and keep all progress the child reported saved (unlocked maps, saved\n"
    "map and checkpoints, owned skins); in each child the pools must stay bounded.\n"
    "\n"
    "  --minutes M   wall time to play, above 0, at most 1440\n"
    "  --seed S      the seed of every draw (default 1)\n"
    "\n"
    "Prints a summary: children, kills, frames, game seconds, popups, map switches, and\n"
    "each check's result. Exit status: 0 every check held, 1 a check failed (named),\n"
    "2 usage error.\n";

// The fixed command line of a child; its plan comes on standard input.
constexpr const char* kSelf = "/proc/self/exe";
// Set by RunOneChild when it starts the executable again; the help text does not list it.
constexpr std::string_view kChildFlag = "--child";
constexpr std::string_view kStopLine = "stop";
constexpr const char* kChildLog = "soak-child.log";

constexpr double kMaxMinutes = 1440.0;
// A child plays between these many frames (10 s to 2 min of game time), or one in
// eight a long stretch (10 to 30 min) so that slow growth shows within one process...
constexpr int kChildFrames[] = {600, 7200};
constexpr double kLongChildChance = 0.125;
// At 60 frames per second, 36000 frames are 10 minutes and 108000 are 30.
constexpr int kLongChildFrames[] = {36000, 108000};
// ...and half of them are killed, after a frame drawn between these bounds.
constexpr double kKillChance = 0.5;
constexpr int kKillFrameFirst = 120;
// Together with the first kill frame this leaves a valid range even for the shortest child: with
// 600 frames the kill is drawn between 120 and 540.
constexpr int kKillFrameMargin = 60;  // before the child's last frame
// A child silent this long is taken for hung.
constexpr auto kSilence = std::chrono::seconds(120);
// Handed to each ReadLines call in RunOneChild, which looks at the deadline and at the child's
// silence between those calls.
constexpr auto kReadSlice = std::chrono::milliseconds(200);

constexpr std::string_view kCheckExit = "children end cleanly";
constexpr std::string_view kCheckPools = "pools bounded";
constexpr std::string_view kCheckStore = "store opens sound";
constexpr std::string_view kCheckLost = "no progress lost";
constexpr std::string_view kCheckBackwards = "progress never goes backwards";
// The summary prints its results from this list, in this order. A check that can fail but is
// absent here would end the soak without a line of its own in the summary.
constexpr std::string_view kChecks[] = {kCheckExit, kCheckPools, kCheckStore, kCheckLost, kCheckBackwards};

struct Options {
    double minutes = 0.0;
    std::uint64_t seed = 1;
    bool child = false;
};

// The whole text must be a number, so 5m is refused rather than read as 5.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::string ParseArgs(Args args, Options& o) {
    bool haveMinutes = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        if (name == kChildFlag) {
            o.child = true;
            continue;
        }
        if (i + 1 == args.size()) return std::string(name) + " needs a value";
        const std::string_view v = args[++i];
        if (name == "--minutes") {
            // Written as a negation so that nan is refused too. Fractions pass: 0.5 is half a
            // minute.
            if (!ParseNumber(v, o.minutes) || !(o.minutes > 0.0) || o.minutes > kMaxMinutes)
                return "--minutes takes a number of minutes above 0, at most 1440";
            haveMinutes = true;
        } else if (name == "--seed") {
            if (!ParseNumber(v, o.seed)) return "--seed takes a whole number from 0";
        } else {
            return "unexpected argument " + std::string(name);
        }
    }
    // A child gets its length from the plan, so the minutes are demanded of the parent alone.
    return haveMinutes || o.child ? std::string() : "--minutes is required";
}

// --- the child ----------------------------------------------------------------------------

// The parent's "stop" on standard input, looked at without waiting.
bool StopAsked() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // The zero timeout makes poll return at once. If the parent has closed its end, read returns 0
    // and the answer is no, so a vanished parent does not count as a request to stop.
    if (::poll(&p, 1, 0) <= 0) return false;
    char c[64];
    const ssize_t n = ::read(STDIN_FILENO, c, sizeof c);
    // Searched for rather than compared, so a line break or other text around the word does no
    // harm.
    return n > 0 && std::string_view(c, static_cast<std::size_t>(n)).find(kStopLine) != std::string_view::npos;
}

int RunChild(std::ostream& err) {
    // A parent that has gone must not kill the child in the middle of a write.
    ::signal(SIGPIPE, SIG_IGN);
    std::string line;
    // Read one byte at a time so that nothing after the line break is consumed. A stop sent early
    // then stays in the pipe for StopAsked to find.
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') line += c;
    const std::optional<engine::Json> json = engine::ParseJson(line, "soak plan");
    const std::optional<SoakChildPlan> plan = json ? SoakChildPlan::FromJson(*json) : std::nullopt;
    if (!plan) {
        err << kWhere << ": no plan on standard input\n";
        return kExitUsage;
    }
    // Comes before the store path is asked for, so that the child opens the store in the directory
    // the plan names.
    engine::SetDataDirectoryOverride(plan->dataDirectory);
    // Not the game's in-memory stand-in for a store that will not open: every write on it
    // would be confirmed to the parent as saved and then be gone.
    std::string problem;
    auto store = engine::SqlitePrefStore::Open(engine::DefaultPrefStorePath(), &problem);
    if (!store) {
        err << kWhere << ": the store cannot be opened: " << problem << '\n';
        return kExitFailure;
    }
    // The reporting store holds on to both the real store and the channel. Being declared last it
    // is destroyed first, so keep this order.
    SoakChannel channel(SoakChildProcess::kReportFd);
    SoakReportingStore reporting(*store, channel);
    engine::Prefs::SetStore(&reporting);
    SoakChildResult r = SoakChildRun(*plan, channel).Run(StopAsked);
    engine::Prefs::SetStore(nullptr);
    // Sent once the run is over and the store is detached, with the full result. The parent lets
    // it replace the last beat it heard.
    channel.Send({{"end", r.ToJson()}});
    if (!r.failure.empty()) err << kWhere << ": " << r.failure << '\n';
    return r.failure.empty() ? kExitOk : kExitFailure;
}

// --- the parent ---------------------------------------------------------------------------

struct Totals {
    int children = 0, kills = 0, frames = 0, popups = 0, accepted = 0, declined = 0, mapSwitches = 0;
    double gameSeconds = 0.0;
    int gestures[SoakInput::kKinds] = {};
    // The position in this array is what ties a peak to its pool: PrintSummary takes the name and
    // the bound from the same index.
    std::array<std::size_t, 5> poolPeaks{};
    // The plans drawn and the gestures of every child that ran its plan through (one
    // stopped by the clock played a length the clock chose).
    StateHash digest;
    // The first failure of each check, by check.
    std::map<std::string_view, std::string> failures;

    // emplace leaves an existing key alone, which is what keeps the first failure when a check
    // fails again.
    void Fail(std::string_view check, std::string detail) { failures.emplace(check, std::move(detail)); }
    void Add(const SoakChildResult& r, bool killed);
};

// Counts are summed over the children, but pool peaks keep the largest value, since each child is
// a separate process with pools of its own.
void Totals::Add(const SoakChildResult& r, bool killed) {
    ++children;
    kills += killed ? 1 : 0;
    frames += r.frames;
    gameSeconds += r.gameSeconds;
    popups += r.popups;
    accepted += r.counts.popupsAccepted;
    declined += r.counts.popupsDeclined;
    mapSwitches += r.mapSwitches;
    for (int k = 0; k < SoakInput::kKinds; ++k) gestures[k] += r.counts.gestures[k];
    for (std::size_t i = 0; i < poolPeaks.size(); ++i) poolPeaks[i] = std::max(poolPeaks[i], r.poolPeaks[i]);
}

struct ChildOutcome {
    SoakChildResult result;
    bool killed = false;
    bool stopped = false;  // told to stop when the soak's time ran out
    std::string problem;  // why the child failed, or empty
};

// The order of the draws is part of what a seed means: adding, removing or moving one changes the
// plans that follow. Towers are taken in turn, not drawn, so with 5 towers index 7 gives tower 3.
SoakChildPlan DrawPlan(SoakRandom& random, int index, int towers, const std::filesystem::path& dir) {
    SoakChildPlan p;
    p.seed = random.Next();
    p.tower = index % towers + 1;
    const bool isLong = random.Chance(kLongChildChance);
    p.frames = isLong ? random.Between(kLongChildFrames[0], kLongChildFrames[1]) : random.Between(kChildFrames[0], kChildFrames[1]);
    // A plan without a kill carries -1. The upper bound depends on the length drawn just above, so
    // the two lines cannot change places.
    p.killFrame = random.Chance(kKillChance) ? random.Between(kKillFrameFirst, p.frames - kKillFrameMargin) : -1;
    p.dataDirectory = dir;
    return p;
}

// Runs one child to its end, feeding its write reports to the ledger.
ChildOutcome RunOneChild(const SoakChildPlan& plan, SoakLedger& ledger, Clock::time_point deadline) {
    ChildOutcome o;
    SoakChildProcess child;
    if (!child.Start(kSelf, {kSelf, "soak", std::string(kChildFlag)}, plan.ToJson().dump(),
                     plan.dataDirectory / kChildLog, &o.problem))
        return o;
    bool killSent = false, stopSent = false, hung = false;
    // Moved forward by each line from the child, whatever it says, so the silence limit measures
    // the gap between lines and not the length of the run.
    Clock::time_point heard = Clock::now();
    auto onLine = [&](const std::string& line) {
        heard = Clock::now();
        const std::optional<engine::Json> j = engine::ParseJson(line, "soak child");
        // The ledger sees each line first, even after the kill was sent. A write the child
        // confirmed before the signal landed must still be found in the store.
        if (!j || ledger.Take(*j)) return;
        // The counts at the kill frame itself stand: what the child did past it, before the
        // signal landed, depends on timing.
        if (killSent) return;
        if (j->contains("kill")) {
            child.Kill();
            killSent = true;
            return;
        }
        for (const char* key : {"beat", "end"})
            if (j->contains(key)) o.result = SoakChildResult::FromJson((*j)[key]);
    };
    while (child.ReadLines(kReadSlice, onLine)) {
        // The flag takes the result of Tell, so a failed send is tried again on the next pass. The
        // loop keeps reading until the child's output ends, which lets its last reports arrive.
        if (!stopSent && Clock::now() >= deadline) stopSent = child.Tell(std::string(kStopLine));
        if (!hung && Clock::now() - heard > kSilence) {
            hung = true;
            child.Kill();
        }
    }
    const int status = child.Wait();
    // A sent kill is not enough: the child may have exited by itself before the signal reached it,
    // and then it does not count as killed.
    o.killed = killSent && WIFSIGNALED(status);
    o.stopped = stopSent && !o.killed;
    // Silence is named first, because a hung child was also ended by a signal and its status alone
    // would not tell why.
    o.problem = hung ? "stopped answering" : SoakChildProcess::Verdict(status, killSent);
    return o;
}

// The store as the next child will find it: sound, with every confirmed write in it.
void CheckStore(const std::filesystem::path& path, SoakLedger& ledger, Totals& t, int child) {
    std::string problem;
    // The file is checked before it is opened, and either failure returns early, since comparing
    // progress needs a store that opens.
    if (std::optional<std::string> why = engine::SqlitePrefStore::CheckFile(path)) {
        t.Fail(kCheckStore, fmt::format("after child {}: {}", child, *why));
        return;
    }
    auto store = engine::SqlitePrefStore::Open(path, &problem);
    if (!store) {
        t.Fail(kCheckStore, fmt::format("after child {}: {}", child, problem));
        return;
    }
    if (std::string lost = ledger.Check(*store); !lost.empty()) t.Fail(kCheckLost, fmt::format("after child {}: {}", child, lost));
    if (!ledger.regression().empty()) t.Fail(kCheckBackwards, ledger.regression());
}

// The soak stops at the first failure, so the failing child's log is the one left.
void Judge(const ChildOutcome& o, int index, const std::filesystem::path& log, Totals& t) {
    // Both failures can be noted for one child: how the process ended and what the child itself
    // found wrong are separate checks.
    if (!o.problem.empty()) t.Fail(kCheckExit, fmt::format("child {}: {} (its output is in {})", index, o.problem, log.string()));
    if (!o.result.failure.empty()) t.Fail(kCheckPools, fmt::format("child {}: {}", index, o.result.failure));
}

void PrintSummary(const Totals& t, int writes, std::ostream& out) {
    out << fmt::format("children: {} (ended normally {}, killed {})\n", t.children, t.children - t.kills, t.kills)
        << fmt::format("frames: {}\n", t.frames) << fmt::format("game seconds: {:.1f}\n", t.gameSeconds)
        << fmt::format("popups: {} (answered yes {}, no {})\n", t.popups, t.accepted, t.declined)
        << fmt::format("map switches: {}\n", t.mapSwitches) << "gestures:";
    for (int k = 0; k < SoakInput::kKinds; ++k)
        out << (k ? ", " : " ") << SoakInput::NameOf(static_cast<SoakInput::Kind>(k)) << ' ' << t.gestures[k];
    out << '\n' << fmt::format("progress writes confirmed: {}\n", writes) << "pool peaks:";
    // Created just for the pool names and bounds; the peaks come from the children's results.
    const SoakPoolWatch bounds;
    for (std::size_t i = 0; i < t.poolPeaks.size(); ++i)
        out << (i ? ", " : " ") << fmt::format("{} {}/{}", bounds.pools()[i].name, t.poolPeaks[i], bounds.pools()[i].bound);
    out << '\n' << "actions digest: " << StateHash::Hex(t.digest.value()) << "\n" << "checks:\n";
    for (std::string_view check : kChecks) {
        const auto failed = t.failures.find(check);
        out << "  " << check << ": " << (failed == t.failures.end() ? "ok" : "FAILED: " + failed->second) << '\n';
    }
}

void NoteChild(Totals& t, const SoakChildPlan& p, const ChildOutcome& o) {
    // How far a stopped child got depends on the machine's speed, so a zero stands in for its
    // actions and the digest does not vary with it.
    const std::uint64_t actions = o.stopped ? 0 : o.result.digest;
    for (std::uint64_t v : {p.seed, static_cast<std::uint64_t>(p.tower), static_cast<std::uint64_t>(p.frames),
                            static_cast<std::uint64_t>(p.killFrame), actions}) {
        // Each value goes in as two words, low half first. A kill frame of -1 widens to 64 one
        // bits and so adds 0xFFFFFFFF twice.
        t.digest.Word(static_cast<std::uint32_t>(v));
        t.digest.Word(static_cast<std::uint32_t>(v >> 32));
    }
}

int RunParent(const Options& o, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dir = engine::DataDirectory();
    const std::filesystem::path storePath = engine::DefaultPrefStorePath();
    const int towers = static_cast<int>(GameContent::Load()->towers.size());
    // DrawPlan divides by this count, so zero has to be turned away before the loop.
    if (towers == 0) {
        err << kWhere << ": the game file names no towers\n";
        return kExitFailure;
    }
    Totals t;
    SoakLedger ledger;
    if (std::optional<std::string> why = engine::SqlitePrefStore::CheckFile(storePath)) {
        err << kWhere << ": the store cannot be used: " << *why << '\n';
        return kExitFailure;
    }
    // Progress already in the store is entered in the ledger before the first child, so the soak
    // also demands that the earlier progress is kept.
    if (std::string problem; auto store = engine::SqlitePrefStore::Open(storePath, &problem)) ledger.Seed(*store);
    SoakRandom random(o.seed);
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<60>>(o.minutes));
    // The clock is looked at between children here; one still playing at the deadline is told to
    // stop by RunOneChild and is then judged like the others.
    for (int i = 0; Clock::now() < deadline && t.failures.empty(); ++i) {
        const SoakChildPlan plan = DrawPlan(random, i, towers, dir);
        const ChildOutcome outcome = RunOneChild(plan, ledger, deadline);
        NoteChild(t, plan, outcome);
        t.Add(outcome.result, outcome.killed);
        Judge(outcome, i + 1, plan.dataDirectory / kChildLog, t);
        // Runs after the child has been waited for, so the file is examined with that process
        // gone, as the next child will meet it.
        CheckStore(storePath, ledger, t, i + 1);
    }
    PrintSummary(t, ledger.writes(), out);
    if (!t.failures.empty()) {
        // The map is sorted by check name, so with several failures this names the alphabetically
        // first one, not the earliest. The summary above lists them all.
        err << kWhere << ": " << t.failures.begin()->first << " failed: " << t.failures.begin()->second << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

int SoakCommand(Args args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    Options o;
    if (std::string problem = ParseArgs(args, o); !problem.empty()) return UsageError(err, kWhere, problem);
    // The child is not given the output stream: its results travel over the report pipe and its
    // messages go to the error stream.
    return o.child ? RunChild(err) : RunParent(o, out, err);
}

}  // namespace app
