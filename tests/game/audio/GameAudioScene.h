#pragma once
// A game scene's audio as scene assembly lays it out: the manager with its own source,
// the player's movement source, the music source, and trap sounds. Stored settings are
// written before the manager wakes, as on a device.

#include <algorithm>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/Trap/S_AudioTrap.h"
#include "engine/testing/TestWorld.h"
#include "tests/game/audio/AudioTestClips.h"

struct GameAudioScene {
    AudioTestClips clips;  // outlives the world, whose sources point at them
    const engine::AudioClip* bgm = clips.Make("BGM2", 2.0f);
    const engine::AudioClip* jump = clips.Make("jump", 0.3f);
    const engine::AudioClip* jumpDown = clips.Make("JumpDown", 0.3f);
    const engine::AudioClip* hum = clips.Make("trap_hum", 1.0f);
    const engine::AudioClip* swing = clips.Make("swing", 0.3f);  // not in the dictionary

    engine::testing::TestWorld world;
    S_AudioManagerGame* manager = nullptr;
    engine::AudioSource* own = nullptr;
    engine::AudioSource* second = nullptr;
    engine::AudioSource* music = nullptr;
    S_PlayerMoveController* mover = nullptr;  // switched off: only its effects flag matters here

    // Stored switches (1 on, 0 off), then the manager wakes and has its first frame.
    void Build(int musicSetting = 1, int sfxSetting = 1) {
        S_SavePref::SetMusic(musicSetting);
        S_SavePref::SetSfx(sfxSetting);
        engine::Engine& e = world.engine();
        e.BeginBatch();
        engine::Object& o = world.Create("AudioManager");
        own = o.AddComponent<engine::AudioSource>();
        manager = o.AddComponent<S_AudioManagerGame>();
        second = world.Create("PlayerSound", &o.transform()).AddComponent<engine::AudioSource>();
        music = world.Create("BackgroundMusic").AddComponent<engine::AudioSource>();
        music->loop = true;
        manager->commonAudio = {bgm, jump, jumpDown, hum};
        manager->AudioSource = second;
        manager->backgroundMusic = music;
        mover = world.Create("Player").AddComponent<S_PlayerMoveController>();
        mover->SetEnabled(false);
        mover->runSfx = true;
        manager->_playerMoveController = mover;
        e.EndBatch();
        world.Frames(1);
    }

    // A trap with a looping sound that starts with its object, as placed in a scene.
    S_AudioTrap* AddTrap(const char* name, bool enabled = true) {
        engine::Engine& e = world.engine();
        e.BeginBatch();
        engine::Object& o = world.Create(name);
        auto* aus = o.AddComponent<engine::AudioSource>();
        aus->clip = hum;
        aus->loop = true;
        aus->playOnAwake = true;
        auto* trap = o.AddComponent<S_AudioTrap>();
        trap->aus = aus;
        trap->audioRun = jump;
        trap->SetEnabled(enabled);
        e.EndBatch();
        return trap;
    }

    int Listed(const S_AudioTrap* trap) const {
        return static_cast<int>(std::count_if(
            manager->listAudioControllers.begin(), manager->listAudioControllers.end(),
            [trap](const engine::Ref<S_AudioTrap>& r) { return r.get() == trap; }));
    }
};
