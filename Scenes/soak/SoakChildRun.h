#pragma once
// One soak child's play: boot to game headless on the fixed frame clock, a tower made
// the current map, and the restless player (SoakInput) for a number of frames, with the
// pools sampled as it goes. It tells the parent how far it got every few frames, and
// when it reaches the frame the parent chose to kill it at. The caller installs the
// preference store (engine::Prefs) first.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Scenes/soak/SoakChannel.h"
#include "Scenes/soak/SoakInput.h"
#include "Scenes/soak/SoakPoolWatch.h"
#include "engine/core/Json.h"

struct GameContent;

struct SoakChildPlan {
    std::uint64_t seed = 1;
    int tower = 1;  // map number, 1-based
    int frames = 600;
    // The frame after which the parent is told "kill me now"; -1 for none.
    int killFrame = -1;
    std::filesystem::path dataDirectory;

    engine::Json ToJson() const;
    // Nothing for a line that is not a whole plan.
    static std::optional<SoakChildPlan> FromJson(const engine::Json& json);
};

struct SoakChildResult {
    int frames = 0;
    double gameSeconds = 0.0;
    int popups = 0;       // popups shown (as the popup manager recorded them)
    int mapSwitches = 0;  // changes of the current map
    std::string failure;  // the check that failed, or empty
    std::uint64_t digest = 0;
    SoakInput::Counts counts;
    std::array<std::size_t, 5> poolPeaks{};

    engine::Json ToJson() const;
    static SoakChildResult FromJson(const engine::Json& json);
};

class SoakChildRun {
public:
    // How often the pools are sampled and the parent hears the counts.
    static constexpr int kSampleFrames = 30;
    static constexpr int kBeatFrames = 60;

    SoakChildRun(SoakChildPlan plan, SoakChannel& channel, std::shared_ptr<const GameContent> content = {});
    ~SoakChildRun();
    SoakChildRun(const SoakChildRun&) = delete;
    SoakChildRun& operator=(const SoakChildRun&) = delete;

    // Plays to the planned frame count, or until `stopAsked` (looked at every beat) says
    // the soak's time is up.
    SoakChildResult Run(const std::function<bool()>& stopAsked = {});

private:
    struct State;
    std::unique_ptr<State> s_;
};
