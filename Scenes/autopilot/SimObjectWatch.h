#pragma once
// Counts what the player's boosters and the mini-game arena did during a run, from their
// components' own state each frame (read only): each booster kind granted, used and
// expired; the arena entered, won, lost (a death inside), left, and its bots beaten.
#include <array>
#include <string_view>

class S_BoosterPlayer;
class S_MapController;
class S_PlayerProcessing;

enum class SimBoosterKind { Shield, Jetpack, LowGravity, DoubleJump };

struct SimBoosterCounts {
    int granted = 0;
    // shield: a hit taken; jet pack: engaged again (the grant engages it by itself); low
    // gravity, double jump: a jump taken.
    int used = 0;
    int expired = 0;
};

struct SimObjectCounts {
    static constexpr std::size_t kKinds = 4;
    std::array<SimBoosterCounts, kKinds> boosters{};
    int arenaEntered = 0;
    int arenaWon = 0;
    int arenaLost = 0;
    int arenaLeft = 0;
    int arenaBotsKilled = 0;

    const SimBoosterCounts& Of(SimBoosterKind kind) const { return boosters[static_cast<std::size_t>(kind)]; }
    static std::string_view NameOf(SimBoosterKind kind);
};

class SimObjectWatch {
public:
    void Begin(const S_BoosterPlayer* booster, const S_PlayerProcessing* processing);
    void Observe();
    const SimObjectCounts& counts() const { return counts_; }

private:
    void Boosters();
    void Booster(SimBoosterKind kind, bool on, bool used);
    void Arena();

    const S_BoosterPlayer* booster_ = nullptr;
    const S_PlayerProcessing* processing_ = nullptr;
    std::array<bool, SimObjectCounts::kKinds> on_{};
    int shieldHp_ = 0;
    bool engaged_ = false;
    bool jumping_ = false;
    bool inside_ = false;
    bool won_ = false;
    int botDie_ = 0;
    SimObjectCounts counts_;
};
