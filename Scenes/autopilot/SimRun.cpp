/*
 * Plays one run of the game frame by frame and gathers what happened into a SimResult. Run calls
 * Prepare once, then alternates Observe with the engine's Tick until Observe says the run is over,
 * and Finish reads the totals before it takes the engine down. The turning point is the hand-over
 * from the loading overlay to play: the watches, the autopilot and the recording of checkpoints
 * start only there. Ended stores the outcome and returns true for "over", so Observe returns it as
 * it is, while Prepare, whose true means "ready", returns its negation.
 */
#include "Scenes/autopilot/SimRun.h"

#include "Scripts/UI/S_PopupManager.h"

#include <algorithm>
#include <charconv>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/autopilot/AutopilotTaps.h"
#include "Scenes/autopilot/AutopilotNoise.h"
#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/game/StateHash.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputTimeline.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsStandIn.h"

namespace {

// A scene that has not handed over to play by then never will.
constexpr double kHandOverLimit = 120.0;
// The autopilot has walked its whole route; the goal's contact comes within this.
constexpr double kGoalGrace = 5.0;
// A replayed timeline has run out; whatever it set going ends within this.
constexpr double kReplayGrace = 10.0;

// The checkpoint id at the front of a level label ("3_map1" is 3), or -1.
int CheckpointOfLevel(std::string_view level) {
    int k = -1;
    // Parsing stops at the first character that is no digit: "12_map3" gives 12 with `end` on the
    // underscore. "map1" holds no number at the front and "3map1" no underscore behind it, so both
    // give -1.
    const auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), k);
    return ec == std::errc{} && end != level.data() && *end == '_' ? k : -1;
}

// A parameter of that name holding something other than text is passed over. The empty string
// returned then parses to -1, which ReadEvents never takes for a checkpoint.
std::string TextParameter(const platform::AnalyticsStandIn::Event& e, std::string_view name) {
    for (const platform::AnalyticsParameter& p : e.parameters)
        if (p.name == name)
            if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
    return {};
}

}  // namespace

// Members are destroyed in reverse order, so the autopilot, its helpers and the playback go before
// the engine they work on, even when Finish has not run.
struct SimRun::State {
    SimOptions o;
    std::shared_ptr<const GameContent> content;
    // Points into `content`, which must stay held for as long as this is used.
    const TowerData* tower = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::InputRecorder recorder;
    std::unique_ptr<engine::InputPlayback> playback;
    std::unique_ptr<AutopilotTaps> taps;
    std::unique_ptr<Autopilot> pilot;
    std::unique_ptr<AutopilotNoise> hand;
    platform::AnalyticsStandIn* analytics = nullptr;
    // Index of the first analytics event not read yet; it only grows, so each event is handled
    // once.
    std::size_t seenEvents = 0;
    bool handedOver = false;
    bool wasDead = false;
    // The player's run processing, once play has begun (the scene is not reloaded).
    const S_PlayerProcessing* processing = nullptr;
    // The highest checkpoint known so far; from the hand-over on, only a higher number counts as
    // reached.
    int lastCheckpoint = 0;
    // Game time at which the autopilot or the timeline ran out; negative while neither has.
    double quietSince = -1.0;
    SimEnemyWatch enemies;
    SimObjectWatch objects;
    SimResult r;

    bool Prepare();
    bool Observe(const std::function<void(const SimCheckpoint&)>& onCheckpoint);
    void ReadEvents(const std::function<void(const SimCheckpoint&)>& onCheckpoint);
    void HandOver(const std::string& level);
    void PlanArenaVisit();
    void WatchDeaths();
    bool Ended(SimResult::End end, std::string detail = {});
    void Finish();
    // Game time, which stands still while the game is paused; only the last check in Observe reads
    // the unscaled clock.
    double Now() const { return engine->time().time; }
};

SimRun::SimRun(SimOptions options) : s_(std::make_unique<State>()) {
    s_->o = std::move(options);
}

SimRun::~SimRun() = default;

SimResult SimRun::Run(const std::function<void(const SimCheckpoint&)>& onCheckpoint) {
    State& s = *s_;
    // Every refusal in Prepare comes before the engine is made, so Finish, which needs one, is
    // skipped and the totals keep their defaults.
    if (!s.Prepare()) return s.r;
    while (!s.Observe(onCheckpoint)) s.engine->Tick();
    s.Finish();
    return s.r;
}

