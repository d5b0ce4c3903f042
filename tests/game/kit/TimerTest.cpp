/*
 * Checks the countdown timer and the text formats it shows. A test starts a countdown with a
 * finish callback, moves the game clock on, and counts how often the callback ran, with pausing,
 * stopping, extending, replacing and destroying in between. The steps are driven through
 * TqExtensionsManager, which comes into being on first use and survives scene loads, so a
 * countdown does not depend on its own object being active. Displayed times are rounded up to
 * whole seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TqExtension/Scripts/Common/Timer/Timer.h"
#include "TqExtension/Scripts/Common/Timer/TimerExtension.h"
#include "TqExtension/Scripts/Common/TqExtensionsManager.h"
#include "engine/testing/TestWorld.h"

using engine::Object;
using engine::testing::TestWorld;

namespace {

// Both pointers refer to components on one object that belongs to the world, so they are good only
// as long as that object lives.
struct Countdown {
    Timer* timer;
    engine::Text* label;
};

// Puts a text and a timer on the same object and does not link them, so the timer has to find its
// label there by itself.
Countdown MakeTimer(TestWorld& world, TimerType type = TimerType::second) {
    Object& o = world.Create("clock");
    auto* label = o.AddComponent<engine::Text>();
    auto* timer = o.AddComponent<Timer>();
    timer->SetType(type);
    return {timer, label};
}

}  // namespace

TEST(TimerExtension, Formats) {
    struct Case {
        std::string got, want;
    };
    // 3725 s is 1 h 2 min 5 s, or 62 min 5 s in the minute format, which has no hours and lets
    // minutes run past 59. Two digits are the least width and not a limit, as 100 hours shows.
    // Negative input differs by format: the second format keeps the sign, while the minute format
    // stops at 00:00. The countdown format for seconds adds no leading zero.
    const Case cases[] = {
        {TimerExtension::GetSecondFormat(7), "07"},
        {TimerExtension::GetSecondFormat(0), "00"},
        {TimerExtension::GetSecondFormat(10), "10"},
        {TimerExtension::GetSecondFormat(-3), "-3"},
        {TimerExtension::GetHourFormat(3725), "01:02:05"},
        {TimerExtension::GetHourFormat(0), "00:00:00"},
        {TimerExtension::GetHourFormat(360000), "100:00:00"},
        {TimerExtension::GetMinuteFormat(3725), "62:05"},
        {TimerExtension::GetMinuteFormat(65), "01:05"},
        // Rounded up once, every field from the same whole second: never a 60.
        {TimerExtension::GetMinuteFormat(59.5f), "01:00"},
        {TimerExtension::GetHourFormat(3599.2f), "01:00:00"},
        {TimerExtension::GetMinuteFormat(0.3f), "00:01"},
        {TimerExtension::GetMinuteFormat(-4.0f), "00:00"},
        {Timer::GetCountDownFormat(2.2f, TimerType::second), "3"},
        {Timer::GetCountDownFormat(3725, TimerType::minute), "62:05"},
        {Timer::GetCountDownFormat(3725, TimerType::hour), "01:02:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Timer, ACountdownFromZeroFinishesAtItsFirstStepWithoutShowingText) {
    TestWorld world;
    auto [timer, label] = MakeTimer(world);
    int finished = 0;
    timer->CountDown(0.0f, [&] { ++finished; });
    // No frame has run yet, so the callback was called inside CountDown itself. The frames that
    // follow check that it is not called again.
    EXPECT_EQ(finished, 1);
    world.Frames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(label->text.empty());
}

TEST(Timer, CountsDownOnTheGameClockShowingTheTimeThenFinishesOnce) {
    TestWorld world;  // 1/60 s frames
    auto [timer, label] = MakeTimer(world);
    int finished = 0;
    timer->CountDown(1.0f, [&] { ++finished; });
    // The starting time is shown at once, before any frame has run.
    EXPECT_EQ(label->text, "1");
    world.Seconds(0.9f);
    EXPECT_EQ(finished, 0);
    // About 0.1 s is left of the full second; the limit of 0.15 s allows for the clock moving in
    // steps of 1/60 s.
    EXPECT_LT(timer->CurrentSecond(), 0.15f);
    world.Seconds(0.2f);
    EXPECT_EQ(finished, 1);
    // FindInstance only looks, so a result here means that running the countdown made the manager.
    EXPECT_NE(TqExtensionsManager::FindInstance(), nullptr);
    world.Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST(Timer, PausesAndContinues) {
    TestWorld world;
    auto [timer, label] = MakeTimer(world, TimerType::minute);
    int finished = 0;
    timer->CountDown(0.5f, [&] { ++finished; });
    world.Frames(3);
    timer->StopCountDown(false);
    const float held = timer->CurrentSecond();
    // A marker: any write to the label during the pause would replace it.
    label->text = "held";
    world.Seconds(2.0f);
    EXPECT_EQ(timer->CurrentSecond(), held);
    EXPECT_EQ(label->text, "held");  // nothing shown while paused
    EXPECT_EQ(finished, 0);
    timer->ContinueCountDown();
    // Three frames used about 0.05 s of the 0.5 s, so roughly 0.45 s is left and 0.6 s is enough
    // to finish.
    world.Seconds(0.6f);
    EXPECT_EQ(finished, 1);
    // Any rest below one second is rounded up, so 00:01 is the last text shown. Finishing does not
    // write 00:00 over it.
    EXPECT_EQ(label->text, "00:01");
}

TEST(Timer, StoppingCompletelyNeverCallsFinish) {
    TestWorld world;
    auto [timer, label] = MakeTimer(world);
    int finished = 0;
    timer->CountDown(0.5f, [&] { ++finished; });
    world.Frames(2);
    // Passing true ends the countdown for good, where false only pauses it. The wait that follows
    // is longer than the time that was left.
    timer->StopCountDown(true);
    world.Seconds(1.0f);
    EXPECT_EQ(finished, 0);
}

TEST(Timer, AddSecondExtendsAndANewCountdownReplacesTheOld) {
    TestWorld world;
    auto [timer, label] = MakeTimer(world);
    int first = 0, second = 0;
    timer->CountDown(0.5f, [&] { ++first; });
    // The total becomes 1.5 s, so about 0.5 s is left when the next countdown replaces this one.
    // Were the old one still running, it would finish during the second wait and raise `first`.
    timer->AddSecond(1);
    world.Seconds(1.0f);
    EXPECT_EQ(first, 0);
    timer->CountDown(0.5f, [&] { ++second; });
    world.Seconds(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Timer, FinishMayStartTheNextCountdown) {
    TestWorld world;
    auto [timer, label] = MakeTimer(world);
    int rounds = 0;
    // Needs a named std::function type, because a lambda stored with `auto` could not refer to
    // itself in its own initialiser.
    std::function<void()> again = [&] {
        // Round 1 starts a zero-length countdown, which finishes at once while the first callback
        // is still running. That makes round 2, which starts another 0.2 s, and round 3 starts
        // nothing. The whole chain takes about 0.4 s.
        if (++rounds < 3) timer->CountDown(rounds == 1 ? 0.0f : 0.2f, again);
    };
    timer->CountDown(0.2f, again);
    world.Seconds(1.0f);
    EXPECT_EQ(rounds, 3);
    // The last one can still be stopped: its handle was kept.
    timer->CountDown(0.5f, [&] { rounds = 100; });
    timer->StopCountDown(true);
    world.Seconds(1.0f);
    EXPECT_EQ(rounds, 3);
}

TEST(Timer, KeepsCountingWhileItsObjectIsOffAndStopsWhenItIsDestroyed) {
    TestWorld world;
    auto [timer, label] = MakeTimer(world);
    int finished = 0;
    timer->CountDown(0.3f, [&] { ++finished; });
    // The countdown has to reach its end although the object is inactive, so it cannot rest on
    // frame calls made to the object itself.
    timer->gameObject().SetActive(false);
    world.Seconds(0.5f);
    EXPECT_EQ(finished, 1);

    timer->gameObject().SetActive(true);
    timer->CountDown(0.3f, [&] { ++finished; });
    // Destroyed while the second countdown is still running. Its callback must not run, so the
    // count stays at 1, and the timer pointer is not used again.
    Object::Destroy(&timer->gameObject());
    world.Seconds(0.5f);
    EXPECT_EQ(finished, 1);
}

TEST(TqExtensionsManager, IsMadeOnFirstUseAndKeptAcrossSceneLoads) {
    TestWorld world;
    world.engine().RegisterScene(1, "MainScene", [](engine::Engine&) {});
    EXPECT_EQ(TqExtensionsManager::FindInstance(), nullptr);
    TqExtensionsManager* m = TqExtensionsManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name, "TqExtensionsManager");
    world.engine().LoadScene(1);
    world.Frames(2);
    // The scene loaded is empty, and getting the same pointer shows that the manager was kept and
    // not made anew.
    EXPECT_EQ(TqExtensionsManager::FindInstance(), m);
}

TEST(TqExtensionsManager, AskedTwiceWhileASceneIsBuiltMakesOne) {
    TestWorld world;
    world.engine().BeginBatch();
    TqExtensionsManager* first = TqExtensionsManager::Instance();
    // Objects made in a batch may not have woken yet, so the second request cannot rely on waking
    // to record the first manager. Without some earlier record it would make another one.
    EXPECT_EQ(TqExtensionsManager::Instance(), first);
    world.engine().EndBatch();
    EXPECT_EQ(TqExtensionsManager::FindInstance(), first);
}
