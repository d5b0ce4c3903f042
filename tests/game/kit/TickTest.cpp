/*
 * Checks a manager that calls per-frame operations on the ticks registered with it. Each tick type
 * has an Overrides() mask, known at compile time, that decides which of the manager's lists it
 * joins, and the manager keeps a count for each list. The tests read those counts and use a shared
 * journal or plain counters to see when calls arrive and how often. A tick brings the manager into
 * being when it wakes, so no test has to create one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Tickmanager/S_TickManager.h"
#include "Scripts/Tickmanager/S_TickOf.h"
#include "engine/testing/TestWorld.h"

using engine::Object;
using engine::testing::TestWorld;

namespace {

// Shared by the ticks and the watcher, so that one list shows their calls in the order they
// happen. It outlives a single test, which is why the fixture clears it.
std::vector<std::string> journal;

class LateOnly : public S_TickOf<LateOnly> {
public:
    void OnLateUpdate() override { journal.push_back("late.OnLateUpdate"); }
};

class EveryFrame : public S_TickOf<EveryFrame> {
public:
    int updates = 0;
    int fixed = 0;
    void OnUpdate() override { ++updates; }
    void OnFixedUpdate() override { ++fixed; }
    // Writes to the journal only so that a call would be noticed: this operation adds no bit to
    // the mask, and the test expects the journal to stay empty.
    void OnSlowUpdate() override { journal.push_back("slow"); }
};

// Overrides through a class in between.
class Middle : public S_TickOf<Middle> {
public:
    void OnUpdate() override {}
};
class Nothing : public S_TickOf<Nothing> {};

// A plain component, to see where the tick calls fall in the frame.
class FrameWatcher : public engine::Component {
protected:
    void Update() override { journal.push_back("watcher.Update"); }
    void LateUpdate() override { journal.push_back("watcher.LateUpdate"); }
};

// The masks are checked at compile time, so a wrong one stops the build. EveryFrame gives two bits
// although it overrides three operations, and a type that overrides nothing gives 0.
static_assert(LateOnly::Overrides() == S_Tick::kOnLateUpdate);
static_assert(EveryFrame::Overrides() == (S_Tick::kOnUpdate | S_Tick::kOnFixedUpdate));
static_assert(Nothing::Overrides() == 0);

class TickTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    TestWorld world;
};

}  // namespace

TEST_F(TickTest, ATickOverridingOnlyOnLateUpdateIsCalledOnlyAfterTheFrameUpdates) {
    world.Create("late").AddComponent<LateOnly>();
    world.Create("watcher").AddComponent<FrameWatcher>();
    S_TickManager* manager = S_TickManager::Ins();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->countTickOnUpdate, 0);
    EXPECT_EQ(manager->countTickOnFixedUpdate, 0);
    EXPECT_EQ(manager->countTickOnLateUpdate, 1);

    world.Frames(1);  // starts
    // Drops what the start frame wrote, so that the expected list covers two whole frames.
    journal.clear();
    world.Frames(2);
    // The manager came first (the tick made it when it woke), so its late pass runs
    // before the watcher's; what matters is that it follows every Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"watcher.Update", "late.OnLateUpdate",
                                                 "watcher.LateUpdate", "watcher.Update",
                                                 "late.OnLateUpdate", "watcher.LateUpdate"}));
}

TEST_F(TickTest, EachOverriddenOperationIsCalledOncePerFrameOrStepAndSlowNever) {
    auto* t = world.Create("t").AddComponent<EveryFrame>();
    world.Frames(1);
    // The start frame may already have run an update or a physics step, so the checks below
    // compare differences from these values and not totals.
    const int updates = t->updates, fixed = t->fixed;
    world.Frames(6);  // 0.1 s: five physics steps of 0.02 s
    EXPECT_EQ(t->updates - updates, 6);
    EXPECT_EQ(t->fixed - fixed, 5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TickTest, RegistersOnceAndSkipsSwitchedOffTicks) {
    auto* t = world.Create("t").AddComponent<EveryFrame>();
    S_TickManager* manager = S_TickManager::Ins();
    EXPECT_TRUE(t->isRegister);
    // Switching off and on again must leave the count at 1; a second entry would make the manager
    // update this tick twice per frame.
    t->SetEnabled(false);
    t->SetEnabled(true);  // enabling again does not register again
    EXPECT_EQ(manager->countTickOnUpdate, 1);
    world.Frames(1);

    const int before = t->updates;
    t->SetEnabled(false);
    world.Frames(2);
    // Enables the tick again before switching its object off, so in the second pair of frames the
    // inactive object alone has to hold the calls back.
    t->SetEnabled(true);
    t->gameObject().SetActive(false);
    world.Frames(2);
    EXPECT_EQ(t->updates, before);
}

TEST_F(TickTest, AnOverrideInAClassInBetweenCounts) {
    world.Create("m").AddComponent<Middle>();
    // Adds a tick with an empty mask, which must not raise the counts. The 1 below comes from
    // Middle alone.
    world.Create("n").AddComponent<Nothing>();
    S_TickManager* manager = S_TickManager::Ins();
    EXPECT_EQ(manager->countTickOnUpdate, 1);
    EXPECT_EQ(manager->countTickOnLateUpdate, 0);
}

TEST_F(TickTest, RemoveTickAndDestructionTakeItOut) {
    auto* a = world.Create("a").AddComponent<EveryFrame>();
    auto* b = world.Create("b").AddComponent<EveryFrame>();
    S_TickManager* manager = S_TickManager::Ins();
    ASSERT_EQ(manager->countTickOnUpdate, 2);
    // EveryFrame is in both the update and the fixed-update list, so a single removal has to lower
    // both counts from 2 to 1.
    manager->RemoveTick(a);
    EXPECT_EQ(manager->countTickOnUpdate, 1);
    EXPECT_EQ(manager->countTickOnFixedUpdate, 1);
    Object::Destroy(&b->gameObject());
    world.Frames(1);
    EXPECT_EQ(manager->countTickOnUpdate, 0);
    // The array itself must be empty as well as its count, so that no pointer to a destroyed tick
    // stays behind for a later pass.
    EXPECT_TRUE(manager->arrayTickOnUpdate.empty());
}

TEST_F(TickTest, TheManagerOutlivesASceneLoadAndItsTicksDoNot) {
    // The new scene builds nothing, so whatever is there after the load has come across from the
    // old one.
    world.engine().RegisterScene(1, "MainScene", [](engine::Engine&) {});
    world.Create("t").AddComponent<EveryFrame>();
    engine::Ref<S_TickManager> manager(S_TickManager::Ins());
    world.engine().LoadScene(1);
    world.Frames(2);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->countTickOnUpdate, 0);
    // Comparing with the Ref taken before the load shows that this is the same manager and not a
    // new one made on demand.
    EXPECT_EQ(S_TickManager::Ins(), manager.get());
}