// The towers, the map and checkpoint made current as the game saves them, the engine
// with its input source, and the two scenes.
bool SimRun::State::Prepare() {
    content = o.scenes.content ? o.scenes.content : GameContent::Load(o.scenes.gameFile);
    // The option counts from 1 and map ids from 0: tower 1 is id 0, and tower 0 becomes -1, for
    // which there is no tower.
    tower = content->Tower(o.tower - 1);
    if (!tower) {
        return !Ended(SimResult::End::BadArgument,
                     "no tower " + std::to_string(o.tower) + " (the game has " +
                         std::to_string(content->towers.size()) + ")");
    }
    // The last checkpoint itself is a valid start: with 5 checkpoints, 5 passes and 6 is refused.
    // The default -1 passes too and leaves the stored checkpoint as it is.
    if (o.fromCheckpoint > static_cast<int>(tower->checkpoints.size())) {
        return !Ended(SimResult::End::BadArgument, "tower " + std::to_string(o.tower) + " has " +
                                                   std::to_string(tower->checkpoints.size()) +
                                                   " checkpoints");
    }
    if (o.arena && !tower->objects.arena)
        return !Ended(SimResult::End::BadArgument, "tower " + std::to_string(o.tower) + " has no arena entry");
    // An entry after checkpoint 2 can be visited by a climb from 2 but not from 3.
    if (o.arena && o.fromCheckpoint > tower->objects.arena->afterCheckpoint) {
        return !Ended(SimResult::End::BadArgument,
                      "tower " + std::to_string(o.tower) + "'s arena entry stands after checkpoint " +
                          std::to_string(tower->objects.arena->afterCheckpoint) + ": a climb from checkpoint " +
                          std::to_string(o.fromCheckpoint) + " never passes it");
    }
    // Read before the engine exists, so an unreadable file ends the run as a bad argument like the
    // others.
    std::optional<engine::InputTimeline> timeline;
    if (!o.timelineFile.empty()) {
        timeline = engine::InputTimeline::Load(o.timelineFile);
        if (!timeline) return !Ended(SimResult::End::BadArgument, "cannot read the timeline " + o.timelineFile);
    }
    engine::EngineConfig config;
    config.seed = o.seed;
    engine = std::make_unique<engine::Engine>(config);
    engine->MakeCurrent();
    // The progress goes to this engine's own store, so it is written once the engine is current.
    S_SavePref::SetIdMap(o.tower - 1);
    if (o.fromCheckpoint >= 0) S_SavePref::SetIdOrder(o.fromCheckpoint);
    auto& input = engine->GetSubsystem<engine::InputSystem>();
    // Attached before any scene loads, so the recording covers the loading phase as well as play.
    if (!o.recordFile.empty()) input.SetRecorder(&recorder);
    // Created at the first moment of the clock: recorded times are times of this clock.
    if (timeline) {
        playback = std::make_unique<engine::InputPlayback>(*engine, std::move(*timeline));
        input.AddSource(playback.get());
    }
    // A copy with the content filled in, so the scenes are built from the very towers that `tower`
    // points into and nothing is loaded twice.
    GameSceneOptions scenes = o.scenes;
    scenes.content = content;
    RegisterGameScenes(*engine, scenes);
    // Null when the current analytics is of another type; ReadEvents then does nothing, and the
    // run sees neither checkpoints nor the goal.
    analytics = dynamic_cast<platform::AnalyticsStandIn*>(platform::Analytics::Current());
    engine->LoadScene(0);
    return true;
}

// After each frame: the run's events, its deaths, and whether it is over.
bool SimRun::State::Observe(const std::function<void(const SimCheckpoint&)>& onCheckpoint) {
    // Comes before ReadEvents, so events of the hand-over frame are already measured against the
    // starting checkpoint.
    if (!handedOver && S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded) HandOver(S_SavePref::GetIdLvMap());
    ReadEvents(onCheckpoint);
    if (handedOver) {
        enemies.Observe();
        objects.Observe();
    }
    // Tested ahead of every limit: a goal reached in the frame in which time runs out still ends
    // as Goal.
    if (r.reachedGoal) return Ended(SimResult::End::Goal);
    WatchDeaths();
    const double now = Now();
    if (o.seconds > 0.0 && now >= o.seconds) return Ended(SimResult::End::Seconds);
    if (!handedOver && now >= kHandOverLimit) return Ended(SimResult::End::NoHandOver, "the game scene never started play");
    if (pilot && pilot->status() == Autopilot::Status::Stuck) {
        return Ended(SimResult::End::Stuck, "the autopilot got stuck on leg " + std::to_string(pilot->leg()) +
                                                " step " + std::to_string(pilot->step()));
    }
    const bool walkedAll = pilot && pilot->status() == Autopilot::Status::Finished;
    const bool playedAll = playback && playback->finished();
    // Set once and kept, so the grace period runs from the first quiet frame.
    if ((walkedAll || playedAll) && quietSince < 0.0) quietSince = now;
    // A route finished at 200.0 ends as NoGoal once the clock passes 205.0; a timeline finished
    // then has until 210.0.
    const double grace = walkedAll ? kGoalGrace : kReplayGrace;
    if (quietSince >= 0.0 && now - quietSince > grace) return Ended(SimResult::End::NoGoal, "the goal was not reached");
    // Applies only when no play time was asked for. The check below it uses unscaled time: with
    // the default options it ends a paused run at 1800 + 120 = 1920 seconds.
    if (o.seconds <= 0.0 && now >= o.limitSeconds) return Ended(SimResult::End::NoGoal, "out of time");
    // A game paused for good (a tutorial nobody answers) stops its clock, not the frames.
    if (engine->time().unscaledTime >= std::max(o.seconds, o.limitSeconds) + kHandOverLimit)
        return Ended(SimResult::End::NoGoal, "the game stayed paused");
    return false;
}

