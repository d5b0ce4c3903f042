/*
 * Checks the event dispatcher by what its listeners write down. Listeners append to one journal
 * shared by the whole file, and a test compares that journal with the calls it expects, in order.
 * Actions are added and removed either on the dispatcher itself or through the static extension,
 * which works on the same instance. Removal goes by equality, so an action bound afresh to the
 * same object and method matches the one that was added.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "Scripts/EventDispatcher/EventDispatcherExtension.h"
#include "Scripts/EventDispatcher/P_EventDispatcher.h"
#include "engine/testing/TestWorld.h"

using engine::Object;
using engine::testing::TestWorld;

namespace {

// Shared by all the tests and outliving each of them, which is why the fixture empties it before
// every test.
std::vector<std::string> journal;

class Listener : public engine::Component {
public:
    std::string id;
    // Writes "b:7" for an argument of 7 and plain "b" for none. The cast throws std::bad_any_cast
    // when the argument is not an int, so events sent here must carry an int or nothing.
    void OnSky(const std::any& param) {
        journal.push_back(
            id + (param.has_value() ? ":" + std::to_string(std::any_cast<int>(param)) : ""));
    }
    // Changes the listener list in the middle of the call that is walking it. The journal entry
    // comes first, so the call is on record whatever the removal does.
    void RemoveSelf(const std::any&) {
        journal.push_back(id + ".remove");
        P_EventDispatcher::Instance()->RemoveListener(
            P_EventID::Test, P_EventAction::Bind<&Listener::RemoveSelf>(this));
    }
};

void FreeListener(const std::any&) {
    journal.push_back("free");
}

// The object is created under the id before the string is moved into the listener; the other way
// round it would get a moved-from name.
Listener* MakeListener(TestWorld& world, std::string id) {
    auto* l = world.Create(id).AddComponent<Listener>();
    l->id = std::move(id);
    return l;
}

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    TestWorld world;
};

}  // namespace

TEST_F(EventDispatcherTest, RaisingAnEventNobodyListensToDoesNothing) {
    P_EventDispatcher* d = P_EventDispatcher::Instance();
    // Raising an event must not add an entry for it, so the table is still empty afterwards.
    d->CallEvent(P_EventID::OnChangeSkyBox);
    EXPECT_TRUE(d->events.empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventDispatcherTest, ListenersAreCalledInTheOrderAddedWithTheArgument) {
    Listener* a = MakeListener(world, "a");
    Listener* b = MakeListener(world, "b");
    // b is added before a, so the expected order can come only from the order of adding, not from
    // the order of creation or of the names.
    EventDispatcherExtension::AddListener(P_EventID::OnChangeSkyBox,
                                          P_EventAction::Bind<&Listener::OnSky>(b));
    EventDispatcherExtension::AddListener(P_EventID::OnChangeSkyBox,
                                          P_EventAction::Bind<&Listener::OnSky>(a));
    EventDispatcherExtension::AddListener(P_EventID::OnChangeSkyBox, &FreeListener);
    EventDispatcherExtension::CallEvent(P_EventID::OnChangeSkyBox, 7);
    EventDispatcherExtension::CallEvent(P_EventID::Test, 1);  // another event: nobody
    EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7", "free"}));
}

TEST_F(EventDispatcherTest, RemovingTheLastListenerLeavesAnEmptyEntryThatDoesNothing) {
    Listener* a = MakeListener(world, "a");
    const auto action = P_EventAction::Bind<&Listener::OnSky>(a);
    EventDispatcherExtension::AddListener(P_EventID::OnChangeSkyBox, action);
    EventDispatcherExtension::RemoveListener(P_EventID::OnChangeSkyBox, action);
    P_EventDispatcher* d = P_EventDispatcher::Instance();
    // The entry outlives its last listener. It is counted before the lookup below, because
    // indexing a standard map would itself create a missing entry and hide the difference.
    ASSERT_EQ(d->events.count(P_EventID::OnChangeSkyBox), 1u);
    EXPECT_TRUE(d->events[P_EventID::OnChangeSkyBox].empty());
    d->CallEvent(P_EventID::OnChangeSkyBox);
    EXPECT_TRUE(journal.empty());

    // Removing from an event without an entry is harmless and makes none.
    d->RemoveListener(P_EventID::OnEndTime, action);
    EXPECT_EQ(d->events.count(P_EventID::OnEndTime), 0u);
}

TEST_F(EventDispatcherTest, RemoveTakesOutOneOfTwoEqualActionsAndOnlyThatAction) {
    Listener* a = MakeListener(world, "a");
    Listener* b = MakeListener(world, "b");
    P_EventDispatcher* d = P_EventDispatcher::Instance();
    d->AddListener(P_EventID::Test, P_EventAction::Bind<&Listener::OnSky>(a));
    d->AddListener(P_EventID::Test, P_EventAction::Bind<&Listener::OnSky>(b));
    d->AddListener(P_EventID::Test, P_EventAction::Bind<&Listener::OnSky>(a));
    // The list is a, b, a at this point. The journal then reads a, b, so it was the later of the
    // two equal actions that went; losing the first would have given b, a.
    d->RemoveListener(P_EventID::Test, P_EventAction::Bind<&Listener::OnSky>(a));
    d->CallEvent(P_EventID::Test);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatcherTest, AListenerMayRemoveItselfWhileBeingCalled) {
    Listener* a = MakeListener(world, "a");
    Listener* b = MakeListener(world, "b");
    P_EventDispatcher* d = P_EventDispatcher::Instance();
    d->AddListener(P_EventID::Test, P_EventAction::Bind<&Listener::RemoveSelf>(a));
    d->AddListener(P_EventID::Test, P_EventAction::Bind<&Listener::OnSky>(b));
    // In the first round a removes itself and b is still called, so the removal skips nobody. The
    // second round reaches b alone, which gives a.remove, b, b.
    d->CallEvent(P_EventID::Test);
    d->CallEvent(P_EventID::Test);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.remove", "b", "b"}));
}

TEST_F(EventDispatcherTest, AListenerWhoseObjectIsDestroyedIsNoLongerCalled) {
    Listener* a = MakeListener(world, "a");
    Listener* b = MakeListener(world, "b");
    EventDispatcherExtension::AddListener(P_EventID::OnChangeSkyBox,
                                          P_EventAction::Bind<&Listener::OnSky>(a));
    EventDispatcherExtension::AddListener(P_EventID::OnChangeSkyBox,
                                          P_EventAction::Bind<&Listener::OnSky>(b));
    Object::Destroy(&a->gameObject());
    // Lets a frame pass so that the destruction has taken effect before the event is raised.
    // Nobody removed a's action by hand; the dispatcher has to pass over it.
    world.Frames(1);
    EventDispatcherExtension::CallEvent(P_EventID::OnChangeSkyBox);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(EventDispatcherTest, StaticRemoveWithoutADispatcherMakesNone) {
    Listener* a = MakeListener(world, "a");
    EventDispatcherExtension::RemoveListener(P_EventID::OnChangeSkyBox,
                                             P_EventAction::Bind<&Listener::OnSky>(a));
    // Looks the dispatcher up by type, because asking for Instance() could create the very object
    // that should be absent.
    EXPECT_EQ(world.engine().FindObjectOfType<P_EventDispatcher>(), nullptr);
}
