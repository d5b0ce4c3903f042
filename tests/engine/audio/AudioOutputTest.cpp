/*
 * Exercises AudioOutput's channels, voices and mix on the null device, which needs no sound
 * hardware. A channel carries one main clip and any number of overlapping one-shots, each using a
 * voice from a pool shared by the channels. Playback moves on in two ways: Update advances it by a
 * given time, while Render produces samples and advances it by the length of the block. Tests
 * therefore count frames for timing and render small blocks to check levels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LogCapture.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

using audiotest::LogCapture;

// At 60 frames a second the 0.5 s clip lasts exactly 30 frames, which most of the frame counts
// here build on.
constexpr double kFrame = 1.0 / 60.0;

// With the same value in every sample, a rendered level can be compared at any position, whatever
// the rate conversion. The sample count is cut to a whole number: 0.5 s at 22050 gives 11025.
AudioClip ConstantClip(double seconds, float value = 0.5f, int rate = 22050) {
    AudioClip clip;
    clip.name = "constant";
    clip.sampleRate = rate;
    clip.samples.assign(static_cast<std::size_t>(seconds * rate), value);
    return clip;
}

class NullOutput : public ::testing::Test {
protected:
    NullOutput() : output(std::make_unique<NullAudioDevice>()) { channel = output.OpenChannel(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) output.Update(kFrame);
    }
    AudioOutput output;
    int channel = -1;
    AudioClip half = ConstantClip(0.5);
};

TEST_F(NullOutput, OneShotEndsOnItsOwnAfterItsClip) {
    output.PlayOneShot(channel, &half, 1.0f);
    EXPECT_TRUE(output.IsPlaying(channel));
    Frames(29);  // 0.483 s
    EXPECT_TRUE(output.IsPlaying(channel));
    Frames(1);  // 0.5 s
    EXPECT_FALSE(output.IsPlaying(channel));
    EXPECT_EQ(output.ActiveVoices(), 0) << "the voice went back to the pool";
}

// Time grows with the frames while the clip plays and reads 0 again once it has ended.
TEST_F(NullOutput, MainClipEndsAndTimeFollowsTheFrameClock) {
    output.Play(channel, &half);
    Frames(15);
    EXPECT_NEAR(output.Time(channel), 0.25, 1e-9);
    Frames(15);
    EXPECT_FALSE(output.IsPlaying(channel));
    EXPECT_EQ(output.Time(channel), 0.0);
}

TEST_F(NullOutput, LoopingClipWrapsAndKeepsPlaying) {
    // Settings left out of the braces take their defaults, so each SetChannel call describes the
    // channel completely.
    output.SetChannel(channel, {.loop = true});
    output.Play(channel, &half);
    Frames(75);  // 1.25 s: two and a half loops
    EXPECT_TRUE(output.IsPlaying(channel));
    EXPECT_NEAR(output.Time(channel), 0.25, 1e-6);
    // One-shots never loop, even on a looping channel.
    output.PlayOneShot(channel, &half, 1.0f);
    Frames(30);
    // The one-shot's 0.5 s are over after these 30 frames, so the voice still in use is the
    // looping clip's.
    EXPECT_EQ(output.ActiveVoices(), 1);
}

TEST_F(NullOutput, PauseKeepsTimeAndUnPauseResumes) {
    output.Play(channel, &half);
    output.PlayOneShot(channel, &half, 1.0f);
    Frames(6);  // 0.1 s
    output.Pause(channel);
    EXPECT_FALSE(output.IsPlaying(channel));
    Frames(120);
    EXPECT_NEAR(output.Time(channel), 0.1, 1e-9);
    EXPECT_EQ(output.ActiveVoices(), 2) << "paused clips keep their voices";
    output.UnPause(channel);
    EXPECT_TRUE(output.IsPlaying(channel));
    Frames(6);
    EXPECT_NEAR(output.Time(channel), 0.2, 1e-9);
    // 6 + 6 + 18 frames make the full 0.5 s of playing, and the 120 paused frames don't count. The
    // main clip and the one-shot end together.
    Frames(18);
    EXPECT_FALSE(output.IsPlaying(channel)) << "both end 0.5 s of playing later";
}

TEST_F(NullOutput, PlayRestartsAndStopEndsEverything) {
    output.Play(channel, &half);
    Frames(12);
    output.Pause(channel);
    // Play on a paused channel lifts the pause and starts from 0 instead of resuming at 0.2 s.
    output.Play(channel, &half);
    EXPECT_TRUE(output.IsPlaying(channel));
    EXPECT_EQ(output.Time(channel), 0.0);
    output.PlayOneShot(channel, &half, 1.0f);
    output.Stop(channel);
    EXPECT_FALSE(output.IsPlaying(channel));
    EXPECT_EQ(output.ActiveVoices(), 0);

    output.SetTime(channel, 0.4);  // where the next Play starts
    output.Play(channel, &half);
    EXPECT_NEAR(output.Time(channel), 0.4, 1e-9);
    // Starting at 0.4 s leaves 0.1 s of the clip, which is these 6 frames.
    Frames(6);
    EXPECT_FALSE(output.IsPlaying(channel));
}

TEST_F(NullOutput, MutedChannelPlaysOnSilently) {
    output.SetChannel(channel, {.mute = true});
    output.Play(channel, &half);
    std::vector<float> block(512);
    // Rendering alone advances the clip, here by 512 / 44100 s or about 0.012 s, even though the
    // output is zero.
    output.Render(block.data(), 512, 44100);
    for (float s : block) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(output.IsPlaying(channel));
    EXPECT_NEAR(output.Time(channel), 512.0 / 44100.0, 1e-9);
    output.SetChannel(channel, {.mute = false});
    output.Render(block.data(), 512, 44100);
    EXPECT_FLOAT_EQ(block[100], 0.5f);
}

TEST_F(NullOutput, ResetStopsEverySoundAndKeepsSettings) {
    const int other = output.OpenChannel();
    output.SetChannel(channel, {.volume = 0.5f, .loop = true});
    output.Play(channel, &half);
    output.PlayOneShot(other, &half, 1.0f);
    // A paused sound still holds its voice, so this checks that Reset drops paused voices along
    // with playing ones.
    output.Pause(other);
    const AudioConfiguration config{.sampleRate = 48000, .bufferFrames = 256, .channels = 1};
    output.Reset(config);
    EXPECT_EQ(output.ActiveVoices(), 0);
    EXPECT_FALSE(output.IsPlaying(channel));
    EXPECT_FALSE(output.IsPlaying(other));
    EXPECT_EQ(output.Configuration(), config);

    output.Play(channel, &half);  // still looping at half volume
    std::vector<float> block(64);
    output.Render(block.data(), 64, 48000);
    // The clip's 0.5 times the channel volume of 0.5, which shows the volume outlived the reset.
    EXPECT_FLOAT_EQ(block[10], 0.25f);
    // 1.5 s is three times the clip's length, so only a channel that still loops can be playing.
    Frames(90);
    EXPECT_TRUE(output.IsPlaying(channel));
}

// The shared mix: voices times channel volume, one-shot scale and group gain, summed
// and clamped; clips of another rate are stepped through at theirs.
TEST_F(NullOutput, MixSumsVoicesTimesGainsAndClamps) {
    const int music = output.Mixer().AddGroup("Music");
    output.Mixer().ExposeParameter("MusicVolume", "Music");
    output.Mixer().SetFloat("MusicVolume", -6.0206f);
    const int quiet = output.OpenChannel();
    output.SetChannel(quiet, {.volume = 0.5f, .group = music});
    AudioClip ramp;
    ramp.name = "ramp";
    ramp.sampleRate = 22050;
    for (int i = 0; i < 100; ++i) ramp.samples.push_back(i / 100.0f);

    output.PlayOneShot(quiet, &ramp, 2.0f);  // 0.5 volume × 2 scale × 0.5 group = 0.5
    std::vector<float> block(8);
    output.Render(block.data(), 8, 44100);
    // Two output frames per clip sample; the odd ones halfway between two samples.
    EXPECT_NEAR(block[0], 0.0f, 1e-6f);
    // The first two ramp samples are 0 and 0.01. Halfway between them lies 0.005, which the gain
    // of 0.5 then scales.
    EXPECT_NEAR(block[1], 0.5f * 0.005f, 1e-6f);
    EXPECT_NEAR(block[2], 0.5f * 0.01f, 1e-6f);

    const AudioClip loud = ConstantClip(0.5, 0.9f);
    output.PlayOneShot(channel, &loud, 1.0f);
    output.PlayOneShot(channel, &loud, 1.0f);
    // The first block used up 4 ramp samples, so the ramp now adds 0.04 × 0.5 = 0.02 to the two
    // loud voices. The sum of 1.82 is what gets clamped.
    output.Render(block.data(), 8, 44100);
    EXPECT_FLOAT_EQ(block[0], 1.0f) << "0.9 + 0.9 + ramp clamps at full scale";
    // The ramp goes on playing in its silenced group, while Stop removes the loud one-shots on the
    // other channel. Both are needed for a zero block.
    output.Mixer().SetFloat("MusicVolume", -120.0f);
    output.Stop(channel);
    output.Render(block.data(), 8, 44100);
    EXPECT_EQ(block[0], 0.0f);
}

TEST_F(NullOutput, FullVoicePoolDropsWithOneWarning) {
    LogCapture log;
    // The five requests beyond the pool are dropped without cutting off a sound already playing,
    // and share a single warning.
    for (int i = 0; i < AudioOutput::kMaxVoices + 5; ++i) output.PlayOneShot(channel, &half, 1.0f);
    EXPECT_EQ(output.ActiveVoices(), AudioOutput::kMaxVoices);
    EXPECT_EQ(log.Count("voices are busy"), 1);
    Frames(30);
    EXPECT_EQ(output.ActiveVoices(), 0);
    output.PlayOneShot(channel, &half, 1.0f);
    EXPECT_EQ(output.ActiveVoices(), 1);
}

TEST_F(NullOutput, ClosedOrUnknownChannelsAreIgnored) {
    output.CloseChannel(channel);
    output.Play(channel, &half);
    output.PlayOneShot(channel, &half, 1.0f);
    output.PlayOneShot(99, &half, 1.0f);
    output.Play(99, nullptr);
    EXPECT_FALSE(output.IsPlaying(channel));
    EXPECT_EQ(output.ActiveVoices(), 0);
    // Since the number is handed out again, code that closes a channel must forget it, or it would
    // later act on somebody else's.
    EXPECT_EQ(output.OpenChannel(), channel) << "closed channels are reused";

    // A clip without samples must not hold a voice for good: it is over by the next update.
    const AudioClip empty = ConstantClip(0.0);
    output.PlayOneShot(channel, &empty, 1.0f);
    Frames(1);
    EXPECT_FALSE(output.IsPlaying(channel));
}

// A device whose Open always fails, with an error text the test can look for in the log.
class UnopenableDevice final : public AudioDevice {
public:
    const char* Name() const override { return "test"; }
    bool Open(const AudioConfiguration&, AudioOutput&) override { return false; }
    void Close() override {}
    void Advance(double) override {}
    AudioConfiguration Obtained() const override { return {}; }
    const char* LastError() const override { return "no speakers"; }
};

TEST(AudioOutput, DeviceThatCannotOpenFallsBackToNullOnce) {
    LogCapture log;
    AudioOutput output(std::make_unique<UnopenableDevice>());
    EXPECT_STREQ(output.DeviceName(), "null");
    EXPECT_EQ(log.Count("no speakers"), 1);
    // A second configuration must not bring a second warning, so the count below covers both the
    // constructor and this reset.
    output.Reset({});
    EXPECT_EQ(log.Count("could not be opened"), 1);

    const int channel = output.OpenChannel();
    const AudioClip clip = ConstantClip(0.1);
    output.PlayOneShot(channel, &clip, 1.0f);
    // Six frames are 0.1 s, the length of the clip.
    for (int i = 0; i < 6; ++i) output.Update(kFrame);
    EXPECT_FALSE(output.IsPlaying(channel)) << "the fallback still keeps time";
}

}  // namespace
}  // namespace engine
