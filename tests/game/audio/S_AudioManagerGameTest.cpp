/*
 * Checks how S_AudioManagerGame turns the stored music and effects settings into what its sources
 * do. A test builds a GameAudioScene, calls the manager, and reads the result from the sources,
 * the prefs, the log and the static SetSFX event. The effects switch stops named sounds from
 * starting, while the music switch mutes a source that keeps playing. Ins and SetSFX are static,
 * so what a scene leaves in them matters to the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "tests/game/audio/GameAudioScene.h"

using engine::Prefs;

namespace {

// Counts matching lines, not matches: a line that holds the fragment twice still adds one.
int LinesWith(const engine::testing::TestWorld& world, std::string_view fragment) {
    int count = 0;
    for (const std::string& line : world.logLines())
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

// Hears the effects notification the way a trap or the rolling ball does.
struct SwitchListener : engine::Component {
    std::vector<bool> heard;
    void Listen() {
        // Passing *this ties the subscription to the component, so the event can drop it once the
        // component is destroyed.
        S_AudioManagerGame::SetSFX.AddListener(*this, [this](bool on) { heard.push_back(on); });
    }
};

}  // namespace

TEST(S_AudioManagerGame, TheEffectsSwitchSilencesNamedSoundsButNotTheCustomOne) {
    struct Case {
        int sfx;
        bool namedPlay;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.sfx);
        GameAudioScene s;
        s.Build(1, c.sfx);

        s.manager->PlayOneShotInDictionary("jump");
        EXPECT_EQ(s.own->isPlaying(), c.namedPlay);
        // No frame passes between the calls, so without Stop() the 0.3 s jump would still be
        // playing and the next check would prove nothing.
        s.own->Stop();
        s.manager->PlayOneShotInDictionary("jump", 0.5f);
        EXPECT_EQ(s.own->isPlaying(), c.namedPlay);
        s.own->Stop();
        s.manager->RunSfxAudio("JumpDown", 0.5f);
        EXPECT_EQ(s.second->isPlaying(), c.namedPlay);
        EXPECT_FALSE(s.own->isPlaying()) << "RunSfxAudio goes through the second source";

        // The custom call is given the clip itself and ignores the switch, so it is heard in both
        // cases.
        s.manager->PlayeOneShotCustom(s.swing, 1.0f);
        EXPECT_TRUE(s.own->isPlaying());
    }
}

TEST(S_AudioManagerGame, UnknownNamesPlayNothingAndAreReportedOnce) {
    GameAudioScene s;
    s.Build();
    s.manager->PlayOneShotInDictionary("nope");
    EXPECT_FALSE(s.own->isPlaying());
    EXPECT_EQ(LinesWith(s.world, "nope"), 0) << "the dictionary's own lookup is silent";

    s.manager->RunSfxAudio("nope", 1.0f);
    // The repeated call and the length query after it look up the same unknown name, yet the log
    // must gain one line for all three.
    s.manager->RunSfxAudio("nope", 1.0f);
    EXPECT_FLOAT_EQ(s.manager->GetAudioLength("nope"), 0.0f);
    EXPECT_FALSE(s.second->isPlaying());
    EXPECT_EQ(LinesWith(s.world, "\"nope\""), 1);

    // BGM2 holds 2000 samples at 1 kHz, which gives 2 s; jump holds 300, which gives 0.3 s.
    EXPECT_NEAR(s.manager->GetAudioLength("BGM2"), 2.0f, 1e-3f);
    EXPECT_NEAR(s.manager->GetAudioLength("jump"), 0.3f, 1e-3f);
}

TEST(S_AudioManagerGame, BackgroundMusicStartsWithTheSceneMutedWhenMusicIsOff) {
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        GameAudioScene s;
        s.Build(setting, 1);
        EXPECT_EQ(s.manager->RunMusic(), setting == 1);
        EXPECT_EQ(s.music->clip, s.bgm);
        // Music plays in both cases; with the setting at 0 it runs muted, so turning music on
        // later needs no restart.
        EXPECT_TRUE(s.music->isPlaying());
        EXPECT_EQ(s.music->mute, setting == 0);
    }
}

TEST(S_AudioManagerGame, AnEmptyClipListPlaysNoMusic) {
    GameAudioScene s;
    engine::Engine& e = s.world.engine();
    // Assembled by hand because Build() would fill commonAudio. The scene's own manager pointer
    // stays null here, so the test uses its local pointers.
    e.BeginBatch();
    engine::Object& o = s.world.Create("AudioManager");
    o.AddComponent<engine::AudioSource>();
    auto* manager = o.AddComponent<S_AudioManagerGame>();
    auto* music = s.world.Create("BackgroundMusic").AddComponent<engine::AudioSource>();
    manager->backgroundMusic = music;
    e.EndBatch();
    s.world.Frames(1);
    EXPECT_FALSE(music->isPlaying());
    manager->PlayOneShotInDictionary("jump");  // nothing known, nothing breaks
    EXPECT_FLOAT_EQ(manager->GetAudioLength("jump"), 0.0f);
}

TEST(S_AudioManagerGame, TogglingASettingStoresItAndTellsWhoFollowsIt) {
    GameAudioScene s;
    s.Build();
    auto* listener = s.world.Create("listener").AddComponent<SwitchListener>();
    listener->Listen();

    // SetSfx() takes no argument: it flips the current setting and returns the new one. Build()
    // stored 1, so this call gives false and the next one true.
    EXPECT_FALSE(s.manager->SetSfx());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("Sfx", -1), 0);
    EXPECT_FALSE(s.mover->runSfx);
    EXPECT_FALSE(s.manager->RunSfx());
    s.manager->RunSfx(true);  // the property's setter changes nothing
    EXPECT_FALSE(s.manager->RunSfx());
    s.manager->PlayOneShotInDictionary("jump");
    EXPECT_FALSE(s.own->isPlaying());

    EXPECT_TRUE(s.manager->SetSfx());
    EXPECT_EQ(Prefs::GetInt("Sfx", -1), 1);
    EXPECT_TRUE(s.mover->runSfx);
    // The listener subscribed after Build(), so it has heard just the two flips, in order.
    EXPECT_EQ(listener->heard, (std::vector<bool>{false, true}));

    EXPECT_FALSE(s.manager->SetMusic());
    EXPECT_EQ(Prefs::GetInt("Music", -1), 0);
    EXPECT_TRUE(s.music->mute);
    EXPECT_TRUE(s.music->isPlaying()) << "music off mutes, it does not stop";
    EXPECT_TRUE(s.manager->SetMusic());
    EXPECT_EQ(Prefs::GetInt("Music", -1), 1);
    EXPECT_FALSE(s.music->mute);
}

TEST(S_AudioManagerGame, ANotificationSkipsListenersThatAreGone) {
    GameAudioScene s;
    s.Build();
    engine::Object& o = s.world.Create("listener");
    auto* listener = o.AddComponent<SwitchListener>();
    listener->Listen();
    // Subscribing the same component again must not add a second entry, or it would be notified
    // twice per switch.
    listener->Listen();  // once per component
    EXPECT_EQ(S_AudioManagerGame::SetSFX.ListenerCount(), 1);
    engine::Object::Destroy(&o);
    // The frame lets the destruction complete before the listeners are counted.
    s.world.Frames(1);
    EXPECT_EQ(S_AudioManagerGame::SetSFX.ListenerCount(), 0);
    s.manager->SetSfx();  // must not reach the destroyed component
}

TEST(S_AudioManagerGame, ResetAllAudioRestartsMusicAndLoopsByTheSettings) {
    struct Case {
        int music;
        int sfx;
    };
    for (Case c : {Case{1, 1}, Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sfx " << c.sfx);
        GameAudioScene s;
        s.Build(c.music, c.sfx);
        auto* loop = s.world.Create("fountain").AddComponent<engine::AudioSource>();
        loop->clip = s.hum;
        loop->loop = true;
        loop->volume = 0.3f;
        loop->mute = c.sfx == 1;  // the opposite of what the reset should leave
        auto* off = s.world.Create("off").AddComponent<engine::AudioSource>();
        off->clip = s.hum;
        off->SetEnabled(false);
        // A usable loop, a disabled source and a null entry: the reset has to restart the first,
        // leave the second silent and step over the third.
        s.manager->listAudiorunnings = {loop, off, nullptr};
        s.music->volume = 0.2f;
        // Gives the reset a sound on the manager's own source to cut off. It is a one-shot, so
        // nothing brings it back, unlike the music and the loop.
        s.manager->PlayeOneShotCustom(s.swing, 1.0f);
        s.world.Frames(2);

        s.manager->ResetAllAudio();
        EXPECT_FALSE(s.own->isPlaying()) << "re-opening the output stops what played";
        EXPECT_TRUE(s.music->isPlaying());
        // The volumes set above are overwritten, not restored: music goes from 0.2 to 0.5 and the
        // loop from 0.3 to 1.
        EXPECT_FLOAT_EQ(s.music->volume, 0.5f);
        EXPECT_EQ(s.music->mute, c.music == 0);
        EXPECT_TRUE(loop->isPlaying());
        EXPECT_FLOAT_EQ(loop->volume, 1.0f);
        EXPECT_EQ(loop->mute, c.sfx == 0);
        EXPECT_FALSE(off->isPlaying());
        // The configuration kept by the manager has to match the one the output really runs with
        // after the reset.
        EXPECT_EQ(S_AudioManagerGame::_audioConfiguration,
                  s.world.engine().GetSubsystem<engine::Audio>().GetConfiguration());
    }
}

TEST(S_AudioManagerGame, TheManagerIsTheSceneSingletonAndRecordsIns) {
    GameAudioScene s;
    s.Build();
    EXPECT_EQ(S_AudioManagerGame::Ins, s.manager);
    EXPECT_EQ(S_AudioManagerGame::Instance(), s.manager);
    engine::Object::Destroy(&s.manager->gameObject());
    s.world.Frames(1);
    // Ins must not outlive the manager, or later code would follow a pointer to a destroyed
    // component.
    EXPECT_EQ(S_AudioManagerGame::Ins, nullptr);
}
