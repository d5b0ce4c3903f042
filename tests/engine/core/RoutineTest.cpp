/*
 * Checks how routines and delayed calls move with the engine's clock and end with their object. A
 * routine runs inside StartRoutine up to its first wait; after that the world resumes it when a
 * frame, a physics step, a time or a condition comes round. The host component records progress in
 * a log and a step counter, which the tests compare after advancing the world. Deactivating an
 * object ends its routines but not its delayed calls, while destroying it ends both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    // Shared by all routines of this host, so two endless ones running side by side add two per
    // frame.
    int steps = 0;
    bool flag = false;

    Routine WaitSeconds(float s) {
        log.push_back("begin");
        co_await Wait(s);
        log.push_back("end");
    }
    Routine WaitReal(float s) {
        co_await WaitRealtime(s);
        log.push_back("real");
    }
    // Counts after each wait, so the counter shows how often the routine was resumed, not that it
    // was started.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            ++steps;
        }
    }
    Routine Until() {
        // The condition reads the host through this, so the host has to live as long as the wait
        // does.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await NextFrame();
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        co_await Child();
        log.push_back("parent-end");
    }
    // Has no end of its own; it stops only when it is stopped from outside or its object goes
    // inactive or is destroyed.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++steps;
        }
    }
    Routine Physics() {
        for (;;) {
            co_await NextPhysicsStep();
            ++steps;
        }
    }
    Routine AtEnd() {
        co_await EndOfFrame();
        log.push_back("end-of-frame");
    }
    void LateUpdate() override {
        if (!log.empty() && log.back() == "mark-late") return;
    }
};

}  // namespace

TEST(Routines, RunAtOnceUpToTheirFirstWait) {
    TestWorld world;
    auto* h = world.Create("o").AddComponent<Host>();
    h->StartRoutine(h->WaitSeconds(0.5f));
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));
    // 0.45 s falls short of the 0.5 s wait; the further 0.1 s makes 0.55 s and passes it.
    world.Seconds(0.45f);
    EXPECT_EQ(h->log.size(), 1u);
    world.Seconds(0.1f);
    EXPECT_EQ(h->log.back(), "end");
}

TEST(Routines, NextFrameResumesOncePerFrame) {
    TestWorld world;
    auto* h = world.Create("o").AddComponent<Host>();
    h->StartRoutine(h->Frames(3));
    world.Frames(1);
    EXPECT_EQ(h->steps, 1);
    // Two of these five frames finish the routine. The others find nothing left to resume, so the
    // count stays at 3.
    world.Frames(5);
    EXPECT_EQ(h->steps, 3);
}

TEST(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealtimeWaitsDoNot) {
    TestWorld world;
    auto* h = world.Create("o").AddComponent<Host>();
    h->StartRoutine(h->WaitSeconds(0.2f));
    h->StartRoutine(h->WaitReal(0.2f));
    Time::SetTimeScale(0);
    // A full second passes in real time but none on the game clock, so only the realtime wait of
    // 0.2 s can finish.
    world.RealSeconds(1.0f);
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    world.Seconds(0.25f);
    EXPECT_EQ(h->log.back(), "end");
}

TEST(Routines, WaitUntilChecksEachFrameAndSkipsWhenAlreadyTrue) {
    TestWorld world;
    auto* h = world.Create("o").AddComponent<Host>();
    h->StartRoutine(h->Until());
    world.Frames(3);
    EXPECT_TRUE(h->log.empty());
    h->flag = true;
    world.Frames(1);
    EXPECT_EQ(h->log, (std::vector<std::string>{"until"}));
    h->StartRoutine(h->Until());  // already true: no wait at all
    EXPECT_EQ(h->log.size(), 2u);
}

TEST(Routines, AwaitingAnotherRoutineRunsItToItsEnd) {
    TestWorld world;
    auto* h = world.Create("o").AddComponent<Host>();
    h->StartRoutine(h->Parent());
    // The child starts within the parent's await, in the same StartRoutine call.
    EXPECT_EQ(h->log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    world.Frames(1);
    // The parent goes on in the very frame in which its child ends, without losing another one.
    EXPECT_EQ(h->log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST(Routines, PhysicsStepWaitsFollowTheSteps) {
    TestWorld world;
    auto* h = world.Create("o").AddComponent<Host>();
    h->StartRoutine(h->Physics());
    world.PhysicsSteps(5);
    EXPECT_EQ(h->steps, 5);
    Time::SetTimeScale(0);
    // With the time scale at zero frames go on but no physics steps happen, so the routine stays
    // where it is.
    world.Frames(10);
    EXPECT_EQ(h->steps, 5);
}

TEST(Routines, EndOfFrameComesAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late"); }
    };
    TestWorld world;
    Object& o = world.Create("o");
    auto* h = o.AddComponent<Host>();
    // Writes into the host's log, so a single list shows the order between the callback and the
    // routine.
    o.AddComponent<Late>()->log = &h->log;
    world.Frames(1);
    h->log.clear();
    h->StartRoutine(h->AtEnd());
    world.Frames(1);
    EXPECT_EQ(h->log, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST(Routines, DeactivationAndDestructionEndThemDisablingDoesNot) {
    TestWorld world;
    Object& o = world.Create("o");
    auto* h = o.AddComponent<Host>();
    auto handle = h->StartRoutine(h->Forever());
    world.Frames(2);
    h->SetEnabled(false);
    world.Frames(2);
    // Two frames enabled and two disabled make 4: a disabled component's routines keep running.
    EXPECT_EQ(h->steps, 4);
    EXPECT_TRUE(world.engine().routines().IsRunning(handle));
    o.SetActive(false);
    EXPECT_FALSE(world.engine().routines().IsRunning(handle));
    o.SetActive(true);
    // Reactivating the object does not bring the ended routine back, so the count remains 4.
    world.Frames(2);
    EXPECT_EQ(h->steps, 4);
    // The object can start new routines again, and this one gives the destruction below something
    // to end.
    EXPECT_FALSE(h->StartRoutine(h->Forever()) == RoutineHandle{});
    Object::Destroy(&o);
    world.Frames(1);
    EXPECT_EQ(world.engine().routines().activeCount(), 0);
}

TEST(Routines, InactiveObjectCannotStartAndHandlesStopOne) {
    TestWorld world;
    Object& o = world.Create("o");
    auto* h = o.AddComponent<Host>();
    auto a = h->StartRoutine(h->Forever());
    auto b = h->StartRoutine(h->Forever());
    h->StopRoutine(a);
    world.Frames(3);
    // Only the second routine is left, so three frames add 3; with both running it would be 6.
    EXPECT_EQ(h->steps, 3);
    EXPECT_TRUE(world.engine().routines().IsRunning(b));
    h->StopAllRoutines();
    EXPECT_EQ(world.engine().routines().activeCount(), 0);
    o.SetActive(false);
    // On an inactive object the returned handle is empty and tests false.
    EXPECT_FALSE(h->StartRoutine(h->Forever()));
}

TEST(Routines, RoutineSwitchingOffItsOwnObjectStopsCleanly) {
    struct SelfOff : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            // Deactivates the object from inside the routine that is running, so its frame has to
            // stay alive until the next wait. The counter ends at 1: the line after this runs, the
            // one after the wait does not.
            gameObject().SetActive(false);
            ++after;  // the body goes on to its next wait, then ends
            co_await NextFrame();
            ++after;
        }
    };
    TestWorld world;
    Object& o = world.Create("o");
    auto* s = o.AddComponent<SelfOff>();
    s->StartRoutine(s->Run());
    world.Frames(3);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(world.engine().routines().activeCount(), 0);
}

TEST(DelayedCalls, FireOnGameClockEvenWhenDeactivatedNotAfterDestroyOrCancel) {
    TestWorld world;
    Object& o = world.Create("o");
    auto* h = o.AddComponent<Host>();
    int fired = 0;
    // The calls add 1, 10 and 100, so the total tells which of them fired; 11 would mean that the
    // cancelled one ran as well.
    h->Invoke("A", 0.5f, [&] { ++fired; });
    h->Invoke("B", 0.5f, [&] { fired += 10; });
    h->CancelInvoke("B");
    EXPECT_TRUE(h->IsInvoking("A"));
    EXPECT_FALSE(h->IsInvoking("B"));
    // Unlike a routine, a pending call survives this: it fires between 0.4 s and 0.6 s although
    // the object is still inactive.
    o.SetActive(false);
    world.Seconds(0.4f);
    EXPECT_EQ(fired, 0);
    world.Seconds(0.2f);
    EXPECT_EQ(fired, 1);

    h->Invoke("C", 0.1f, [&] { fired += 100; });
    Object::Destroy(&o);
    // Well past the 0.1 s delay, so an unchanged total means that the destruction dropped the
    // call.
    world.Seconds(0.5f);
    EXPECT_EQ(fired, 1);
}

TEST(DelayedCalls, HeldByTimeScaleZeroAndRunInDueOrder) {
    TestWorld world;
    auto* h = world.Create("o").AddComponent<Host>();
    std::vector<int> order;
    // Queued first but due last, so the result 1, 2 shows sorting by due time and not by the order
    // of the requests.
    h->Invoke("late", 0.3f, [&] { order.push_back(2); });
    h->Invoke("early", 0.1f, [&] { order.push_back(1); });
    Time::SetTimeScale(0);
    // Sixty frames are a second of real time, longer than both delays, yet the game clock has not
    // moved.
    world.Frames(60);
    EXPECT_TRUE(order.empty());
    Time::SetTimeScale(1);
    world.Seconds(0.5f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
