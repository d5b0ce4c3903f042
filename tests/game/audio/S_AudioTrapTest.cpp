/*
 * Checks how S_AudioTrap joins S_AudioManagerGame and follows its effects switch. An enabled trap
 * enters the manager's list and the SetSFX event at the end of the frame, while disabling it
 * removes it from both at once. After that a switch change pauses or resumes the trap's source,
 * and ResetAllAudio() restarts listed traps that are meant to run. The InFrame helper exists
 * because the delay shows only from inside a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/audio/GameAudioScene.h"

namespace {

// Runs a script of switch changes on the trap inside one frame's updates, and looks at
// the manager's list later in that same frame.
struct InFrame : engine::Component {
    S_AudioTrap* trap = nullptr;
    GameAudioScene* scene = nullptr;
    std::vector<bool> script;  // enabled states to set, in order
    bool armed = false;
    // Stays at -1 until a frame with a script has been sampled, so a 0 really means "not listed".
    int listedInLateUpdate = -1;

    void Update() override {
        // An idle frame must not arm the sampling below, or a later frame would overwrite the
        // recorded count.
        if (script.empty()) return;
        for (bool on : script) trap->SetEnabled(on);
        script.clear();
        armed = true;
    }
    // Runs after the updates of the same frame but before its end, which is the gap in which the
    // trap is enabled and not yet listed.
    void LateUpdate() override {
        if (!armed) return;
        listedInLateUpdate = scene->Listed(trap);
        armed = false;
    }
};

// Leaves the script empty, so nothing is switched until the caller fills it through the returned
// reference.
InFrame& Script(GameAudioScene& s, S_AudioTrap* trap) {
    auto* frame = s.world.Create("script").AddComponent<InFrame>();
    frame->trap = trap;
    frame->scene = &s;
    return *frame;
}

}  // namespace

TEST(S_AudioTrap, RegistersAtTheEndOfTheFrameItIsEnabledInAndLeavesWhenDisabled) {
    GameAudioScene s;
    s.Build();
    S_AudioTrap* trap = s.AddTrap("bear trap", false);
    InFrame* frame = &Script(s, trap);
    s.world.Frames(1);
    EXPECT_EQ(s.Listed(trap), 0);

    frame->script = {true};
    s.world.Frames(1);
    EXPECT_EQ(frame->listedInLateUpdate, 0) << "not yet during the enabling frame";
    EXPECT_EQ(s.Listed(trap), 1);
    EXPECT_EQ(S_AudioManagerGame::SetSFX.ListenerCount(), 1);
    EXPECT_TRUE(trap->aus->isPlaying());

    trap->SetEnabled(false);
    EXPECT_EQ(s.Listed(trap), 0);
    EXPECT_EQ(S_AudioManagerGame::SetSFX.ListenerCount(), 0);
    s.manager->SetSfx();  // no longer reaches it
    // Disabling the trap component does not stop its source, and with the listener gone the switch
    // to off cannot pause it. RunFSX keeps its old value for the same reason.
    EXPECT_TRUE(trap->aus->isPlaying());
    EXPECT_TRUE(trap->RunFSX);
}

TEST(S_AudioTrap, SwitchingOffAndOnWithinOneFrameEndsWithTheLastState) {
    struct Case {
        std::vector<bool> script;
        int listed;
    };
    // The first script leaves a registration pending for a trap that is off again, which must not
    // go through. The others enable it two and three times in one frame and must still end with
    // one entry, not one per enabling.
    for (const Case& c : {Case{{true, false}, 0}, Case{{true, false, true}, 1},
                          Case{{true, false, true, false, true}, 1}}) {
        SCOPED_TRACE(c.script.size());
        GameAudioScene s;
        s.Build();
        S_AudioTrap* trap = s.AddTrap("trap", false);
        Script(s, trap).script = c.script;
        s.world.Frames(2);
        EXPECT_EQ(s.Listed(trap), c.listed);
        // The listener count has to agree with the list, since a trap joins and leaves both
        // together.
        EXPECT_EQ(S_AudioManagerGame::SetSFX.ListenerCount(), c.listed);
        // Switching it off later must leave it unlisted, not list it again.
        trap->SetEnabled(false);
        EXPECT_EQ(s.Listed(trap), 0);
        trap->SetEnabled(true);
        s.world.Frames(1);
        EXPECT_EQ(s.Listed(trap), 1);
    }
}

TEST(S_AudioTrap, TogglingEffectsPausesEveryTrapAtOnceAndResumesThemAtFullVolume) {
    GameAudioScene s;
    s.Build();
    std::vector<S_AudioTrap*> traps{s.AddTrap("a"), s.AddTrap("b"), s.AddTrap("c")};
    s.world.Frames(1);
    // Odd values on two of the traps show that resuming sets volume and mute afresh instead of
    // keeping what was there.
    traps[1]->aus->volume = 0.3f;
    traps[2]->aus->mute = true;
    for (S_AudioTrap* t : traps) ASSERT_TRUE(t->aus->isPlaying());

    // No frame runs before the checks, so every trap has to be paused within this call.
    s.manager->SetSfx();
    for (S_AudioTrap* t : traps) {
        EXPECT_FALSE(t->aus->isPlaying()) << t->gameObject().name;
        EXPECT_FALSE(t->RunFSX);
    }
    s.world.Seconds(0.5f);
    for (S_AudioTrap* t : traps) EXPECT_FALSE(t->aus->isPlaying());

    s.manager->SetSfx();
    for (S_AudioTrap* t : traps) {
        EXPECT_TRUE(t->aus->isPlaying()) << t->gameObject().name;
        EXPECT_FLOAT_EQ(t->aus->volume, 1.0f);
        EXPECT_FALSE(t->aus->mute);
        EXPECT_TRUE(t->RunFSX);
    }
}

TEST(S_AudioTrap, WithEffectsOffATrapStaysPausedAndPlaysNoClipUntilTheSwitchIsOn) {
    GameAudioScene s;
    // AddTrap() asks for play on awake, so the trap has to be silenced as it registers: no switch
    // change will come to tell it that effects are off.
    s.Build(1, 0);
    S_AudioTrap* trap = s.AddTrap("trap");
    s.world.Frames(1);
    EXPECT_FALSE(trap->RunFSX);
    EXPECT_FALSE(trap->aus->isPlaying());
    // Must be ignored, not remembered for later.
    trap->PlayClip();
    EXPECT_FALSE(trap->aus->isPlaying());
    s.world.Seconds(0.5f);
    EXPECT_FALSE(trap->aus->isPlaying());

    s.manager->SetSfx();
    EXPECT_TRUE(trap->aus->isPlaying());
}

TEST(S_AudioTrap, PlayerAudioPlaysEverySecondCallAndCountsCallsMadeWithSoundOff) {
    GameAudioScene s;
    s.Build();
    S_AudioTrap* trap = s.AddTrap("npc");
    // Cleared so that the looping hum from AddTrap() cannot be mistaken for the one-shot.
    trap->aus->clip = nullptr;  // only the one-shot makes sound
    trap->aus->playOnAwake = false;
    s.world.Frames(1);
    ASSERT_FALSE(trap->aus->isPlaying());

    trap->PlayerAudio();
    EXPECT_FALSE(trap->aus->isPlaying());
    trap->PlayerAudio();
    EXPECT_TRUE(trap->aus->isPlaying());
    trap->aus->Stop();

    // Called on the trap itself, so the stored setting is not involved. Over the whole test, call
    // 1 is silent, call 2 plays, call 3 is silent but still counts, and call 4 plays. If call 3
    // did not count, call 4 would be an odd one and stay silent.
    trap->GetSFX(false);
    trap->PlayerAudio();  // flips, silently
    EXPECT_FALSE(trap->aus->isPlaying());
    trap->GetSFX(true);
    trap->PlayerAudio();
    EXPECT_TRUE(trap->aus->isPlaying());
}

TEST(S_AudioTrap, AnAudioResetRestoresOnlyAutoRunOrRunningTraps) {
    GameAudioScene s;
    s.Build();
    S_AudioTrap* autoRun = s.AddTrap("auto");
    S_AudioTrap* idle = s.AddTrap("idle");
    // isAutoRun starts out true, which the first trap relies on. Of the others, one has neither
    // flag and one has only isRunning, which is enough on its own.
    idle->isAutoRun = false;
    S_AudioTrap* running = s.AddTrap("running");
    running->isAutoRun = false;
    running->isRunning = true;
    S_AudioTrap* unregistered = s.AddTrap("switched off");
    s.world.Frames(1);
    // Its source is still playing at this point. The reset stops all sound, and because the trap
    // is no longer listed nothing starts it again.
    unregistered->SetEnabled(false);
    autoRun->aus->volume = 0.2f;

    s.manager->ResetAllAudio();
    EXPECT_TRUE(autoRun->aus->isPlaying());
    EXPECT_FLOAT_EQ(autoRun->aus->volume, 1.0f);
    EXPECT_TRUE(running->aus->isPlaying());
    EXPECT_FALSE(idle->aus->isPlaying());
    EXPECT_FALSE(unregistered->aus->isPlaying());
}

TEST(S_AudioTrap, RegisteringFollowsTheWishNotPresence) {
    GameAudioScene s;
    s.Build();
    S_AudioTrap* trap = s.AddTrap("trap");
    s.world.Frames(1);
    ASSERT_EQ(s.Listed(trap), 1);
    // The flag is the wanted state, not a request to toggle: asking twice for true keeps one
    // entry, and asking twice for false does not put the trap back. A null trap must add no entry.
    s.manager->RegisterAudio(trap, true);
    EXPECT_EQ(s.Listed(trap), 1);
    s.manager->RegisterAudio(trap, false);
    s.manager->RegisterAudio(trap, false);
    EXPECT_EQ(s.Listed(trap), 0);
    s.manager->RegisterAudio(nullptr, true);
    EXPECT_TRUE(s.manager->listAudioControllers.empty());
}

TEST(S_AudioTrap, ATrapWithoutItsOwnSourceStillFollowsTheSwitch) {
    GameAudioScene s;
    s.Build();
    S_AudioTrap* trap = s.AddTrap("silent");
    // Clears only the trap's pointer; the source component itself stays on the object.
    trap->aus = nullptr;
    s.world.Frames(1);
    s.manager->SetSfx();
    EXPECT_FALSE(trap->RunFSX);
    // These calls have no result to check: the test passes if none of them follows the null
    // source.
    trap->PlayClip();
    trap->PlayerAudio();
    trap->ResetAudio();
    s.manager->ResetAllAudio();
}
