/*
 * Plays the game for a planned number of frames under random input and reports progress as JSON.
 * Run calls Prepare, then Frame until the frame count, a failed check, a lost parent or stopAsked
 * ends the loop, then Finish. Frame ticks the engine before Observe, the pool sample and the
 * reports, so these see the finished frame. Results gather in State::r, which Tell completes from
 * the engine, the input and the pools before sending it. Plan and result each have a ToJson and
 * FromJson pair whose keys must stay in step.
 */
#include "Scenes/soak/SoakChildRun.h"

#include <fmt/format.h>

#include <charconv>

#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameScenes.h"
#include "Scenes/game/StateHash.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace {

// The soak's gestures draw from their own stream, apart from the engine's seed.
constexpr std::uint64_t kInputSalt = 0x5eed50a4ull;

// Gestures are keyed by SoakInput::NameOf and not by number; CountsOf looks up the same names and
// takes a missing one as 0.
engine::Json CountsJson(const SoakInput::Counts& c) {
    engine::Json gestures = engine::Json::object();
    for (int k = 0; k < SoakInput::kKinds; ++k)
        gestures[SoakInput::NameOf(static_cast<SoakInput::Kind>(k))] = c.gestures[k];
    return {{"gestures", gestures},
            {"popupsAccepted", c.popupsAccepted},
            {"popupsDeclined", c.popupsDeclined},
            {"buttonTaps", c.buttonTaps}};
}

SoakInput::Counts CountsOf(const engine::Json& j) {
    SoakInput::Counts c;
    const engine::Json gestures = j.value("gestures", engine::Json::object());
    for (int k = 0; k < SoakInput::kKinds; ++k)
        c.gestures[k] = gestures.value(SoakInput::NameOf(static_cast<SoakInput::Kind>(k)), 0);
    c.popupsAccepted = j.value("popupsAccepted", 0);
    c.popupsDeclined = j.value("popupsDeclined", 0);
    c.buttonTaps = j.value("buttonTaps", 0);
    return c;
}

}  // namespace

engine::Json SoakChildPlan::ToJson() const {
    return {{"seed", seed}, {"tower", tower}, {"frames", frames}, {"killFrame", killFrame},
            {"dataDirectory", dataDirectory.string()}};
}

std::optional<SoakChildPlan> SoakChildPlan::FromJson(const engine::Json& json) {
    SoakChildPlan p;
    const auto seed = engine::JsonField<std::uint64_t>(json, "seed");
    const auto tower = engine::JsonField<int>(json, "tower");
    const auto frames = engine::JsonField<int>(json, "frames");
    const auto kill = engine::JsonField<int>(json, "killFrame");
    const auto dir = engine::JsonField<std::string>(json, "dataDirectory");
    // killFrame needs only to be present: -1, or a frame past the end, never matches r.frames, so
    // no kill is asked for.
    if (!seed || !tower || !frames || !kill || !dir || *tower < 1 || *frames < 1 || dir->empty()) return std::nullopt;
    p.seed = *seed;
    p.tower = *tower;
    p.frames = *frames;
    p.killFrame = *kill;
    p.dataDirectory = *dir;
    return p;
}

engine::Json SoakChildResult::ToJson() const {
    return {{"frames", frames},   {"gameSeconds", gameSeconds},     {"popups", popups},
            {"mapSwitches", mapSwitches}, {"failure", failure}, {"digest", StateHash::Hex(digest)},
            {"counts", CountsJson(counts)}, {"poolPeaks", poolPeaks}};
}

SoakChildResult SoakChildResult::FromJson(const engine::Json& j) {
    SoakChildResult r;
    if (!j.is_object()) return r;
    r.frames = j.value("frames", 0);
    r.gameSeconds = j.value("gameSeconds", 0.0);
    r.popups = j.value("popups", 0);
    r.mapSwitches = j.value("mapSwitches", 0);
    r.failure = j.value("failure", std::string());
    const std::string digest = j.value("digest", std::string());
    std::from_chars(digest.data(), digest.data() + digest.size(), r.digest, 16);
    r.counts = CountsOf(j.value("counts", engine::Json::object()));
    const engine::Json peaks = j.value("poolPeaks", engine::Json::array());
    for (std::size_t i = 0; i < r.poolPeaks.size() && i < peaks.size(); ++i)
        if (peaks[i].is_number_unsigned()) r.poolPeaks[i] = peaks[i].get<std::size_t>();
    return r;
}

