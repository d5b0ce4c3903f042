/*
 * Tests AudioSource as a game uses it, as a component in a test world whose engine owns the Audio
 * subsystem. A source's public fields are plain values that reach its output channel in the audio
 * phase of a frame, or at once when a playback method is called. Tests therefore set fields, step
 * frames or make a call, and then read the source's state, the voice count or a rendered level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Uses the clip's own default sample rate, so the length comes out right whatever that default is.
AudioClip ConstantClip(double seconds, float value = 0.5f) {
    AudioClip clip;
    clip.name = "constant";
    clip.samples.assign(static_cast<std::size_t>(seconds * clip.sampleRate), value);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        source = world.Create("speaker").AddComponent<AudioSource>();
        source->clip = &half;
    }
    Audio& audio() { return world.engine().GetSubsystem<Audio>(); }
    // The level the source's clips are heard at now (renders, and so advances, one block).
    float Level() {
        // The block is 16 frames at 44100 Hz, under 0.4 ms, so measuring a level hardly moves the
        // clips on.
        std::vector<float> block(16);
        audio().output().Render(block.data(), 16, 44100);
        return block[8];
    }

    testing::TestWorld world;
    AudioClip half = ConstantClip(0.5);
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotEndsOnItsOwnOnTheNullDevice) {
    source->PlayOneShot(&half, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    world.Frames(29);
    EXPECT_TRUE(source->isPlaying());
    world.Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().output().ActiveVoices(), 0);
}

// Playback runs on the unscaled clock: a paused game still hears its sounds end.
TEST_F(AudioSourceTest, PlaybackFollowsUnscaledTime) {
    // Scaled time stands still from here on, yet 15 frames must still bring the clip to 0.25 s.
    world.engine().time().timeScale = 0.0f;
    source->Play();
    world.Frames(15);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    world.Frames(15);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseKeepsTimeAndUnPauseResumes) {
    source->Play();
    world.Frames(12);  // 0.2 s
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    world.Frames(60);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    world.Frames(6);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, LoopPlaysOnPastTheClip) {
    source->loop = true;
    source->Play();
    // Three full loops of 0.5 s and 0.25 s of the fourth.
    world.Frames(105);  // 1.75 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    source->loop = false;  // heard at the next audio phase: the clip runs out this time round
    // The remaining 0.25 s take 15 frames, and without the loop flag the clip then ends.
    world.Frames(15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, FieldsReachTheMixAtTheAudioPhase) {
    source->Play();
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    source->volume = 0.5f;
    // Assigning the field isn't enough by itself. The frame's audio phase carries it to the
    // channel, and the level becomes 0.5 × 0.5.
    world.Frames(1);
    EXPECT_FLOAT_EQ(Level(), 0.25f);
    source->mute = true;
    world.Frames(1);
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source plays on, silently";
    source->PlayOneShot(&half, 2.0f);  // a call on the source pushes its fields at once
    source->mute = false;
    source->PlayOneShot(&half, 1.0f);
    // The main clip gives 0.5 × 0.5 = 0.25, the first one-shot doubles that and the second adds
    // 0.25 again. The first was started while muted and is heard now because mute belongs to the
    // channel, and the second call pushed the cleared flag without a frame in between.
    EXPECT_FLOAT_EQ(Level(), 0.25f + 0.5f + 0.25f);
}

TEST_F(AudioSourceTest, MixerGroupsAndTheKitsSilentLevel) {
    ASSERT_TRUE(source->SetOutputGroup("SFX"));
    // A refused name leaves the earlier choice in place: the source still follows SfxVolume below.
    EXPECT_FALSE(source->SetOutputGroup("Voices"));
    AudioSource* music = world.Create("music").AddComponent<AudioSource>();
    ASSERT_TRUE(music->SetOutputGroup("Music"));
    music->clip = &half;
    music->volume = 0.5f;
    source->Play();
    music->Play();
    // 0.5 from the source plus 0.5 × 0.5 from the music.
    EXPECT_FLOAT_EQ(Level(), 0.75f);
    EXPECT_TRUE(audio().mixer().SetFloat("SfxVolume", -120.0f));
    EXPECT_FLOAT_EQ(Level(), 0.25f);
    EXPECT_TRUE(audio().mixer().SetFloat("MasterVolume", -80.0f));
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, OutputResetStopsEverySound) {
    AudioSource* other = world.Create("other").AddComponent<AudioSource>();
    source->loop = true;
    source->Play();
    other->PlayOneShot(&half);
    // Pausing makes isPlaying false by itself, so the voice count is what proves the paused
    // one-shot is gone.
    other->Pause();
    const AudioConfiguration config = audio().GetConfiguration();
    audio().Reset(config);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(audio().output().ActiveVoices(), 0);
    EXPECT_EQ(audio().GetConfiguration(), config);
    source->Play();  // settings survive: still looping
    world.Frames(60);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisabledInactiveAndDestroyedSources) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying()) << "disabling stops";
    source->Play();
    source->PlayOneShot(&half);
    EXPECT_FALSE(source->isPlaying());
    // The count covers the world's whole log, so nothing else may have been logged up to here
    // either.
    EXPECT_EQ(world.logLines().size(), 1u) << "one warning, however often it is asked";
    source->SetEnabled(true);

    source->playOnAwake = true;
    // Switching the object off and on brings the component back, and that is when playOnAwake
    // takes effect. Setting the flag alone starts nothing.
    source->gameObject().SetActive(false);
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake starts it when it comes back";

    source->PlayOneShot(&half);
    Object::Destroy(&source->gameObject());
    // The count is read after a frame, which gives the destruction time to be carried out.
    world.Frames(1);
    EXPECT_EQ(audio().output().ActiveVoices(), 0) << "a destroyed source's sounds end with it";
}

TEST_F(AudioSourceTest, TheGamesBankIsSharedAndComplete) {
    const SoundBank& bank = audio().bank();
    ASSERT_NE(bank.Find("BGM2"), nullptr);
    testing::TestWorld second;
    EXPECT_EQ(&second.engine().GetSubsystem<Audio>().bank(), &bank) << "synthesised once";

    source->clip = bank.Find("jump");
    source->Play();
    // The extra 0.02 s is slightly more than a 60 Hz frame, so rounding to whole frames can't stop
    // short of the clip's end.
    world.RealSeconds(static_cast<float>(source->clip->Length()) + 0.02f);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
