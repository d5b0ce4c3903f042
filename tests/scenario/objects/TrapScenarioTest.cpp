// Traps on the game fixture with the real player: the sprung trap's deadly window, the
// treacherous platforms' warning and actions, the rolling ball.
#include <gtest/gtest.h>

#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/Trap/S_TrapBall.h"
#include "Scripts/Trap/S_TrapController.h"
#include "Scripts/Trap/S_TrapFall.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "scenario/player/RunProcessingSupport.h"
#include "support/GameFixture.h"

using engine::Vector3;
using game::GameFixture;
using namespace runsupport;

namespace {

// Borrowed pointers into the fixture's engine, so this must not outlive the fixture it was made
// from.
struct SprungTrap {
    S_TrapController* trap = nullptr;
    engine::Object* zone = nullptr;
    engine::Object* body = nullptr;
};

// Builds the trap at a floor point: the volumes are 2 high and centred 1 above it, so they stand
// on it. The body has no parent, so switching the trap's root off does not hide it by itself; its
// state in the tests comes from the trap's code.
SprungTrap MakeSprungTrap(GameFixture& f, Vector3 at) {
    SprungTrap t;
    engine::Object& root = Volume(f, "Trap", "Untagged", at + Vector3(0, 1, 0), {3, 2, 3});
    root.AddComponent<engine::Animator>()->SetController(
        engine::AnimatorController::Load(engine::ContentPath("animators/trap.json")));
    t.zone = &Volume(f, "TrapZone", S_ConstName::DeadZone, at + Vector3(0, 1, 0), {3, 2, 3});
    // Hidden from the start, since an active DeadZone volume would already be deadly before the
    // trap is sprung.
    t.zone->SetActive(false);
    t.body = &f.engine.CreateObject("TrapBody");
    t.trap = root.AddComponent<S_TrapController>();
    // No frame runs between adding the component and filling in these references, so its per-frame
    // code finds them set.
    t.trap->anim = root.GetComponent<engine::Animator>();
    t.trap->deathZone = t.zone;
    t.trap->mainTrap = t.body;
    return t;
}

// Watches an object each frame: how often it came on, and when first and last seen on.
struct Watch {
    // Counts changes from off to on, not frames spent on: off, on, on, off, on gives 2.
    int shows = 0;
    float first = -1.0f, last = -1.0f;
    bool was = false;
    // Call it once after each frame. An object that goes on and off again between two calls is
    // missed, and last is the last frame seen on, so last - first can fall a frame short of the
    // real time.
    void Look(const engine::Object& o) {
        const bool on = o.activeSelf();
        if (on && !was) ++shows;
        if (on) {
            // A negative first means not seen yet; it is written once, while last moves on with
            // each frame the object is on.
            if (first < 0.0f) first = engine::Time::time();
            last = engine::Time::time();
        }
        was = on;
    }
};

// A character that is not the player: a kinematic sphere tagged "Enemy".
engine::Object& Racer(GameFixture& f, Vector3 at) {
    engine::Object& o = f.engine.CreateObject("Racer");
    o.tag = S_ConstName::Enemy;
    o.transform().SetPosition(at);
    o.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    // Kinematic, so gravity does not pull it out of the trap's volume during the watch.
    o.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return o;
}

}  // namespace

TEST(SprungTrap, APlayerRunningInShowsTheZoneOnceForHalfASecondAndASecondCharacterIsIgnored) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    SprungTrap t = MakeSprungTrap(f, f.maps[0].start + Vector3(0, 0, 6));
    t.trap->useForBot = true;
    f.Stick({0, 1});
    ASSERT_TRUE(f.Until([&] { return t.trap->isRun; }, 120)) << "running in springs it";
    f.ReleaseStick();
    // Taken before the racer steps in, so the delays below count from the player's entry. A
    // restart by the racer would show as a second appearance or a longer one.
    const float sprung = engine::Time::time();
    Racer(f, t.trap->transform().position());
    Watch zone;
    for (int i = 0; i < 60 * 3; ++i) {
        f.world.Frames(1);
        zone.Look(*t.zone);
    }
    EXPECT_EQ(zone.shows, 1) << "the racer stepping in while it runs restarts nothing";
    // The springing and the zone are both noticed at frame ends, so each time can be a frame late;
    // 0.05 s is three frames at 60 a second.
    EXPECT_NEAR(zone.first - sprung, S_TrapController::kZoneShowDelay, 0.05f);
    EXPECT_NEAR(zone.last - zone.first, S_TrapController::kZoneShownSeconds, 0.05f);
    EXPECT_FALSE(t.zone->activeSelf());
}