void SimRun::State::ReadEvents(const std::function<void(const SimCheckpoint&)>& onCheckpoint) {
    if (!analytics) return;
    const auto& events = analytics->Events();
    for (; seenEvents < events.size(); ++seenEvents) {
        const auto& e = events[seenEvents];
        if (e.name == "level_finish") r.reachedGoal = true;
        // A start sent before the hand-over is passed over for good, since seenEvents moves on
        // regardless.
        if (e.name != "level_start" || !handedOver) continue;
        const int k = CheckpointOfLevel(TextParameter(e, "level"));
        // Drops repeats and unreadable labels alike. After a start at 2, "2_map1" is ignored, the
        // first "3_map1" is recorded and a second one is not; -1 is always below the limit.
        if (k <= lastCheckpoint) continue;
        lastCheckpoint = k;
        // WatchDeaths runs later in the frame, so the deaths noted here are those up to the frame
        // before.
        r.checkpoints.push_back({k, Now(), r.deaths});
        if (onCheckpoint) onCheckpoint(r.checkpoints.back());
    }
}

// The loading overlay has handed over to play at the saved checkpoint: the autopilot
// takes the route from there.
void SimRun::State::HandOver(const std::string& level) {
    handedOver = true;
    r.startLevel = level;
    r.playStart = Now();
    // A label without a readable checkpoint counts as the start of the tower, 0.
    lastCheckpoint = std::max(0, CheckpointOfLevel(level));
    auto* refs = engine->FindObjectOfType<GameSceneRefs>();
    if (!refs) return;
    processing = refs->player.processing;
    enemies.Begin(*refs, *tower);
    objects.Begin(refs->player.booster, refs->player.processing);
    // With a timeline the input comes from the playback, so no autopilot is made.
    if (playback) return;
    pilot = std::make_unique<Autopilot>(*engine, AutopilotRig::FromPlayer(refs->player, S_GameManager::Instance()),
                                        Autopilot::LegsOf(*tower));
    pilot->acceptOffers = o.acceptOffers;
    taps = std::make_unique<AutopilotTaps>(refs->buttons);
    taps->acceptOffers = o.acceptOffers;
    // The autopilot gets bare pointers to `taps` and `hand`, while State owns both; they must
    // outlive it.
    pilot->taps = taps.get();
    if (o.arena) PlanArenaVisit();
    if (o.human) {
        hand = std::make_unique<AutopilotNoise>(o.seed);
        pilot->noise = hand.get();
    }
    // Comes last, once the taps, the arena visit and the noise are set.
    pilot->Begin(lastCheckpoint);
}

// Beside the entry, then onto its floor: the teleport takes the body from there.
void SimRun::State::PlanArenaVisit() {
    // Prepare has refused an arena visit on a tower without an entry, so there is one to read
    // here.
    const TowerArenaEntry& a = *tower->objects.arena;
    // The floor lies half the height below the center: center y 10 and size y 4 give 8. The point
    // is still in tower coordinates until WorldPoint turns it.
    const engine::Vector3 floor(a.center.x, a.center.y - a.size.y * 0.5f, a.center.z);
    pilot->VisitArena(a.afterCheckpoint,
                      Autopilot::ArenaApproach(tower->WorldPoint(a.posStart), tower->WorldPoint(floor)));
}

void SimRun::State::WatchDeaths() {
    // The flag may stay up for many frames, so only its change from false to true counts as a
    // death. Before the hand-over there is no player to read, and nothing counts.
    const bool dead = processing && processing->isDie;
    if (dead && !wasDead) ++r.deaths;
    wasDead = dead;
}

bool SimRun::State::Ended(SimResult::End end, std::string detail) {
    r.end = end;
    r.detail = std::move(detail);
    return true;
}

// The totals come first because they read the engine, its scene objects and its preference store,
// all of which must still be there; the teardown follows.
void SimRun::State::Finish() {
    r.gameTime = Now();
    if (S_PopupManager* popups = S_PopupManager::Ins)
        for (const S_PopupManager::Raised& raised : popups->history)
            if (raised.shown) r.popups.emplace_back(S_PopupManager::NameOf(raised.name));
    r.enemies = enemies.counts();
    r.objects = objects.counts();
    r.savedCheckpoint = S_SavePref::GetIdOrder();
    r.analyticsLines = analytics ? static_cast<int>(analytics->Lines().size()) : 0;
    r.stateHash = StateHash::Of(*engine, engine::Prefs::Store());
    // A failed save replaces the detail text only; `end` keeps the run's real outcome.
    if (!o.recordFile.empty() && !recorder.Save(o.recordFile))
        r.detail = "cannot write the recording " + o.recordFile;
    auto& input = engine->GetSubsystem<engine::InputSystem>();
    input.SetRecorder(nullptr);
    // Goes before the engine and before the `taps` and `hand` it points to.
    pilot.reset();
    // The input system was given a bare pointer, so the source is taken out before the playback is
    // destroyed.
    if (playback) input.RemoveSource(playback.get());
    playback.reset();
    EndGameScenes();
    engine.reset();
}
