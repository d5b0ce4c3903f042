#pragma once
// A level object with its own sound that follows the game's effects switch: it listens
// to S_AudioManagerGame::SetSFX and registers with the manager so an audio restore
// reaches it. Base of the sprung trap, the booster pickup and the mini-game toy.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class S_AudioTrap : public engine::Component {
public:
    // Configured (scene content); set by scene assembly, hence public.
    engine::AudioSource* aus = nullptr;           // may be absent
    const engine::AudioClip* audioRun = nullptr;  // the object's one-shot
    bool isAutoRun = true;                        // restored by an audio reset
    bool RunFSX = true;                           // copy of the effects switch
    bool isRunning = false;                       // also restored by an audio reset

    // The effects switch changed.
    void GetSFX(bool status);
    void PlayClip();
    // For animation events: every second call plays.
    void PlayerAudio();
    // Called by S_AudioManagerGame::ResetAllAudio.
    void ResetAudio();

protected:
    // Subclasses that add enabling steps call these first.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Waits for the end of the enabling frame, then follows the switch and registers.
    engine::Routine Ie_Register();

    bool isPlayer = false;
    engine::RoutineHandle registering;
};
