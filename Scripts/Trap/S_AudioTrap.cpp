/*
 * Keeps a trap's sound source in step with the effects switch while the component is enabled.
 * Enabling pauses the source and starts a routine that, at the end of the frame, copies the
 * manager's switch, applies it through GetSFX, then subscribes and registers. Disabling takes
 * these steps back and stops a routine still waiting. PlayClip and PlayerAudio consult the copy
 * kept in RunFSX.
 */
#include "Scripts/Trap/S_AudioTrap.h"

#include "Scripts/Manager/S_AudioManagerGame.h"

void S_AudioTrap::OnEnable() {
    if (aus) aus->Pause();
    // A quick off-and-on within one frame must not leave two registrations pending.
    if (registering) StopRoutine(registering);
    registering = StartRoutine(Ie_Register());
}

engine::Routine S_AudioTrap::Ie_Register() {
    co_await engine::EndOfFrame();
    registering = {};
    // Disabling the component alone does not end a routine.
    if (!isActiveAndEnabled()) co_return;
    S_AudioManagerGame* manager = S_AudioManagerGame::Ins;
    if (manager) RunFSX = manager->runSfx;
    GetSFX(RunFSX);
    S_AudioManagerGame::SetSFX.AddListener(*this, [this](bool status) { GetSFX(status); });
    if (manager) manager->RegisterAudio(this, true);
}

void S_AudioTrap::OnDisable() {
    if (registering) {
        StopRoutine(registering);
        registering = {};
    }
    S_AudioManagerGame::SetSFX.RemoveListener(*this);
    if (S_AudioManagerGame* manager = S_AudioManagerGame::Ins) manager->RegisterAudio(this, false);
}

void S_AudioTrap::GetSFX(bool status) {
    RunFSX = status;
    if (!aus) return;
    if (status) {
        aus->volume = 1.0f;
        aus->mute = false;
        aus->Play();
    } else {
        aus->Pause();
    }
}

void S_AudioTrap::PlayClip() {
    if (RunFSX && audioRun && aus) aus->PlayOneShot(audioRun);
}

void S_AudioTrap::PlayerAudio() {
    // With effects off the turn still flips, so the alternation keeps its place: starting from
    // false, calls 1 and 3 only arm it, and calls 2 and 4 play if effects are on by then.
    if (!RunFSX) {
        isPlayer = !isPlayer;
        return;
    }
    if (isPlayer) {
        if (aus) {
            if (audioRun) aus->PlayOneShot(audioRun);
            aus->Play();
        }
        isPlayer = false;
    } else {
        isPlayer = true;
    }
}

void S_AudioTrap::ResetAudio() {
    if ((isAutoRun || isRunning) && aus) {
        aus->volume = 1.0f;
        GetSFX(RunFSX);
    }
}
