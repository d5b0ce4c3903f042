/*
 * Builds a world with one S_AudioManager, a few silent clips and a small pool of players for the
 * tests of the kit's sound code. A test writes its prefs, calls Build(), and then watches players
 * leave and rejoin the pool through Idle() and Players(). Until Build() has run, manager is null
 * and those two must not be called.
 */
#pragma once
// The kit audio manager as a scene holds it: stored switches first, then the manager
// wakes configured and has its first frame.
#include <functional>

#include "API/Sound/Script/S_AudioItem.h"
#include "API/Sound/Script/S_AudioManager.h"
#include "engine/audio/Audio.h"
#include "engine/testing/TestWorld.h"
#include "tests/game/audio/AudioTestClips.h"

struct KitAudioScene {
    AudioTestClips clips;  // outlives the world
    const engine::AudioClip* click = clips.Make("button_click", 0.25f);
    const engine::AudioClip* hit = clips.Make("hit", 0.2f);
    const engine::AudioClip* songA = clips.Make("song_a", 1.0f);
    const engine::AudioClip* songB = clips.Make("song_b", 1.0f);

    engine::testing::TestWorld world;
    S_AudioManager* manager = nullptr;

    void Build(const std::function<void(S_AudioManager&)>& configure = {}) {
        engine::Engine& e = world.engine();
        e.BeginBatch();
        manager = world.Create("AudioManager").AddComponent<S_AudioManager>();
        manager->defaultAudioItemAmout = 2;
        manager->buttonClickAudio = click;
        manager->SFXClips = {hit};
        manager->BGMusicClips = {songA, songB};
        // Runs after the defaults, so a test can override them before the batch ends.
        if (configure) configure(*manager);
        e.EndBatch();
        world.Frames(1);
    }

    engine::AudioMixer& mixer() { return world.engine().GetSubsystem<engine::Audio>().mixer(); }
    int Idle() const { return static_cast<int>(manager->UnuseAudioItems.size()); }
    // Counts busy players as well as idle ones.
    int Players() const { return manager->transform().childCount(); }
};