struct SoakChildRun::State {
    SoakChildPlan plan;
    SoakChannel& channel;
    std::shared_ptr<const GameContent> content;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<SoakInput> input;
    SoakPoolWatch pools;
    SoakChildResult r;
    // Whether there was a parent at the start, so that Frame can tell a lost parent from none at
    // all. It is initialised from channel, which therefore has to be declared above it.
    const bool reporting = channel.open();
    engine::Ref<S_PopupManager> popupsSeen;
    std::size_t seenRaised = 0;
    int lastMap = -1;

    State(SoakChildPlan p, SoakChannel& c, std::shared_ptr<const GameContent> g)
        : plan(std::move(p)), channel(c), content(std::move(g)) {}
    void Prepare();
    bool Frame();
    void Observe();
    void Tell();
    void Finish();
};

SoakChildRun::SoakChildRun(SoakChildPlan plan, SoakChannel& channel, std::shared_ptr<const GameContent> content)
    : s_(std::make_unique<State>(std::move(plan), channel, std::move(content))) {}

SoakChildRun::~SoakChildRun() = default;

SoakChildResult SoakChildRun::Run(const std::function<bool()>& stopAsked) {
    State& s = *s_;
    s.Prepare();
    while (s.r.frames < s.plan.frames && s.Frame()) {
        if (stopAsked && s.r.frames % kBeatFrames == 0 && stopAsked()) break;
    }
    // Runs however the loop ended, and its Tell puts the final figures in s.r before the copy is
    // returned.
    s.Finish();
    return s.r;
}

// The towers, the engine, the asked tower made the current map as the game saves it,
// the player's hands, and the two scenes.
void SoakChildRun::State::Prepare() {
    if (!content) content = GameContent::Load();
    engine::EngineConfig config;
    config.seed = plan.seed;
    engine = std::make_unique<engine::Engine>(config);
    engine->MakeCurrent();
    const int maps = static_cast<int>(content->towers.size());
    // The plan counts towers from 1, the saved map from 0, and a number too high wraps round: of 5
    // towers, tower 7 gives (7 - 1) % 5 = 1. Without towers the remainder would divide by zero.
    if (maps > 0) S_SavePref::SetIdMap((plan.tower - 1) % maps);
    GameSceneOptions scenes;
    scenes.dataDirectory = plan.dataDirectory;
    scenes.content = content;
    RegisterGameScenes(*engine, scenes);
    input = std::make_unique<SoakInput>(*engine, plan.seed ^ kInputSalt, content);
    engine->LoadScene(0);
    // Read after the scene has loaded, so the starting map is not counted as a switch.
    lastMap = S_SavePref::GetIdMap();
}

// One frame and what is watched after it; false when a check failed.
bool SoakChildRun::State::Frame() {
    engine->Tick();
    ++r.frames;
    Observe();
    // Sampled before the beat below: 60 is a multiple of 30, so each regular beat carries that
    // frame's own check.
    if (r.frames % kSampleFrames == 0) r.failure = pools.Sample(*engine);
    if (r.frames % kBeatFrames == 0) Tell();
    // A full beat goes first, so the parent holds the counts of this very frame before it kills.
    // The play goes on if no kill comes.
    if (r.frames == plan.killFrame) {
        Tell();
        channel.Send({{"kill", r.frames}});
    }
    // A parent that has gone hears nothing more: the play ends with it.
    return r.failure.empty() && channel.open() == reporting;
}

void SoakChildRun::State::Observe() {
    // The popup manager's own list of what it showed; a scene load brings a new manager.
    if (S_PopupManager* popups = S_PopupManager::Ins) {
        // Another manager, or a history shorter than the place reached, is a fresh list: it is
        // read from entry 0 and the total in r.popups is kept.
        if (popupsSeen.get() != popups || seenRaised > popups->history.size()) {
            popupsSeen = engine::Ref<S_PopupManager>(popups);
            seenRaised = 0;
        }
        for (; seenRaised < popups->history.size(); ++seenRaised)
            if (popups->history[seenRaised].shown) ++r.popups;
    }
    // The saved map, not the controller's: a scene reload builds a new controller.
    const int map = S_SavePref::GetIdMap();
    if (map != lastMap) ++r.mapSwitches;
    lastMap = map;
}

void SoakChildRun::State::Tell() {
    r.gameSeconds = engine->time().time;
    r.digest = input->digest();
    r.counts = input->counts();
    for (std::size_t i = 0; i < r.poolPeaks.size(); ++i) r.poolPeaks[i] = pools.pools()[i].peak;
    channel.Send({{"beat", r.ToJson()}});
}

void SoakChildRun::State::Finish() {
    // The order matters: Tell reads the input and the engine, and SoakInput's destructor removes
    // it from the engine's input system, so the engine goes last.
    Tell();
    input.reset();
    EndGameScenes();
    engine.reset();
}