TEST(SprungTrap, SwitchedOffMidSequenceItComesBackArmedWithTheZoneHiddenAndAnOldSwitchOffDropped) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    SprungTrap t = MakeSprungTrap(f, kVoid);
    // The trap switches its own object off 3 s after being enabled. Enabled at 0 and again at 1.4
    // s, it should go at 4.4 s, not at 3 s.
    t.trap->timeDisable = 3.0f;
    t.trap->timeOff = 1.0f;
    Freeze(f);
    Place(f, kVoid);
    f.world.Seconds(0.4f);
    ASSERT_TRUE(t.trap->isRun);
    ASSERT_TRUE(t.zone->activeSelf());
    ASSERT_FALSE(t.body->activeSelf());
    f.world.Seconds(1.0f);  // 1.4 s after the first enabling
    t.trap->gameObject().SetActive(false);
    t.trap->gameObject().SetActive(true);  // a new 3 s from here
    // These three are read with no frame in between, so the reset has to happen in the switching
    // itself and not in a later update.
    EXPECT_FALSE(t.trap->isRun);
    EXPECT_FALSE(t.zone->activeSelf());
    EXPECT_TRUE(t.body->activeSelf());
    // Now at 3.4 s: the dropped end at 3 s has passed and the new one at 4.4 s is still ahead. The
    // next wait reaches 4.6 s.
    f.world.Seconds(2.0f);  // past the first enabling's 3 s
    EXPECT_TRUE(t.trap->gameObject().activeSelf()) << "the earlier switch-off was dropped";
    f.world.Seconds(1.2f);
    EXPECT_FALSE(t.trap->gameObject().activeSelf());
}

// --- treacherous platforms ---

namespace {

// A platform over the void: a solid slab with the volume on top that the "Charactor"
// collider enters.
S_TrapFall* Platform(GameFixture& f, Vector3 top, typeTrap kind, bool reset) {
    // The volume's centre is 0.5 above top, and the slab hangs 1 below that centre with a height
    // of 1, so its upper face lies exactly at top. This is why the tests expect the root at
    // kVoid.y + 0.5.
    engine::Object& root = Volume(f, "Platform", "Untagged", top + Vector3(0, 0.5f, 0), {4, 1, 4});
    engine::Object& slab = f.engine.CreateObject("Slab", &root.transform());
    slab.transform().SetLocalPosition({0, -1.0f, 0});
    slab.AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
    auto* trap = root.AddComponent<S_TrapFall>();
    trap->typeTrap = kind;
    trap->isReset = reset;
    trap->agleRotation = {0, 0, 20};
    return trap;
}

// The platform reaches 2 from its middle, so 12 along z is well clear of the volume.
constexpr Vector3 kAway{0, 0, 12};

}  // namespace

