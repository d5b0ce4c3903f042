#pragma once
// The game's real scenes headless, booted to the hand-over into play: an engine on an
// in-memory preference store, a scratch data directory for the stand-ins' files, and a
// returning player (its tutorials done). `prepare` sets further saved progress before
// the boot; `content` stands in for the shipped towers.
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "support/TempDirectory.h"

struct GameContent;
class GameSceneRefs;

namespace game {

class GameSceneRun {
public:
    explicit GameSceneRun(std::shared_ptr<const GameContent> content = nullptr,
                          const std::function<void()>& prepare = {});
    ~GameSceneRun();
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    // Frames at 60 a second.
    void Seconds(float seconds);

    engine::MemoryPrefStore prefs;
    TempDirectory dir;
    std::unique_ptr<engine::Engine> engine;
    // Null when the hand-over did not come within a minute of game time.
    GameSceneRefs* refs = nullptr;
};

}  // namespace game
