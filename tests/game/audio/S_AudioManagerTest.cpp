/*
 * Checks the kit's S_AudioManager: mixer levels, the pool of players, background music and effects
 * with a minimum gap. Prefs set before Build() decide the mixer levels. Playing a sound takes an
 * S_AudioItem from the idle queue, or creates one if the queue is empty, and the item goes back
 * when its clip ends. Looping music keeps its player, which is why the idle count is the main
 * evidence in these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "API/Sound/Script/AudioVolumnParamName.h"
#include "engine/prefs/Prefs.h"
#include "tests/game/audio/KitAudioScene.h"

using engine::Prefs;
using P = AudioVolumnParamName;

namespace {
float Param(engine::AudioMixer& mixer, const char* name) {
    // Starts at 999, far from the levels expected here, so that a failed lookup does not pass for
    // a real level.
    float db = 999.0f;
    EXPECT_TRUE(mixer.GetFloat(name, db)) << name;
    return db;
}
int LinesWith(const engine::testing::TestWorld& world, std::string_view fragment) {
    int count = 0;
    for (const std::string& line : world.logLines())
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}
}  // namespace

TEST(S_AudioManager, MixerLevelsFollowTheStoredSwitchesAndVolumes) {
    struct Case {
        const char* name;
        std::function<void()> store;
        float master, sfx, music;
    };
    // The expected levels fit 20 * log10(volume + 0.000001). Full volume gives almost 0 dB, a
    // switched-off group gives 20 * log10(0.000001) = -120 dB, and half volume gives -6.0206 dB.
    // The small offset keeps the logarithm finite at zero.
    const float zero = 20.0f * std::log10(1.000001f);
    // Each row changes at most one pref, so it also shows that the other two levels stay put. The
    // master switch does not touch the effects or music level, and a stored volume of 7, outside
    // the range 0 to 1, ends at full level.
    const Case cases[] = {
        {"defaults", [] {}, zero, zero, zero},
        {"all off", [] { Prefs::SetInt(S_AudioManager::IS_ALL_ON_KEY, 0); }, -120.0f, zero, zero},
        {"effects off", [] { Prefs::SetInt(S_AudioManager::IS_SFX_ON_KEY, 0); }, zero, -120.0f,
         zero},
        {"music off", [] { Prefs::SetInt(S_AudioManager::IS_MUSIC_ON_KEY, 0); }, zero, zero,
         -120.0f},
        // The kit reads its booleans as "== 1".
        {"effects stored as 2", [] { Prefs::SetInt(S_AudioManager::IS_SFX_ON_KEY, 2); }, zero,
         -120.0f, zero},
        {"half effects volume", [] { Prefs::SetFloat(S_AudioManager::SFX_VOLUME_KEY, 0.5f); }, zero,
         -6.0206f, zero},
        {"music volume 0.1", [] { Prefs::SetFloat(S_AudioManager::BG_MUSIC_VOLUME_KEY, 0.1f); },
         zero, zero, -20.0f},
        {"damaged volume", [] { Prefs::SetFloat(S_AudioManager::SFX_VOLUME_KEY, 7.0f); }, zero,
         zero, zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitAudioScene s;
        // Must run before Build(), where the manager wakes and sets the mixer.
        c.store();
        s.Build();
        EXPECT_NEAR(Param(s.mixer(), P::MasterVolume), c.master, 1e-3f);
        EXPECT_NEAR(Param(s.mixer(), P::SfxVolume), c.sfx, 1e-3f);
        EXPECT_NEAR(Param(s.mixer(), P::MusicVolume), c.music, 1e-3f);
    }
}

TEST(S_AudioManager, AllOffSilencesByLevelNotByMute) {
    KitAudioScene s;
    Prefs::SetInt(S_AudioManager::IS_ALL_ON_KEY, 0);
    s.Build();
    S_AudioItem* item = s.manager->PlaySFX(s.hit);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->source()->mute);
    EXPECT_TRUE(item->IsPlaying());
    const int sfx = s.mixer().FindGroup("SFX");
    EXPECT_EQ(item->source()->outputAudioMixerGroup, sfx);
    // The SFX group's own level is still full; its effective gain is zero because the master level
    // above it is down. That is why the item can keep playing unheard.
    EXPECT_FLOAT_EQ(s.mixer().EffectiveGain(sfx), 0.0f);

    // Flips the stored 0 to 1 and returns the new state. The mixer follows at once, with no frame
    // in between.
    EXPECT_TRUE(s.manager->TurnOnOffAll());
    EXPECT_EQ(Prefs::GetInt(S_AudioManager::IS_ALL_ON_KEY, -1), 1);
    EXPECT_NEAR(Param(s.mixer(), P::MasterVolume), 0.0f, 1e-3f);
    EXPECT_GT(s.mixer().EffectiveGain(sfx), 0.99f);
}

TEST(S_AudioManager, TheClickPlayerReturnsToTheIdleQueueWhenTheClickEnds) {
    KitAudioScene s;
    s.Build();
    ASSERT_EQ(s.Idle(), 2);
    ASSERT_EQ(s.Players(), 2);

    s.manager->PlayButtonClickSFX();
    EXPECT_EQ(s.Idle(), 1);
    // The click lasts 0.25 s, so about 0.1 s of it is left after this wait. The check below allows
    // 0.2 s for the rest and the return to the queue.
    s.world.Seconds(0.15f);
    EXPECT_EQ(s.Idle(), 1) << "still clicking";
    const double start = s.world.time().time;
    EXPECT_TRUE(s.world.FramesUntil([&] { return s.Idle() == 2; }, 60));
    EXPECT_LT(s.world.time().time - start, 0.2);
    EXPECT_EQ(s.Players(), 2) << "the pool did not grow";
    for (const auto& item : s.manager->UnuseAudioItems)
        EXPECT_FALSE(item->gameObject().activeSelf());
}

TEST(S_AudioManager, APausedOneShotIsNotTakenForOneThatEnded) {
    KitAudioScene s;
    s.Build();
    S_AudioItem* item = s.manager->PlaySFX(s.hit);
    ASSERT_NE(item, nullptr);
    item->PauseSound();
    // The 0.2 s clip would have ended long ago had it not been paused. A paused source is not
    // playing either, so that alone must not count as the end, or the player would be handed out
    // again while still in use.
    s.world.Seconds(0.5f);
    EXPECT_EQ(s.Idle(), 1);
    EXPECT_TRUE(item->gameObject().activeSelf());
    item->UnPauseSound();
    EXPECT_TRUE(s.world.FramesUntil([&] { return s.Idle() == 2; }, 30));
}

TEST(S_AudioManager, ThePoolGrowsWhenNoPlayerIsIdleAndEveryoneComesBack) {
    KitAudioScene s;
    // With one player in the pool, three overlapping sounds force two more to be created. They are
    // kept afterwards, so the idle count ends at 3, not 1.
    s.Build([](S_AudioManager& m) { m.defaultAudioItemAmout = 1; });
    s.manager->PlayButtonClickSFX();
    s.manager->PlayButtonClickSFX();
    s.manager->PlaySFX(0);
    EXPECT_EQ(s.Players(), 3);
    EXPECT_EQ(s.Idle(), 0);
    // Longer than the longest clip in use, the 0.25 s click.
    s.world.Seconds(0.4f);
    EXPECT_EQ(s.Idle(), 3);
}

TEST(S_AudioManager, AMissingClickClipOrIndexIsReportedAndPlaysNothing) {
    KitAudioScene s;
    s.Build([](S_AudioManager& m) { m.buttonClickAudio = nullptr; });
    s.manager->PlayButtonClickSFX();
    s.manager->PlayButtonClickSFX();
    // The missing click clip is reported once for two presses, while each bad index below adds its
    // own line.
    EXPECT_EQ(LinesWith(s.world, "no button click clip"), 1);
    EXPECT_EQ(s.manager->PlaySound(nullptr, AudioMixerGroupType::SFX, false), nullptr);

    // There is one effect clip, so 1 is the first index past the end; -1 covers the other side.
    s.manager->PlaySFX(1);
    s.manager->PlaySFX(-1);
    EXPECT_EQ(LinesWith(s.world, "Index out of clips count"), 2);
    s.manager->ChangeBGMusic(2);
    EXPECT_TRUE(s.world.Logged("Index out of music clip count"));
    // No failed call may take a player from the queue, since without a clip it would have no end
    // to come back at.
    EXPECT_EQ(s.Idle(), 2);
    EXPECT_EQ(s.manager->bgAudioItem.get(), nullptr);
}

TEST(S_AudioManager, MusicLoopsOnOnePlayerInTheMusicGroup) {
    KitAudioScene s;
    s.Build();
    s.manager->ChangeBGMusic(0);
    S_AudioItem* music = s.manager->bgAudioItem.get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(s.manager->playingBGMusicIndex, 0);
    EXPECT_EQ(s.manager->playingBGMusicID, s.songA);
    EXPECT_EQ(music->source()->clip, s.songA);
    EXPECT_TRUE(music->source()->loop);
    EXPECT_EQ(music->source()->outputAudioMixerGroup, s.mixer().FindGroup("Music"));

    s.world.Seconds(2.5f);  // past the clip's end: a loop has no end to come back at
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(s.Idle(), 1);

    s.manager->ChangeBGMusic(1);
    // Changing the song reuses the player that already holds the music, so songs never overlap and
    // the pool loses one player at most.
    EXPECT_EQ(s.manager->bgAudioItem.get(), music);
    EXPECT_EQ(music->source()->clip, s.songB);
    s.manager->ChangeBGMusic(s.songA);
    // Choosing by clip must also update the index, here back from 1 to 0.
    EXPECT_EQ(s.manager->playingBGMusicIndex, 0);
    EXPECT_EQ(music->source()->clip, s.songA);

    s.manager->PauseBGMusic();
    EXPECT_FALSE(music->IsPlaying());
    s.manager->UnPauseBGMusic();
    EXPECT_TRUE(music->IsPlaying());
}

TEST(S_AudioManager, ADelayedEffectPlaysAtMostOncePerGap) {
    KitAudioScene s;
    // At 2 s the clip outlasts the whole test, so no player returns and each drop in the idle
    // count is one play.
    const engine::AudioClip* longHit = s.clips.Make("long_hit", 2.0f);
    s.Build([](S_AudioManager& m) { m.defaultAudioItemAmout = 5; });
    s.manager->PlayDelaySFX(longHit, 0.5f);
    EXPECT_EQ(s.Idle(), 4) << "a clip that never played plays at once";
    s.manager->PlayDelaySFX(longHit, 0.5f);
    EXPECT_EQ(s.Idle(), 4);
    s.world.RealSeconds(0.3f);  // within the gap of 0.5 s the last play asked for
    // The gap that counts is the one given with the last play that sounded. This call comes 0.3 s
    // later and asks for 0.2, but is refused because 0.5 still holds. At 0.6 s the next call plays
    // and sets the gap to 0.2, so the one at 0.85 s plays too.
    s.manager->PlayDelaySFX(longHit, 0.2f);
    EXPECT_EQ(s.Idle(), 4);
    s.world.RealSeconds(0.3f);
    s.manager->PlayDelaySFX(longHit, 0.2f);
    EXPECT_EQ(s.Idle(), 3);
    s.world.RealSeconds(0.25f);  // past the new gap of 0.2 s
    s.manager->PlayDelaySFX(longHit, 0.2f);
    EXPECT_EQ(s.Idle(), 2);
    s.manager->PlayDelaySFX(nullptr, 0.2f);
    // The clip has one record however often it was played, and the null clip adds none.
    EXPECT_EQ(s.manager->soundPlayers.size(), 1u);
}

TEST(S_AudioManager, A3DEffectIsPlacedAndAFinishActionRunsOnce) {
    KitAudioScene s;
    s.Build();
    S_AudioItem* item = s.manager->PlaySFX(s.hit, true, engine::Vector3(1, 2, 3));
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(item->maxDistance, 30.0f);
    EXPECT_FLOAT_EQ(item->transform().position().y, 2.0f);
    int extra = 0;
    // Added on top of the player's own return to the queue: both must happen when the clip ends.
    item->AddFinishAction([&] { ++extra; });
    s.world.Seconds(0.5f);
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(s.Idle(), 2);
    // The flag has to be cleared by then, because the same player will be used for another sound.
    EXPECT_FALSE(item->finished);
}