TEST(TrapFall, FallenOrHiddenPlatformsComeBackTwoSecondsLaterOnlyWhenToldTo) {
    struct Case {
        typeTrap kind;
        bool reset;
        // The warning lasts 2.2 s. A hiding platform goes right then, while a falling one needs
        // another 2 s for its fall.
        float actsAfter;  // seconds from the step to the platform's going
    } cases[] = {
        {typeTrap::Fall, true, 2.2f + 2.0f},
        {typeTrap::Fall, false, 2.2f + 2.0f},
        {typeTrap::Hidetrap, true, 2.2f},
        {typeTrap::Hidetrap, false, 2.2f},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure text: the last digit is reset, the digits
        // before it the kind.
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.reset);
        // A new fixture for each case, so no platform or running timer is carried into the next.
        GameFixture f;
        ASSERT_TRUE(f.UntilHandOver());
        Freeze(f);
        S_TrapFall* trap = Platform(f, kVoid, c.kind, c.reset);
        f.world.Frames(2);
        Place(f, kVoid);
        ASSERT_TRUE(trap->isFall);
        f.world.Seconds(2.0f);
        EXPECT_TRUE(trap->gameObject().activeSelf()) << "still warning";
        // Brings the check to 0.3 s after the platform's going: a fall is looked at after 4.5 s, a
        // hiding one after 2.5 s.
        f.world.Seconds(c.actsAfter - 2.0f + 0.3f);
        EXPECT_FALSE(trap->gameObject().activeSelf());
        Place(f, kVoid + kAway);
        // Together with the 0.3 s above this is 2.3 s after the going, just past the two seconds a
        // platform takes to come back.
        f.world.Seconds(2.0f);
        EXPECT_EQ(trap->gameObject().activeSelf(), c.reset);
        if (c.reset) {
            EXPECT_NEAR(trap->transform().position().y, kVoid.y + 0.5f, 1e-3f) << "back where it stood";
            EXPECT_FALSE(trap->isFall);
        }
    }
}

TEST(TrapFall, SteppingOffDuringTheWarningSurvivesAndSteppingBackWarnsAgainWhileTheFirstStillActs) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    Freeze(f);
    S_TrapFall* trap = Platform(f, kVoid, typeTrap::Hidetrap, false);
    f.world.Frames(2);
    Place(f, kVoid);
    f.world.Seconds(1.0f);
    Place(f, kVoid + kAway);
    EXPECT_FALSE(trap->isFall) << "stepping off in time disarms it";
    f.world.Seconds(1.5f);
    EXPECT_TRUE(trap->gameObject().activeSelf()) << "the first warning ended with nobody on it";

    Place(f, kVoid);
    f.world.Seconds(0.5f);
    Place(f, kVoid + kAway);
    Place(f, kVoid);  // back on: a second warning, while the first still runs
    EXPECT_TRUE(trap->isFall);
    // The second warning is just 1.9 s old here, short of its 2.2 s, so the platform can only have
    // gone through the first one. That one acts because stepping back on has set isFall again.
    f.world.Seconds(1.9f);  // the first warning (2.5 s ago) is over
    EXPECT_FALSE(trap->gameObject().activeSelf()) << "the first warning acts as soon as it ends";
}

TEST(TrapFall, ATiltingPlatformUsedTwiceEndsAtTwiceItsAngle) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    Freeze(f);
    S_TrapFall* trap = Platform(f, kVoid, typeTrap::Rotation, true);
    f.world.Frames(2);
    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE(use);
        Place(f, kVoid + Vector3(0, 0.2f * use, 0));
        f.world.Seconds(4.5f);
        EXPECT_TRUE(trap->gameObject().activeSelf());
        // The tilt is added to the angle the platform already has: 20 after the first use, 40
        // after the second. Even with reset on, this kind neither returns to level nor goes away.
        EXPECT_NEAR(trap->transform().localEulerAngles().z, 20.0f * use, 0.5f);
        Place(f, kVoid + kAway);
        EXPECT_FALSE(trap->isFall);
    }
}

// --- rolling ball ---

