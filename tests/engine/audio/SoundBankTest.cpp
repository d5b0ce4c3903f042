/*
 * Checks that SoundBank turns JSON descriptions into sample data, both for the game's sounds.json
 * and for small banks written inline. The inline banks go through BankOf and cover clip lengths,
 * the shape and level of the synthesised sound, and damaged input. Loading is tolerant: a bad
 * entry is left out and a bad bank comes back empty, each with a log line, so many tests pair the
 * bank with a LogCapture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LogCapture.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/ContentPath.h"

namespace engine {
namespace {

using audiotest::LogCapture;

// "test bank" only labels the source of the text. No file is read, in contrast to LoadFile.
SoundBank BankOf(const char* text) {
    auto json = Json::parse(text);
    return SoundBank::FromJson(json, "test bank");
}

// Every clip the game asks for by name, plus the scene content the game is assembled with.
TEST(SoundBank, ContentBankHoldsEveryClipTheGamePlays) {
    LogCapture log;
    const SoundBank bank = SoundBank::LoadFile(ContentPath("sounds.json"));
    // front() would be undefined on an empty list, but gtest evaluates the streamed message only
    // when the check fails, and then there is a line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const char* names[] = {
        "BGM2", "popupscreen", "checkpoint", "UI-win", "Fall", "oof death sound", "SFX_Hit_Sound",
        "etfx_explosion_poof", "jump", "JumpDown", "SFX_Hit", "rocket_shoot", "explo_rocket",
        "explo_wall", "explo_metal", "interact", "door_metal_open", "door_slide", "door_lift",
        "item_pickup", "box",
        // scene content: the kit's click, footsteps, traps, mini game, stand voices
        "button_click", "footstep_1", "footstep_2", "footstep_3", "footstep_pipe_1",
        "footstep_pipe_2", "footstep_climb_1", "footstep_climb_2", "SFX_Bear_Trap", "trap_explode",
        "trap_hum", "ball_roll", "booster_hum", "laser", "minigame_song_1", "minigame_song_2",
        "minigame_song_3", "voice_skin_2", "voice_skin_4"};
    for (const char* name : names) {
        const AudioClip* clip = bank.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->Length(), 0.02) << name;
        // One sample beyond 0.05 is enough, which catches clips that have a length but were
        // synthesised as silence.
        const bool peaks = std::any_of(clip->samples.begin(), clip->samples.end(),
                                       [](float s) { return std::abs(s) > 0.05f; });
        EXPECT_TRUE(peaks) << name << " is silent";
    }
    // Makes the list binding in both directions: a clip added to sounds.json must be added to the
    // names above as well.
    EXPECT_EQ(bank.Clips().size(), std::size(names));
    // Music long enough to loop without wearing on the ear.
    EXPECT_GE(bank.Find("BGM2")->Length(), 6.0);
}

TEST(SoundBank, ClipLengthsAndSampleCounts) {
    struct Case {
        const char* entry;
        double seconds;
    };
    // Without "length", a clip lasts notes × noteLength × repeat, so 2 × 0.1 × 3 = 0.6 s, and a
    // null takes up a note's time too. With layers the longest counts: 3 × 0.25 = 0.75 s against
    // 0.2 s. An explicit length wins even when it cuts the notes short, as 0.3 s does with 1.0 s
    // of them.
    const Case cases[] = {
        {R"({"name": "a", "length": 0.5})", 0.5},
        {R"({"name": "a", "notes": [0, 4, null, 7], "noteLength": 0.1})", 0.4},
        {R"({"name": "a", "notes": [0, 4], "noteLength": 0.1, "repeat": 3})", 0.6},
        {R"({"name": "a", "layers": [{"notes": [0], "noteLength": 0.2},
                                     {"notes": [0, 0, 0], "noteLength": 0.25}]})",
         0.75},
        {R"({"name": "a", "length": 0.3, "notes": [0, 0, 0, 0], "noteLength": 0.25})", 0.3},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string(R"({"sampleRate": 16000, "clips": [)") + c.entry + "]}";
        const SoundBank bank = BankOf(text.c_str());
        const AudioClip* clip = bank.Find("a");
        ASSERT_NE(clip, nullptr) << c.entry;
        EXPECT_EQ(clip->sampleRate, 16000);
        // Rounds instead of truncating, since a product such as 0.6 × 16000 may land just below
        // the whole number.
        EXPECT_EQ(clip->SampleCount(), static_cast<std::size_t>(std::lround(c.seconds * 16000)))
            << c.entry;
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-4) << c.entry;
    }
}

TEST(SoundBank, SynthesisIsShapedBoundedAndRepeatable) {
    const char* text = R"({"clips": [
        {"name": "swept", "wave": "square", "pitch": 200, "pitchEnd": 2000, "noise": 0.3,
         "length": 0.5, "attack": 0.05, "release": 0.1, "volume": 1}]})";
    const SoundBank first = BankOf(text);
    const SoundBank second = BankOf(text);
    const AudioClip& clip = *first.Find("swept");
    EXPECT_EQ(clip.samples, second.Find("swept")->samples);  // noise seeded by the name
    EXPECT_NEAR(clip.samples.front(), 0.0f, 1e-6f);          // attack starts from silence
    EXPECT_LT(std::abs(clip.samples.back()), 0.01f);         // release ends in silence
    for (float s : clip.samples) ASSERT_LE(std::abs(s), 1.0f);

    // The sweep rises: more zero crossings in the last tenth than in the first.
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i)
            n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
        return n;
    };
    const std::size_t tenth = clip.SampleCount() / 10;
    // The windows compared are the second and the ninth tenth of the clip, 0.05 to 0.1 s and 0.4
    // to 0.45 s. The very first tenth is taken up by the 0.05 s attack.
    EXPECT_GT(crossings(8 * tenth, 9 * tenth), crossings(tenth, 2 * tenth));

    // The volume of a one-layer clip counts once; layers' volumes multiply the clip's.
    const SoundBank levels = BankOf(R"({"clips": [
        {"name": "one", "wave": "square", "length": 0.1, "attack": 0, "release": 0, "volume": 0.5},
        {"name": "two", "length": 0.1, "volume": 0.5, "layers": [
            {"wave": "square", "attack": 0, "release": 0, "volume": 0.5}]}]})");
    auto peak = [&](const char* name) {
        float p = 0.0f;
        for (float s : levels.Find(name)->samples) p = std::max(p, std::abs(s));
        return p;
    };
    // A square wave without attack or release sits at its full level, so the peak equals the
    // volume applied: 0.5 for one layer, and 0.5 × 0.5 for the layer inside a clip.
    EXPECT_FLOAT_EQ(peak("one"), 0.5f);
    EXPECT_FLOAT_EQ(peak("two"), 0.25f);
}

TEST(SoundBank, MalformedEntryIsSkippedWithALogLine) {
    // Each string is placed unchanged between two good entries. One wrong field refuses the whole
    // entry: a wrong type, an unknown wave or key, a length out of range, no way to tell the
    // length, or an empty layer list.
    const char* bad[] = {
        R"("just text")",
        R"({"length": 0.2})",
        R"({"name": "bad", "length": 0.2, "pitch": "high"})",
        R"({"name": "bad", "length": 0.2, "wave": "pulse"})",
        R"({"name": "bad", "length": -1})",
        R"({"name": "bad", "length": 600})",
        R"({"name": "bad"})",
        R"({"name": "bad", "length": 0.2, "sustain": 2})",
        R"({"name": "bad", "notes": [0, "C4"], "noteLength": 0.1})",
        R"({"name": "bad", "notes": [0, 4]})",
        R"({"name": "bad", "layers": []})",
        R"({"name": "bad", "layers": [{"wave": 3}], "length": 0.2})",
        R"({"name": "good", "length": 0.3})",  // a second "good" is refused too
    };
    for (const char* entry : bad) {
        // Created anew for each entry, so the count of one "skipped" line isn't mixed with those
        // of earlier entries.
        LogCapture log;
        const std::string text = std::string(R"({"clips": [{"name": "good", "length": 0.1}, )") +
                                 entry + R"(, {"name": "after", "length": 0.1}]})";
        const SoundBank bank = BankOf(text.c_str());
        EXPECT_EQ(bank.Clips().size(), 2u) << entry;
        EXPECT_NE(bank.Find("good"), nullptr);
        EXPECT_NE(bank.Find("after"), nullptr) << "the entries after a bad one still load";
        EXPECT_FALSE(bank.Contains("bad"));
        // 0.1 s at 22050 Hz. If the later "good" of 0.3 s had replaced it, there would be 6615
        // samples.
        EXPECT_EQ(bank.Find("good")->SampleCount(), 2205u) << "the earlier clip of a name wins";
        EXPECT_EQ(log.Count("skipped"), 1) << entry;
    }
}

TEST(SoundBank, DamagedBankGivesAnEmptyBankAndALogLine) {
    // In turn: the top level is not an object, "clips" is not a list, and "clips" is absent.
    const char* banks[] = {R"([1, 2])", R"({"clips": "none"})", R"({})"};
    for (const char* text : banks) {
        LogCapture log;
        const SoundBank bank = BankOf(text);
        EXPECT_TRUE(bank.Clips().empty());
        EXPECT_EQ(log.Count("sound bank is empty"), 1) << text;
    }
    LogCapture log;
    const SoundBank missing = SoundBank::LoadFile("/nonexistent/sounds.json");
    EXPECT_TRUE(missing.Clips().empty());
    EXPECT_GE(log.Count("/nonexistent/sounds.json"), 1);

    LogCapture rateLog;
    // An unusable rate doesn't cost the bank its clips. It falls back to 22050 Hz with one log
    // line, and the 0.1 s clip gets 2205 samples at that rate.
    const SoundBank odd = BankOf(R"({"sampleRate": 3, "clips": [{"name": "a", "length": 0.1}]})");
    EXPECT_EQ(odd.SampleRate(), 22050);
    EXPECT_EQ(odd.Find("a")->SampleCount(), 2205u);
    EXPECT_EQ(rateLog.Count("sampleRate"), 1);
}

TEST(SoundBank, MissingClipIsNullAndWarnedOncePerName) {
    const SoundBank bank = BankOf(R"({"clips": [{"name": "a", "length": 0.1}]})");
    LogCapture log;
    // The bank is const, yet names already warned about are remembered between calls, so the
    // second lookup stays quiet.
    EXPECT_EQ(bank.Find("nope"), nullptr);
    EXPECT_EQ(bank.Find("nope"), nullptr);
    EXPECT_EQ(bank.Find("other"), nullptr);
    // The quotes are part of the fragment, so only a line naming exactly this clip is counted.
    EXPECT_EQ(log.Count("\"nope\""), 1);
    EXPECT_EQ(log.Count("\"other\""), 1);
    EXPECT_FALSE(bank.Contains("nope"));
}

}  // namespace
}  // namespace engine
