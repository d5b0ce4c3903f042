/*
 * Checks the decibel conversion and the group tree of AudioMixer without playing sound. Volumes
 * are set by exposed parameter name in decibels, and EffectiveGain multiplies a group's linear
 * gain with those of its parents. The rest covers what the mixer refuses: unknown names, duplicate
 * groups, NaN and groups beyond the limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LogCapture.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {

using audiotest::LogCapture;

// The gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB and below it is exactly 0 instead of
// 0.0001, above 20 dB it stays at 10, and NaN counts as silence.
TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        float decibels, gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f},
        {-6.0206f, 0.5f},
        {-20.0f, 0.1f},
        {-40.0f, 0.01f},
        {-79.9f, 1.0116e-4f},
        {-80.0f, 0.0f},
        {-120.0f, 0.0f},
        {-1e9f, 0.0f},
        {6.0206f, 2.0f},
        {20.0f, 10.0f},
        {60.0f, 10.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        // The tolerance is relative with a tiny absolute part, so the 0.0001 gain at -79.9 dB
        // can't pass as zero.
        EXPECT_NEAR(DecibelToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f) << c.decibels;
    }
}

// Music and SFX are added without naming a parent, which places them under Master.
class GameMixer : public ::testing::Test {
protected:
    GameMixer() {
        music = mixer.AddGroup("Music");
        sfx = mixer.AddGroup("SFX");
        mixer.ExposeParameter("MasterVolume", "Master");
        mixer.ExposeParameter("MusicVolume", "Music");
        mixer.ExposeParameter("SfxVolume", "SFX");
    }
    AudioMixer mixer;
    int music = -1, sfx = -1;
};

TEST_F(GameMixer, ExposedParametersSetGroupVolumes) {
    EXPECT_EQ(mixer.FindGroup("Master"), AudioMixer::kMasterGroup);
    EXPECT_EQ(mixer.FindGroup("Music"), music);
    EXPECT_EQ(mixer.FindGroup("SFX"), sfx);
    EXPECT_EQ(mixer.FindGroup("Voice"), -1);

    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    // Starts at a value the mixer was never given, so the check below shows that GetFloat wrote to
    // it.
    float value = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -6.0206f);
    // A group is heard through its parents.
    EXPECT_NEAR(mixer.EffectiveGain(music), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveGain(sfx), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveGain(AudioMixer::kMasterGroup), 0.5f, 1e-4f);
}

// What the kit writes for a level of 0: 20·log10(0 + 0.000001) = -120 dB. It is stored as
// given and is silence, and so is the -80 dB the other kit manager uses for "off".
TEST_F(GameMixer, KitLevelsOfMinus120AndMinus80AreSilence) {
    const float kitOff = 20.0f * std::log10(0.0f + 0.000001f);
    ASSERT_FLOAT_EQ(kitOff, -120.0f);
    mixer.SetFloat("MasterVolume", kitOff);
    float value = 0.0f;
    mixer.GetFloat("MasterVolume", value);
    EXPECT_FLOAT_EQ(value, -120.0f);
    EXPECT_EQ(mixer.EffectiveGain(sfx), 0.0f);
    EXPECT_EQ(mixer.EffectiveGain(music), 0.0f);

    // This is about 0.00001 dB, the same formula at a level of 1, and brings Master back to
    // practically full gain.
    mixer.SetFloat("MasterVolume", 20.0f * std::log10(1.0f + 0.000001f));
    mixer.SetFloat("SfxVolume", -80.0f);
    EXPECT_EQ(mixer.EffectiveGain(sfx), 0.0f);
    EXPECT_NEAR(mixer.EffectiveGain(music), 1.0f, 1e-4f);
}

TEST_F(GameMixer, UnknownParametersAndBadValuesAreRefused) {
    LogCapture log;
    // A failed GetFloat must leave the caller's variable alone, which the 7 makes visible.
    float value = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("SFXVol", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("SFXVol", value));
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(log.Count("\"SFXVol\""), 1) << "warned once per name";

    mixer.SetFloat("SfxVolume", -3.0f);
    EXPECT_FALSE(mixer.SetFloat("SfxVolume", std::numeric_limits<float>::quiet_NaN()));
    mixer.GetFloat("SfxVolume", value);
    EXPECT_FLOAT_EQ(value, -3.0f) << "a refused value leaves the volume as it was";

    EXPECT_EQ(mixer.AddGroup("SFX"), -1) << "names are unique";
    EXPECT_EQ(mixer.AddGroup("Voice", "Nowhere"), -1);
    EXPECT_FALSE(mixer.ExposeParameter("VoiceVolume", "Voice"));
    // The two are the duplicate "SFX" and the unknown parent "Nowhere".
    EXPECT_EQ(log.Count("cannot add group"), 2);
    // Indices just outside either end of the range read as silence, so a failed AddGroup's -1 can
    // be passed on here.
    EXPECT_EQ(mixer.EffectiveGain(-1), 0.0f);
    EXPECT_EQ(mixer.EffectiveGain(AudioMixer::kMaxGroups), 0.0f);
}

TEST(AudioMixer, GroupsRunOutAtTheLimit) {
    LogCapture log;
    AudioMixer mixer;
    // Counting starts at 1 because Master already takes a place: kMaxGroups - 1 additions fill the
    // mixer.
    for (int i = 1; i < AudioMixer::kMaxGroups; ++i) {
        EXPECT_EQ(mixer.AddGroup("g" + std::to_string(i)), i);
    }
    EXPECT_EQ(mixer.AddGroup("one too many"), -1);
    EXPECT_EQ(mixer.GroupCount(), AudioMixer::kMaxGroups);
}

}  // namespace
}  // namespace engine
