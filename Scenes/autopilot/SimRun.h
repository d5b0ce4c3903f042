#pragma once
// One headless run of the game on the fixed frame clock: scene 0, then scene 1 with the
// asked map made current, then either the autopilot climbing it or a recorded timeline
// replayed into the input, until the goal, a stuck autopilot, or the asked game time.
// The caller installs the preference store (engine::Prefs) first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scenes/autopilot/SimEnemyWatch.h"
#include "Scenes/autopilot/SimObjectWatch.h"
#include "Scenes/game/GameScenes.h"

struct SimOptions {
    int tower = 1;  // map number, 1-based
    std::uint64_t seed = 1;
    // Stop after this much game time (0: run until the goal or stuck).
    double seconds = 0.0;
    std::string timelineFile;  // replay this instead of the autopilot
    std::string recordFile;    // write the run's input here
    bool acceptOffers = false;  // the autopilot accepts offers instead of declining them
    bool human = false;  // the autopilot plays with a person's reactions and aim, from the seed
    int fromCheckpoint = -1;   // save this checkpoint of the map first
    // The autopilot visits the tower's mini-game arena on the way (never unless asked).
    bool arena = false;
    GameSceneOptions scenes;
    // Frames longer than this game time without the goal end a run that was not asked
    // for a time: a run that cannot finish must not spin forever.
    double limitSeconds = 1800.0;
};

struct SimCheckpoint {
    int number = 0;
    double time = 0.0;
    int deaths = 0;
};

struct SimResult {
    enum class End { Goal, Seconds, Stuck, NoGoal, NoHandOver, BadArgument };
    End end = End::NoGoal;
    std::string detail;  // why a run failed, for the one line the sim prints
    bool reachedGoal = false;
    double gameTime = 0.0;
    int deaths = 0;
    int savedCheckpoint = 0;
    int analyticsLines = 0;
    std::uint64_t stateHash = 0;
    // The level label play began at, e.g. "0_map1" (what the hand-over's "level_start" sends).
    std::string startLevel;
    // The game time play began at (the hand-over).
    double playStart = 0.0;
    std::vector<SimCheckpoint> checkpoints;
    // The popups shown during the run, in order, by name.
    std::vector<std::string> popups;
    // What the racers and police of the played tower did, from play's start.
    SimEnemyCounts enemies;
    // What the boosters and the arena did, from play's start.
    SimObjectCounts objects;
};

class SimRun {
public:
    explicit SimRun(SimOptions options);
    ~SimRun();
    SimRun(const SimRun&) = delete;
    SimRun& operator=(const SimRun&) = delete;

    // Runs to the end; `onCheckpoint` hears each checkpoint as it is reached.
    SimResult Run(const std::function<void(const SimCheckpoint&)>& onCheckpoint = {});

private:
    struct State;
    std::unique_ptr<State> s_;
};
