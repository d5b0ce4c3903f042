#pragma once
// The game flow controller: the table of level data, the menu and play states, and the
// flow operations (continue, restart, reset map, next stage) on top of the progress
// store and the player's respawn operations.
#include <vector>

#include "Scripts/Game/S_LevelData.h"
#include "engine/core/Component.h"

class S_BoosterPlayer;

class S_MapManager : public engine::Component {
public:
    // One entry per map, indexed by map id; set in the scene.
    std::vector<S_LevelData> levelDataInfo;
    // The player's boosters, for ResetShield.
    S_BoosterPlayer* _player = nullptr;
    // False while a level load is pending.
    bool isLoaded = false;

    // The level load takes this long before its follow-up runs.
    static constexpr float kLevelLoadSeconds = 0.5f;
    // The menu state puts the player home after this delay.
    static constexpr float kHomeDelaySeconds = 0.1f;
    static constexpr int kTargetFrameRate = 60;

    bool IsLoaded() const { return isLoaded; }
    // The level data chosen by the last load.
    const S_LevelData& _currentLevel() const;
    // The current map's level data (by the saved map id). A table shorter than the maps
    // gives a logged line and an entry with the start at the origin.
    const S_LevelData& currentLevel() const;
    // The level data of a map id, with the same fallback.
    const S_LevelData& LevelOf(int idMap) const;

    void OnGetLevel();
    void SetupMapMenu();
    void SetupMapGamePlay(bool _newGame, bool _firstLoad);
    void OnResetMap(bool setupGame);
    void ResetShield();
    void OnRestart();
    void OnContinue();
    void Rw_ContinueGame();
    void OnNextStage();
    // The world position where the run resumes.
    engine::Vector3 OnGetLastLocation() const;
    void ResetCheckPoint();

protected:
    void Start() override;

private:
    enum class FollowUp { Menu, NewGame };
    void LoadLevel(int index, FollowUp followUp);
    engine::Routine Ie_LoadLevel(FollowUp followUp);
    engine::Routine Ie_Home();
    int LevelIndexFor(int idMap) const;

    int currentLevelIndex_ = -1;
    S_LevelData missing_{};
    engine::RoutineHandle loadRoutine_{};
};
