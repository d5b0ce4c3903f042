/*
 * Plays tweens in a small test world, frame by frame, and checks the values they write. A test
 * asks TweenService for a tween, sets options through the returned Tween handle, steps the world
 * and then compares the target value, the handle's state and the callback counts. Frames last 1/60
 * s unless a world is given another length, so 30 frames are half a second. The tests go from the
 * kinds of tween through loops, options and killing to coroutines that wait for a tween's end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenService.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// EXPECT_NEAR accepts a difference equal to the tolerance, so passing 0 asks for exact equality in
// each component.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Same orientation (q and -q are the same turn).
void ExpectSameTurn(const Quaternion& a, const Quaternion& b) {
    EXPECT_LT(Angle(a, b), 0.05f);
}

// The test library builds a new fixture for each test, so no tween or value carries over. The
// world must stay the first member, because the references to the service and the object are
// initialised from it.
struct TweenTest : ::testing::Test {
    TestWorld world;
    TweenService& tweens = world.engine().GetSubsystem<TweenService>();
    Object& object = world.Create("mover");
    float value = 0.0f;
    Vector3 vector{0.0f};
    Color colour = Color::Black();
};

}  // namespace

// ------------------------------------------------------------------ kinds

TEST_F(TweenTest, EveryKindReachesItsEndValueExactlyAtItsDuration) {
    Object& parent = world.Create("parent");
    // The moved and turned parent makes world and local coordinates differ, so a tween that wrote
    // a world position as a local one, or the reverse, would miss its end value.
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler(0, 90, 0));
    object.transform().SetParent(&parent.transform(), false);
    Transform& tr = object.transform();
    const std::vector<Vector3> waypoints{{1, 0, 0}, {1, 0, 2}, {3, 1, 2}};

    struct Case {
        std::string name;
        // The tween is made through a function rather than stored, so that it is created only
        // after the loop has reset the transform and the values.
        std::function<Tween()> make;
        std::function<void()> check;
    };
    // Euler ends outside one turn are compared with the equal angle inside it: 400 - 360 = 40, and
    // -90 + 360 = 270.
    std::vector<Case> cases = {
        {"float",
         [&] {
             return tweens.FloatTo(
                 nullptr, [&] { return value; }, [&](float v) { value = v; }, 5.0f, 0.5f);
         },
         [&] { EXPECT_FLOAT_EQ(value, 5.0f); }},
        {"float field", [&] { return tweens.FloatTo(&object, &value, -2.0f, 0.5f); },
         [&] { EXPECT_FLOAT_EQ(value, -2.0f); }},
        {"float from-to",
         [&] { return tweens.FloatFromTo(nullptr, 3.0f, 4.0f, 0.5f, [&](float v) { value = v; }); },
         [&] { EXPECT_FLOAT_EQ(value, 4.0f); }},
        {"vector",
         [&] {
             return tweens.VectorTo(nullptr, &vector, {1, 2, 3}, 0.5f);
         },
         [&] {
             ExpectNear(vector, {1, 2, 3}, 0);
         }},
        {"colour",
         [&] {
             return tweens.ColorTo(nullptr, &colour, {0.2f, 0.4f, 0.6f, 0.0f}, 0.5f);
         },
         [&] {
             EXPECT_EQ(colour, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
         }},
        {"position",
         [&] {
             return tweens.MoveTo(tr, {4, 5, 6}, 0.5f);
         },
         [&] {
             // A world position is computed through the turned parent and picks up rounding, so it
             // gets the default tolerance, while the local position below must match exactly.
             ExpectNear(tr.position(), {4, 5, 6});
         }},
        {"local position",
         [&] {
             return tweens.MoveLocalTo(tr, {1, 2, 3}, 0.5f);
         },
         [&] {
             ExpectNear(tr.localPosition(), {1, 2, 3}, 0);
         }},
        {"one axis", [&] { return tweens.MoveAxisTo(tr, Axis::Y, 7.0f, 0.5f); },
         [&] { EXPECT_NEAR(tr.position().y, 7.0f, 1e-5f); }},
        {"rotation", [&] { return tweens.RotateTo(tr, Vector3(0, 45, 0), 0.5f); },
         [&] { ExpectSameTurn(tr.rotation(), Euler(0, 45, 0)); }},
        {"rotation quaternion", [&] { return tweens.RotateTo(tr, Euler(30, 0, 0), 0.5f); },
         [&] { ExpectSameTurn(tr.rotation(), Euler(30, 0, 0)); }},
        {"rotation euler",
         [&] { return tweens.RotateTo(tr, Vector3(0, 400, 0), 0.5f, RotateMode::Euler); },
         [&] { ExpectSameTurn(tr.rotation(), Euler(0, 40, 0)); }},
        {"local rotation", [&] { return tweens.RotateLocalTo(tr, Vector3(10, 20, 30), 0.5f); },
         [&] { ExpectSameTurn(tr.localRotation(), Euler(10, 20, 30)); }},
        {"local rotation euler",
         [&] { return tweens.RotateLocalTo(tr, Vector3(0, -90, 0), 0.5f, RotateMode::Euler); },
         [&] { ExpectSameTurn(tr.localRotation(), Euler(0, 270, 0)); }},
        {"scale",
         [&] {
             return tweens.ScaleTo(tr, {2, 3, 4}, 0.5f);
         },
         [&] {
             ExpectNear(tr.localScale(), {2, 3, 4}, 0);
         }},
        {"path", [&] { return tweens.PathThrough(tr, waypoints, 0.5f); },
         [&] {
             ExpectNear(tr.position(), {3, 1, 2});
         }},
        {"smooth path", [&] { return tweens.PathThrough(tr, waypoints, 0.5f, PathShape::Smooth); },
         [&] {
             ExpectNear(tr.position(), {3, 1, 2});
         }},
        {"jump",
         [&] {
             return tweens.JumpTo(tr, {2, 0, 2}, 3.0f, 2, 0.5f);
         },
         [&] {
             ExpectNear(tr.position(), {2, 0, 2});
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one transform and one set of values, so each starts from the same state,
        // which differs from the end values that are checked later. Without this, a tween that
        // wrote nothing could pass on what the case before it left behind.
        tr.SetLocalPosition({0, 1, 0});
        tr.SetLocalRotation(IdentityRotation());
        tr.SetLocalScale(vec3::one);
        value = 1.0f;
        vector = vec3::zero;
        colour = Color::White();
        int completions = 0;
        Tween t = c.make().OnComplete([&] { ++completions; });
        world.Frames(29);  // 29/60 s: not yet
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completions, 0);
        world.Frames(1);  // 30/60 s: done, at the end value
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completions, 1);
        c.check();
        world.Frames(2);  // and it stays there
        // Checking again two frames later catches a tween that still writes after its end, or one
        // that calls OnComplete twice.
        c.check();
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadratic) {
    tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    world.Frames(30);
    // Half way through, the quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .WithEase(Ease::Linear);
    world.Frames(15);
    // The first tween still has a quarter of a second to run and writes the same variable, so this
    // also relies on the tween made later writing last. Linear gives 0.25 after 15 frames, where
    // the default ease would give 1 - 0.75^2 = 0.4375.
    EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(TweenTest, ValueTweensReadTheirStartValueWhenTheyStart) {
    value = 2.0f;
    tweens.FloatTo(nullptr, &value, 4.0f, 1.0f).WithEase(Ease::Linear);
    value = 3.0f;  // changed before the tween's first frame: this is where it starts
    world.Frames(30);
    // Half of the way from 3 to 4 is 3.5; a start value read at creation would give 3.0 instead.
    EXPECT_NEAR(value, 3.5f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    object.transform().SetPosition({1, 30, 2});
    // With a relative end the vector is added to the start, so y goes from 30 to 30 - 20 = 10
    // while x and z keep their values. The rotation tween runs on the same transform at the same
    // time, and neither may disturb the other.
    tweens.MoveTo(object.transform(), {0, -20, 0}, 0.5f).WithRelativeEnd();
    tweens.RotateLocalTo(object.transform(), Vector3(0, 0, 45), 0.5f, RotateMode::Euler)
        .WithRelativeEnd();
    world.Frames(30);
    ExpectNear(object.transform().position(), {1, 10, 2});
    ExpectSameTurn(object.transform().localRotation(), Euler(0, 0, 45));
}

TEST_F(TweenTest, ShortestWayAndBeyond360) {
    Transform& tr = object.transform();
    // 270 degrees of yaw is 90 the other way: the shortest turn goes through -45.
    tweens.RotateLocalTo(tr, Vector3(0, 270, 0), 1.0f).WithEase(Ease::Linear);
    world.Frames(30);
    ExpectSameTurn(tr.localRotation(), Euler(0, -45, 0));
    world.Frames(30);
    ExpectSameTurn(tr.localRotation(), Euler(0, 270, 0));

    // Angle by angle, 0 -> 270 goes the long way, and 720 turns twice.
    tr.SetLocalRotation(IdentityRotation());
    tweens.RotateLocalTo(tr, Vector3(0, 270, 0), 1.0f, RotateMode::Euler).WithEase(Ease::Linear);
    world.Frames(30);
    ExpectSameTurn(tr.localRotation(), Euler(0, 135, 0));
    world.Frames(30);

    tr.SetLocalRotation(IdentityRotation());
    tweens.RotateLocalTo(tr, Vector3(0, 720, 0), 1.0f, RotateMode::Euler).WithEase(Ease::Linear);
    // The yaw grows by about 12 degrees a frame. A full turn changes sides of 180 twice, once
    // going up through it and once when the angle wraps from 360 to 0, so two turns count four
    // changes. The end orientation alone could not tell 720 degrees from no turn at all.
    int halfTurns = 0;
    float previous = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Frames(1);
        float yaw = tr.localEulerAngles().y;
        if ((previous < 180.0f) != (yaw < 180.0f)) ++halfTurns;
        previous = yaw;
    }
    EXPECT_EQ(halfTurns, 4);  // two full turns
    ExpectSameTurn(tr.localRotation(), IdentityRotation());
}

TEST_F(TweenTest, PathRunsAtEvenSpeedThroughTheWaypoints) {
    Transform& tr = object.transform();
    // Legs of 1 and 3 units: a quarter of the time ends the first leg.
    const Vector3 points[] = {{1, 0, 0}, {1, 0, 3}};
    tweens.PathThrough(tr, points, 1.0f).WithEase(Ease::Linear);
    world.Frames(15);
    ExpectNear(tr.position(), {1, 0, 0}, 1e-3f);
    world.Frames(30);
    // The path starts where the object stands, at the origin, and is 4 units long. After 45 of 60
    // frames 3 units are covered: 1 along x, then 2 of the 3 along z.
    ExpectNear(tr.position(), {1, 0, 2}, 1e-3f);

    // A smooth path passes through every waypoint.
    tr.SetPosition(vec3::zero);
    const Vector3 bends[] = {{2, 0, 0}, {2, 0, 2}, {4, 0, 2}};
    tweens.PathThrough(tr, bends, 2.0f, PathShape::Smooth).WithEase(Ease::Linear);
    // Positions are seen only once a frame, so the path may cross a waypoint between two samples.
    // The closest distance to each one is kept and allowed to be up to 0.1.
    float nearest[3] = {1e9f, 1e9f, 1e9f};
    bool offTheLines = false;
    for (int i = 0; i < 120; ++i) {
        world.Frames(1);
        Vector3 p = tr.position();
        for (int k = 0; k < 3; ++k) nearest[k] = std::min(nearest[k], Distance(p, bends[k]));
        // On a straight leg from the origin to (2, 0, 0) z stays 0, so a z away from 0 in this
        // range of x shows a curve. The margins at both ends leave out the corners.
        if (p.x > 0.1f && p.x < 1.9f && std::abs(p.z) > 0.01f) offTheLines = true;
    }
    for (float d : nearest) EXPECT_LT(d, 0.1f);
    EXPECT_TRUE(offTheLines);  // it bends rather than following the straight legs
}

TEST_F(TweenTest, JumpArcsAreAsHighAsTheirPower) {
    Transform& tr = object.transform();
    tweens.JumpTo(tr, {4, 0, 0}, 2.0f, 1, 1.0f).WithEase(Ease::Linear);
    world.Frames(30);
    // At half time a single jump is half way along x and at the top of its arc, so y equals the
    // power of 2.
    ExpectNear(tr.position(), {2, 2, 0}, 1e-3f);
    world.Frames(30);

    tr.SetPosition(vec3::zero);
    // Two jumps share the one second, so each hop lasts 30 frames and covers 2 units of x. The
    // power is the height of each hop, not of both together.
    tweens.JumpTo(tr, {4, 0, 0}, 2.0f, 2, 1.0f).WithEase(Ease::Linear);
    world.Frames(15);
    ExpectNear(tr.position(), {1, 2, 0}, 1e-3f);  // top of the first hop
    world.Frames(15);
    ExpectNear(tr.position(), {2, 0, 0}, 1e-3f);  // landed between the hops
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthComesBackAndRepeatsForASeed) {
    // Each run builds its own world, so the seed is the only thing that differs between tracks.
    // Using the fixture's world would let earlier random draws change the result.
    auto run = [](std::uint64_t seed) {
        TestWorld w({.seed = seed});
        auto& service = w.engine().GetSubsystem<TweenService>();
        Object& o = w.Create("platform");
        o.transform().SetLocalPosition({5, 5, 5});
        service.ShakePosition(o.transform(), 1.0f, {0.1f, 0.2f, 0.0f}, 10, 45.0f)
            .WithEase(Ease::Linear);
        std::vector<Vector3> track;
        for (int i = 0; i < 60; ++i) {
            w.Frames(1);
            track.push_back(o.transform().localPosition());
        }
        return track;
    };
    auto a = run(7);
    auto b = run(7);
    auto c = run(8);
    // The tracks are compared exactly, float by float, so the same seed must give the same draws
    // in the same order.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float widest = 0.0f;
    for (const auto& p : a) {
        EXPECT_LE(std::abs(p.x - 5.0f), 0.1f + 1e-5f);
        EXPECT_LE(std::abs(p.y - 5.0f), 0.2f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 5.0f);  // no strength along z
        widest = std::max(widest, Distance(p, {5, 5, 5}));
    }
    // Without a lower bound, a shake that never moved the object would pass the limits above.
    EXPECT_GT(widest, 0.05f);
    // The last frame must put the object back at precisely its starting position, with no
    // remainder of the shake.
    ExpectNear(a.back(), {5, 5, 5}, 0);
}

// ------------------------------------------------------------------ loops

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    // The setter copies the pointer instead of capturing it by reference, because it runs on later
    // frames, when the parameter of this lambda no longer exists.
    auto make = [&](float* out) {
        return tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [out](float v) { *out = v; })
            .WithEase(Ease::Linear);
    };
    float restart = -1, yoyo = -1, forever = -1, foreverYoyo = -1;
    int restartDone = 0, yoyoDone = 0;
    Tween r = make(&restart).WithLoops(3).OnComplete([&] { ++restartDone; });
    Tween y = make(&yoyo).WithLoops(2, LoopMode::Yoyo).OnComplete([&] { ++yoyoDone; });
    Tween f = make(&forever).WithLoops(kInfiniteLoops);
    Tween fy = make(&foreverYoyo).WithLoops(-1, LoopMode::Yoyo);

    world.Frames(75);  // 1.25 s
    // After 1.25 s the second play is a quarter done. A restarting loop shows 0.25, while a yoyo
    // runs that play backwards and shows 1 - 0.25 = 0.75.
    EXPECT_NEAR(restart, 0.25f, 1e-3f);
    EXPECT_NEAR(yoyo, 0.75f, 1e-3f);  // on its way back
    EXPECT_NEAR(forever, 0.25f, 1e-3f);
    EXPECT_NEAR(foreverYoyo, 0.75f, 1e-3f);

    world.Frames(45);  // 2 s
    EXPECT_FALSE(y.IsActive());
    EXPECT_EQ(yoyo, 0.0f);  // two plays of a yoyo end where they began
    EXPECT_EQ(yoyoDone, 1);
    // Three plays of one second need 3 s, so this one still has its last play ahead.
    EXPECT_TRUE(r.IsActive());

    world.Frames(60);  // 3 s
    EXPECT_FALSE(r.IsActive());
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(restartDone, 1);

    world.Frames(60 * 60 + 30);  // an hour later, and a half
    EXPECT_TRUE(f.IsActive());
    EXPECT_TRUE(fy.IsActive());
    // 3630 frames of 1/60 s add 60.5 s to the 3 s already played, so both loops are in the middle
    // of a play, and forwards or backwards the value is 0.5. The wider tolerance leaves room for
    // rounding added up over thousands of frames.
    EXPECT_NEAR(forever, 0.5f, 0.02f);
    EXPECT_NEAR(foreverYoyo, 0.5f, 0.02f);
}

TEST_F(TweenTest, LongFramesSkipWholePlays) {
    // This test steps its own world with frames of a quarter second, longer than one play of 0.1
    // s. The first frame covers 2.5 plays: two are skipped whole, and the third, which runs
    // forwards, is half done.
    TestWorld slow({.frameLength = 0.25f});
    auto& service = slow.engine().GetSubsystem<TweenService>();
    float v = -1;
    int done = 0;
    service.FloatFromTo(nullptr, 0.0f, 1.0f, 0.1f, [&](float x) { v = x; })
        .WithEase(Ease::Linear)
        .WithLoops(3, LoopMode::Yoyo)
        .OnComplete([&] { ++done; });
    slow.Frames(1);  // 0.25 s: into the third play, forwards
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    slow.Frames(1);
    // Three plays last 0.3 s, so the second frame passes the end. An odd number of yoyo plays
    // finishes at the end value, and the overshoot of the frame is dropped.
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(done, 1);
}

// ------------------------------------------------------------------ options

TEST_F(TweenTest, DelayHoldsTheStartAndCountsOnItsClock) {
    value = 9.0f;
    int updates = 0;
    tweens.FloatTo(nullptr, &value, 1.0f, 0.5f)
        .WithDelay(0.5f)
        .WithEase(Ease::Linear)
        .OnUpdate([&] { ++updates; });
    world.Frames(29);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(value, 9.0f);
    value = 5.0f;  // the start value is read once the delay is over
    world.Frames(16);
    // After 45 frames 0.25 s of the 0.5 s have played since the delay ended, so the value is half
    // way from 5 to 1. A frame moves it by about 0.13, so the tolerance of 0.05 would catch a
    // start that is one frame off.
    EXPECT_NEAR(value, 3.0f, 0.05f);
    world.Frames(15);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
    Tween u = tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
                  .WithUnscaledTime();
    Time::SetTimeScale(0.0f);
    world.Frames(30);
    // With a time scale of 0 the game clock adds nothing, so this tween stays at its start, while
    // the unscaled one has played 0.5 s and reached 0.75 on the default ease.
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
    world.RealSeconds(0.5f);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    Time::SetTimeScale(1.0f);
    // Once the scale is back to 1, the held tween still needs its full second, since no time was
    // counted for it during the pause.
    world.Frames(60);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, PausedTweenHoldsUntilResumed) {
    Tween t = tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                  .WithEase(Ease::Linear);
    world.Frames(30);
    t.SetPaused(true);
    EXPECT_TRUE(t.IsPaused());
    // 100 frames are longer than the whole tween, so if time were counted during the pause,
    // resuming would jump to the end instead of going on from 0.5.
    world.Frames(100);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.SetPaused(false);
    world.Frames(30);
    EXPECT_EQ(value, 1.0f);
}

// ------------------------------------------------------------------ killing

TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
    int completions = 0;
    Tween t = tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                  .WithEase(Ease::Linear)
                  .OnComplete([&] { ++completions; });
    world.Frames(30);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    world.Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
    t.Kill(true);  // already ended: nothing
    EXPECT_EQ(completions, 0);

    // Completing jumps to the end, even before the delay is over.
    int updates = 0;
    Tween d = tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                  .WithDelay(5.0f)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completions; });
    world.Frames(1);
    d.Kill(true);
    // Completing writes the end value and calls OnUpdate and OnComplete once each, within the call
    // to Kill and without another frame.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 1);

    // A finite yoyo completes at its last play's end; a forever one at its end value.
    tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .WithLoops(4, LoopMode::Yoyo)
        .Kill(true);
    // Plays 1 and 3 run forwards and plays 2 and 4 backwards, so the fourth ends at 0. A loop
    // without end has no last play, so the end value 1 is used there.
    EXPECT_EQ(value, 0.0f);
    tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .WithLoops(-1, LoopMode::Yoyo)
        .Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, ATweenCanKillItselfFromItsOwnCallbacks) {
    // As the loading bar does: cut short from its own update once something happened.
    int updates = 0, completions = 0;
    bool cut = false;
    // The handle is declared first because the callback captures it by reference. It is filled by
    // the assignment below, before any frame can run the callback.
    Tween t;
    t = tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
            .OnUpdate([&] {
                ++updates;
                if (cut) t.Kill();
            })
            .OnComplete([&] { ++completions; });
    world.Frames(10);
    cut = true;
    world.Frames(10);
    // Ten updates ran before the flag was set, and the eleventh killed the tween. None may follow
    // it within the remaining nine frames.
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());

    // Completing itself from its update calls OnComplete once.
    Tween c;
    c = tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
            .OnUpdate([&] { c.Kill(true); })
            .OnComplete([&] { ++completions; });
    world.Frames(3);
    // Completing a tween from outside also calls OnUpdate, as the test before this one checks, so
    // a completion begun inside OnUpdate must not set off a second one.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillTweensOfReachesTargetsAndMovedTransforms) {
    Object& other = world.Create("other");
    Tween a = tweens.MoveTo(object.transform(), {1, 0, 0}, 1.0f);
    Tween b = tweens.FloatTo(&object, &value, 3.0f, 1.0f);
    Tween c = tweens.ScaleTo(other.transform(), {2, 2, 2}, 1.0f);
    Tween d = tweens.FloatTo(nullptr, &value, 3.0f, 1.0f);
    Tween e = tweens.ScaleTo(other.transform(), {2, 2, 2}, 1.0f).WithTarget(&object);
    world.Frames(5);
    // The three are a, which moves this transform, b, which names the object as target, and e,
    // which scales another object but was given this one as target. Tween d writes the same
    // variable as b but has no target, so it is not found.
    EXPECT_EQ(tweens.KillTweensOf(object.transform()), 3);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(e.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_TRUE(d.IsActive());
    EXPECT_EQ(tweens.KillTweensOf(&object), 0);

    int completions = 0;
    tweens.MoveTo(object.transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(tweens.KillTweensOf(&object, true), 1);
    EXPECT_EQ(completions, 1);
    // The object is at the end position at once, although no frame has run since the tween was
    // made.
    ExpectNear(object.transform().position(), {5, 0, 0});

    tweens.KillAll();
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenTest, DestroyingAnObjectKillsItsTweensAndThoseOfItsChildren) {
    struct Gauge : Component {
        float fill = 0.0f;
        int writes = 0;
    };
    auto* gauge = object.AddComponent<Gauge>();
    Object& child = world.Create("child", &object.transform());
    int completions = 0;
    // The getter and setter hold a bare pointer to the component, which says nothing to the
    // service about its lifetime. Passing the object as target is what ties the tween to it, so
    // that destroying the object ends the tween before the pointer goes bad.
    Tween fill = tweens
                     .FloatTo(
                         &object, [gauge] { return gauge->fill; },
                         [gauge](float v) {
                             gauge->fill = v;
                             ++gauge->writes;
                         },
                         1.0f, 1.0f)
                     .OnComplete([&] { ++completions; });
    Tween move = tweens.MoveLocalTo(child.transform(), {0, 3, 0}, 1.0f);
    world.Frames(10);
    Object::Destroy(&object);
    world.Frames(1);  // destruction happens at the end of this frame
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(move.IsActive());
    // Tweens that end because their object was destroyed do not count as completed, so OnComplete
    // must not run.
    EXPECT_EQ(completions, 0);
    world.Frames(60);  // nothing writes into the destroyed objects (the sanitizer would see it)
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, SceneLoadEndsTweensWithoutATargetAndKeepsPersistentOnes) {
    world.engine().RegisterScene(1, "MainScene", nullptr);
    Object& keeper = world.Create("keeper");
    Object::DontDestroyOnLoad(&keeper);
    float kept = 0, orphan = 0;
    // Tween a survives through its target and b through the transform it moves, both belonging to
    // the persistent object. Tween c has neither, so nothing links it to something that outlives
    // the scene.
    Tween a = tweens.FloatTo(&keeper, &kept, 1.0f, 10.0f);
    Tween b = tweens.MoveTo(keeper.transform(), {1, 1, 1}, 10.0f);
    Tween c = tweens.FloatTo(nullptr, &orphan, 1.0f, 10.0f);
    Tween d = tweens.MoveTo(object.transform(), {1, 1, 1}, 10.0f);
    world.engine().LoadScene("MainScene");
    world.Frames(1);
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_FALSE(d.IsActive());  // its object went with the scene
}

TEST_F(TweenTest, StaleHandlesDoNotReachTheTweenThatReusesTheirSlot) {
    Tween first = tweens.FloatTo(nullptr, &value, 1.0f, 0.1f);
    world.Frames(10);
    EXPECT_FALSE(first.IsActive());
    Tween second = tweens.FloatTo(nullptr, &value, 2.0f, 1.0f);
    // These calls go through the handle of a tween that has ended. If they reached the second
    // tween, it would end early, be held back by the delay of 3 s, or run the callback that fails
    // the test; reaching 2 on time rules that out.
    first.Kill(true);
    first.WithLoops(5).WithDelay(3).OnComplete([] { FAIL(); });
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    world.Frames(60);
    EXPECT_EQ(value, 2.0f);

    Tween none;  // a default handle is inert too
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
    none.WithEase(Ease::Linear);
}

TEST_F(TweenTest, TweensMadeFromCallbacksStartOnTheNextFrame) {
    // A chain of 300 short tweens each started from the last one's completion, which
    // also grows the pool while tweens are playing.
    int finished = 0;
    // The function captures itself by reference in order to pass itself on, so it must live as
    // long as the tweens that call it. The count of 300 ends the chain, as the last completion
    // starts no new tween.
    std::function<void()> next = [&] {
        ++finished;
        if (finished < 300)
            tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 0.0f, [&](float v) { value = v; })
                .OnComplete(next);
    };
    for (int i = 0; i < 200; ++i) tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 10.0f, [](float) {});
    tweens.FloatFromTo(nullptr, 0.0f, 1.0f, 0.0f, [&](float v) { value = v; }).OnComplete(next);
    world.Frames(1);
    EXPECT_EQ(finished, 1);  // the follower waits for the next frame, even with no length
    // Tweens of zero length complete in the first frame that plays them, so one link finishes per
    // frame: 1 + 299 = 300. The 200 long ones have played only 5 of their 10 seconds and are still
    // active.
    world.Frames(299);
    EXPECT_EQ(finished, 300);
    EXPECT_EQ(tweens.activeCount(), 200);
}

TEST_F(TweenTest, OneAxisLeavesTheOthersFree) {
    struct Drift : Component {
        // This writes all three components each frame, with y as it was just read. The tween must
        // change y alone, or it would undo the drift along x.
        void Update() override {
            Vector3 p = transform().position();
            transform().SetPosition({p.x + 1.0f, p.y, p.z});
        }
    };
    object.AddComponent<Drift>();
    world.Frames(1);  // Start
    // The position is read after the first frame, so the result does not depend on how often
    // Update ran during start-up.
    const float x0 = object.transform().position().x;
    tweens.MoveAxisTo(object.transform(), Axis::Y, 2.0f, 0.5f);
    world.Frames(30);
    EXPECT_NEAR(object.transform().position().x, x0 + 30.0f, 1e-3f);
    EXPECT_NEAR(object.transform().position().y, 2.0f, 1e-5f);
}

// ------------------------------------------------------------------ routines

namespace {
struct Waiter : Component {
    std::vector<std::string> log;
    // The tween handle and the name are taken by value, because a coroutine keeps its parameters
    // in its own frame; references could dangle once the caller has gone on. The log shows how far
    // the routine has come.
    Routine Run(Tween tween, std::string name) {
        log.push_back(name + ":wait");
        co_await tween.Completion();
        log.push_back(name + ":done");
    }
    Routine RunFree(Tween tween) {
        co_await WaitForTween(tween);
        log.push_back("free:done");
    }
};
}  // namespace

TEST_F(TweenTest, RoutinesAwaitATweensEnd) {
    auto* w = object.AddComponent<Waiter>();
    Tween t = tweens.FloatTo(nullptr, &value, 1.0f, 0.5f);
    w->StartRoutine(w->Run(t, "a"));
    world.Frames(30);  // completed in this frame's tween phase
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(w->log, (std::vector<std::string>{"a:wait"}));
    world.Frames(1);  // the routine sees it on its next check
    EXPECT_EQ(w->log, (std::vector<std::string>{"a:wait", "a:done"}));

    // A killed tween releases its waiters too, and an ended one does not wait at all.
    Tween k = tweens.FloatTo(nullptr, &value, 1.0f, 10.0f);
    w->StartRoutine(w->RunFree(k));
    world.Frames(5);
    k.Kill();
    world.Frames(1);
    EXPECT_EQ(w->log.back(), "free:done");
    // This tween ended long ago, so the wait does not suspend, and StartRoutine runs the whole
    // routine before it returns. That is why the log is complete without stepping a frame.
    w->StartRoutine(w->Run(t, "b"));
    EXPECT_EQ(w->log.back(), "b:done");
}
