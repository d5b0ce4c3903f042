/*
 * Runs SoundManager in a throwaway world and checks three things: which instance survives, what
 * the stored switches do to the mixer, and when an effect source is free again. Each test builds a
 * SoundScene, adds managers through it and lets a frame pass before looking at the result. Sound
 * levels are read back from the world's own mixer, so they show what start-up set there.
 */
#include <gtest/gtest.h>

#include "TqExtension/Packages/Audio/Scripts/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "tests/game/audio/AudioTestClips.h"

using engine::Prefs;

namespace {
struct SoundScene {
    AudioTestClips clips;
    const engine::AudioClip* song = clips.Make("song", 1.0f);
    const engine::AudioClip* hit = clips.Make("hit", 0.2f);
    engine::testing::TestWorld world;

    SoundManager* Add(const char* name) {
        engine::Engine& e = world.engine();
        // The clip list is filled inside the batch, so the manager already has its song when the
        // batch ends.
        e.BeginBatch();
        auto* m = world.Create(name).AddComponent<SoundManager>();
        m->musicClips = {song};
        e.EndBatch();
        return m;
    }
    float Param(const char* name) {
        // 999 is far from the -10 and -80 expected below, so a parameter the mixer never filled in
        // cannot pass for a level.
        float db = 999.0f;
        world.engine().GetSubsystem<engine::Audio>().mixer().GetFloat(name, db);
        return db;
    }
};
}  // namespace

TEST(SoundManager, TheFirstInstanceStaysAndALaterOneRemovesItsRoot) {
    SoundScene s;
    SoundManager* first = s.Add("SoundManager");
    SoundManager* second = s.Add("SoundManager (2)");
    s.world.Frames(1);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(s.world.engine().Find("SoundManager (2)"), nullptr);
    (void)second;
    EXPECT_EQ(first->gameObject().scene(), &s.world.engine().persistentScene());
}

TEST(SoundManager, StartsItsMusicAndSetsLevelsFromTheStoredSwitches) {
    struct Case {
        int sfx, music;
        float sfxDb, musicDb;
    };
    for (Case c :
         {Case{1, 1, -10.0f, -10.0f}, Case{0, 1, -80.0f, -10.0f}, Case{1, 0, -10.0f, -80.0f}}) {
        SoundScene s;
        // The switches are stored before the manager exists, so that its start-up finds them.
        // Music switched off still plays and loops; only its level drops to -80.
        Prefs::SetInt(SoundManager::IsSFXOnKey, c.sfx);
        Prefs::SetInt(SoundManager::IsMusicOnKey, c.music);
        SoundManager* m = s.Add("SoundManager");
        s.world.Frames(1);
        ASSERT_NE(m->musicSource, nullptr);
        EXPECT_TRUE(m->musicSource->isPlaying());
        EXPECT_TRUE(m->musicSource->loop);
        EXPECT_FLOAT_EQ(s.Param(SoundManager::SFXVolParam), c.sfxDb);
        EXPECT_FLOAT_EQ(s.Param(SoundManager::MusicVolParam), c.musicDb);
    }
}

TEST(SoundManager, EffectSourcesAreReusedUnlessPlayingOrPausedByIt) {
    SoundScene s;
    SoundManager* m = s.Add("SoundManager");
    s.world.Frames(1);
    engine::AudioSource* a = m->PlaySFX(s.hit);
    engine::AudioSource* b = m->PlaySFX(s.hit);
    EXPECT_NE(a, b);
    m->PauseSFX();
    EXPECT_FALSE(a->isPlaying());
    engine::AudioSource* c = m->PlaySFX(s.hit);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(m->sfxSources.size(), 3u);
    // The half second outlasts the 0.2 s clip, so all three sources have finished and the first
    // one made is handed out again.
    m->UnPauseSFX();
    s.world.Seconds(0.5f);
    EXPECT_EQ(m->PlaySFX(s.hit), a);
    EXPECT_EQ(m->PlaySFX(nullptr), nullptr);
}