TEST(TrapBall, RunsAlongZPerPhysicsStepStaysSilentWithEffectsOffAndAPooledRelaunchLivesItsWholeTime) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_AudioManagerGame* audio = S_AudioManagerGame::Ins;
    ASSERT_NE(audio, nullptr);
    audio->runSfx = false;
    engine::Object& o = f.engine.CreateObject("Ball");
    // Kept off while it is put together, so that enabling it below finds the body, the sound
    // source and timeOut already set.
    o.SetActive(false);
    o.transform().SetPosition(kVoid);
    o.AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    auto* ball = o.AddComponent<S_TrapBall>();
    ball->body = o.AddComponent<engine::Rigidbody>();
    ball->body->SetUseGravity(false);
    ball->aus = o.AddComponent<engine::AudioSource>();
    ball->aus->loop = true;
    ball->aus->clip = f.engine.GetSubsystem<engine::Audio>().bank().Find("footstep_1");
    ball->timeOut = 3.0f;
    o.SetActive(true);
    f.world.PhysicsSteps(2);
    EXPECT_FALSE(ball->aus->isPlaying()) << "silent while effects are off";
    const float step = engine::Time::fixedDeltaTime();
    // The speed is set anew in each physics step, not added up: after two steps it is still 1200
    // times one step, which for a step of 0.02 s is 24 along z and -20 along y. Gravity is off, so
    // it adds nothing to y.
    EXPECT_NEAR(ball->body->velocity().z, 1200.0f * step, 1e-3f);
    EXPECT_NEAR(ball->body->velocity().y, -1000.0f * step, 1e-3f);
    // The switch event has to reach a ball that is already rolling, and start its loop without a
    // new launch.
    S_AudioManagerGame::SetSFX.Invoke(true);
    EXPECT_TRUE(ball->aus->isPlaying());

    // With timeOut at 3 s, the first launch would end at 3 s and the relaunch at 2 s ends at 5 s.
    // The checks fall at 4 s, still on, and at 5.2 s, off.
    f.world.Seconds(2.0f);
    o.SetActive(false);
    o.SetActive(true);  // placed again from the pool
    f.world.Seconds(2.0f);
    EXPECT_TRUE(o.activeSelf()) << "the first placement's end was dropped";
    f.world.Seconds(1.2f);
    EXPECT_FALSE(o.activeSelf());
}

TEST(SprungTrap, PlaysItsSoundOnlyWhileEffectsAreOn) {
    for (bool sfx : {true, false}) {
        SCOPED_TRACE(sfx);
        GameFixture f;
        ASSERT_TRUE(f.UntilHandOver());
        f.popupHand->answer = game::PopupHand::Answer::Refuse;
        S_AudioManagerGame::Ins->runSfx = sfx;
        SprungTrap t = MakeSprungTrap(f, kVoid);
        t.trap->aus = t.trap->gameObject().AddComponent<engine::AudioSource>();
        t.trap->audioRun = f.engine.GetSubsystem<engine::Audio>().bank().Find("footstep_1");
        f.world.Frames(2);
        Freeze(f);
        Place(f, kVoid);
        // The trap must spring in both rounds; otherwise the silent round would pass without
        // testing the switch.
        ASSERT_TRUE(t.trap->isRun);
        EXPECT_EQ(t.trap->aus->isPlaying(), sfx);
    }
}

TEST(TrapFall, APlatformSwitchedOffMidFallComesBackArmedWhereItStood) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    Freeze(f);
    S_TrapFall* trap = Platform(f, kVoid, typeTrap::Fall, false);
    f.world.Frames(2);
    Place(f, kVoid);
    // The fall takes 2 s after the 2.2 s warning, so the platform is cut off while its movement is
    // still running.
    f.world.Seconds(2.2f + 1.5f);  // shaken, and half-way down
    ASSERT_LT(trap->transform().position().y, kVoid.y);
    Place(f, kVoid + kAway);
    // This platform has reset off, so its return to the old place comes from being enabled again
    // and not from the two-second return.
    trap->gameObject().SetActive(false);
    trap->gameObject().SetActive(true);
    EXPECT_NEAR(trap->transform().position().y, kVoid.y + 0.5f, 1e-3f);
    EXPECT_FALSE(trap->isFall);
    f.world.Seconds(1.0f);
    EXPECT_NEAR(trap->transform().position().y, kVoid.y + 0.5f, 1e-3f) << "the cut-off fall moves it no more";
    Place(f, kVoid);
    EXPECT_TRUE(trap->isFall) << "armed again";
}
