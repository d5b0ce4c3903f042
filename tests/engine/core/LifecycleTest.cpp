/*
 * Drives a small engine world frame by frame and checks when component callbacks run, how often
 * and in what order. Many cases attach a journaling component, switch or destroy something,
 * advance some frames and compare the shared journal. Clearing the journal between steps limits a
 * check to what the last step caused; where it is not cleared, the counts cover the whole test.
 * The journal has to be declared before the world, because components hold a raw pointer to it
 * until the world is torn down. Other cases use components of their own for lookups, messages and
 * pause calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Records every callback as "<name>.<callback>" into a shared journal.
class Recorder : public Component {
public:
    // The journal is borrowed, not owned. Several recorders can share one, and the id keeps their
    // entries apart, as in "second.OnEnable" and "child.OnEnable".
    explicit Recorder(std::vector<std::string>* journal, std::string id = "c") : journal_(journal), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal_->push_back(id_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string id_;
};

// Compares whole entries, so counting "c.Update" does not pick up "c.FixedUpdate" or
// "c.LateUpdate".
int Count(const std::vector<std::string>& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

}  // namespace

TEST(Lifecycle, AwakeAndEnableAtOnceStartAtNextUpdatePhase) {
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    Object& o = world.Create("o");
    o.AddComponent<Recorder>(&j);
    // No frame has run yet, so both callbacks must have come from inside AddComponent.
    EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    j.clear();
    world.Frames(1);
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[0], "c.Start");  // before the first Update; no FixedUpdate before Start
    EXPECT_EQ(Count(j, "c.Start"), 1);
    EXPECT_EQ(Count(j, "c.FixedUpdate"), 0);
    // Compares positions in the journal. A missing Update would give the journal's size as its
    // position, which is not less than any other, so the check would fail.
    EXPECT_LT(std::find(j.begin(), j.end(), "c.Update") - j.begin(),
              std::find(j.begin(), j.end(), "c.LateUpdate") - j.begin());
    j.clear();
    // The first frame brought the clock to about 0.017 s, short of one 0.02 s step. The next three
    // bring it to 0.033, 0.05 and 0.067 s, so each of them passes one more multiple of 0.02.
    world.Frames(3);
    EXPECT_EQ(Count(j, "c.Start"), 0);
    EXPECT_EQ(Count(j, "c.Update"), 3);
    EXPECT_EQ(Count(j, "c.FixedUpdate"), 3);  // 4/60 s of game time hold three 0.02 s steps
}

TEST(Lifecycle, DisabledComponentStillWakesButNeverEnablesOrUpdates) {
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    Object& o = world.Create("o");
    // The batch holds the callbacks back until EndBatch. Without it AddComponent would run
    // OnEnable at once, before SetEnabled(false) could prevent it.
    world.engine().BeginBatch();
    auto* r = o.AddComponent<Recorder>(&j);
    r->SetEnabled(false);
    world.engine().EndBatch();
    world.Frames(2);
    // The whole journal is compared, so this also rules out Start, the update calls and an
    // OnDisable without a matching OnEnable.
    EXPECT_EQ(j, (std::vector<std::string>{"c.Awake"}));
    j.clear();
    r->SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(j.front(), "c.OnEnable");
    // Start was still owed from the disabled frames and is paid once, on the first frame after
    // enabling.
    EXPECT_EQ(Count(j, "c.Start"), 1);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    Object& parent = world.Create("parent");
    Object& child = world.Create("child", &parent.transform());
    // The parent goes off before the component is added, so the child is inactive through its
    // parent although its own switch was never touched.
    parent.SetActive(false);
    child.AddComponent<Recorder>(&j);
    world.Frames(1);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // Activation runs the callbacks before SetActive returns; no frame lies between.
    EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // The journal still holds the first activation: Awake stays at one, while OnEnable counts both
    // the first activation and the return after the one OnDisable.
    EXPECT_EQ(Count(j, "c.Awake"), 1);
    EXPECT_EQ(Count(j, "c.OnDisable"), 1);
    EXPECT_EQ(Count(j, "c.OnEnable"), 2);
}

TEST(Lifecycle, ChildSwitchedOffItselfStaysOffWhenParentReturns) {
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    Object& parent = world.Create("parent");
    Object& child = world.Create("child", &parent.transform());
    child.AddComponent<Recorder>(&j);
    // Sets the child's own switch, which is kept apart from the state it takes from its parent.
    // The parent's round trip below must not overwrite it.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    // The one OnEnable dates from AddComponent; the parent's return added none.
    EXPECT_EQ(Count(j, "c.OnEnable"), 1);
}

TEST(Lifecycle, BatchDefersAwakeUntilFieldsAreConfigured) {
    // The starting values tell the failures apart: -1 means Awake did not run, 0 that it ran
    // before the field was set, 7 that it ran after.
    struct Configured : Component {
        int value = 0;
        int seenAtAwake = -1;
        void Awake() override { seenAtAwake = value; }
    };
    TestWorld world;
    // The value is assigned only after AddComponent has returned. Instantiate therefore has to
    // keep Awake waiting until this function is done, or Awake would read 0.
    Prefab prefab{"thing", [](Engine& e, Transform* parent) -> Object& {
                      Object& o = e.CreateObject("thing", parent);
                      o.AddComponent<Configured>()->value = 7;
                      return o;
                  }};
    Object& o = prefab.Instantiate();
    EXPECT_EQ(o.GetComponent<Configured>()->seenAtAwake, 7);
}

TEST(Lifecycle, ComponentsRunInCreationOrder) {
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    world.Create("a").AddComponent<Recorder>(&j, "a");
    world.Create("b").AddComponent<Recorder>(&j, "b");
    world.Create("c").AddComponent<Recorder>(&j, "c");
    world.Frames(1);
    j.clear();
    world.Frames(1);
    std::vector<std::string> updates;
    // The leading dot matters: "a.FixedUpdate" and "a.LateUpdate" also end in "Update", but not in
    // ".Update".
    for (auto& e : j)
        if (e.ends_with(".Update")) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsTurnFalse) {
    struct Destroyer : Component {
        Object* victim = nullptr;
        bool victimAliveAfterCall = false;
        void Update() override {
            // Idle until the test hands over a victim, so the first frame can pass without a
            // destruction.
            if (!victim) return;
            Object::Destroy(victim);
            // Reading through the pointer right after Destroy is valid only because the object
            // lives on until the end of the frame.
            victimAliveAfterCall = victim->GetComponent<Recorder>() != nullptr;
            // Dropped at once, since the pointer dangles from the next frame on.
            victim = nullptr;
        }
    };
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    Object& victim = world.Create("victim");
    Object& child = world.Create("child", &victim.transform());
    Ref<Recorder> ref = victim.AddComponent<Recorder>(&j);
    // The child is not destroyed by name; it has to go down together with its parent.
    Ref<Object> childRef = &child;
    auto* d = world.Create("d").AddComponent<Destroyer>();
    // Gets the first-frame callbacks out of the way, so that the journal cleared below records the
    // destruction frame alone.
    world.Frames(1);
    d->victim = &victim;
    j.clear();
    world.Frames(1);
    EXPECT_TRUE(d->victimAliveAfterCall);
    // From here on the plain references to victim and child are dangling; only the Ref objects may
    // still be asked.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Count(j, "c.OnDisable"), 1);
    EXPECT_EQ(Count(j, "c.OnDestroy"), 1);
    EXPECT_EQ(world.engine().Find("victim"), nullptr);
}

TEST(Lifecycle, OnDestroyOnlyForWokenComponents) {
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    Object& o = world.Create("o");
    // Off before the component is added, so Awake never runs and there is nothing for OnDestroy to
    // undo.
    o.SetActive(false);
    o.AddComponent<Recorder>(&j);
    Object::Destroy(&o);
    world.Frames(1);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, LookupsAcrossTheHierarchy) {
    struct A : Component {};
    struct B : Component {};
    TestWorld world;
    // Builds root > mid > leaf, with an A on mid and on leaf and a B on root. Searches downwards
    // meet mid's A first, and leaf reaches B two levels up.
    Object& root = world.Create("root");
    Object& mid = world.Create("mid", &root.transform());
    Object& leaf = world.Create("leaf", &mid.transform());
    auto* a1 = mid.AddComponent<A>();
    auto* a2 = leaf.AddComponent<A>();
    auto* b = root.AddComponent<B>();
    EXPECT_EQ(root.GetComponentInChildren<A>(), a1);
    EXPECT_EQ(root.GetComponentsInChildren<A>().size(), 2u);
    EXPECT_EQ(leaf.GetComponentInParent<B>(), b);
    // Switching off mid takes leaf with it, so both A components drop out of the default searches.
    // Passing true brings inactive ones back in.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<A>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<A>(true), a1);
    EXPECT_EQ(root.GetComponentsInChildren<A>(true).size(), 2u);
    EXPECT_EQ(world.engine().FindObjectOfType<A>(), nullptr);
    EXPECT_EQ(world.engine().FindObjectOfType<A>(true), a1);
    // The path starts below the object it is called on and leaves out that object's own name. It
    // finds leaf even though mid is inactive.
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
    (void)a2;
}

TEST(Lifecycle, MessagesReachNamedHandlers) {
    struct Listener : Component {
        float got = 0;
        void Awake() override {
            // The handler reads the argument as a float, so senders have to pass exactly that
            // type: 0.5f, not 0.5.
            RegisterMessage("Footstep", [this](const MessageArg& a) { got = std::get<float>(a); });
        }
    };
    TestWorld world;
    Object& o = world.Create("o");
    auto* l = o.AddComponent<Listener>();
    o.SendMessage("Footstep", 0.5f);
    // A name without a handler is ignored and leaves the stored value alone.
    o.SendMessage("Unknown");
    EXPECT_FLOAT_EQ(l->got, 0.5f);
}

TEST(Lifecycle, ApplicationPauseReachesLiveComponents) {
    struct Pausable : Component {
        std::vector<bool> calls;
        void OnApplicationPause(bool p) override { calls.push_back(p); }
    };
    TestWorld world;
    auto* p = world.Create("o").AddComponent<Pausable>();
    world.engine().SetApplicationPaused(true);
    // Repeats the current state, so no second call arrives: the list is true, false and not true,
    // true, false.
    world.engine().SetApplicationPaused(true);
    world.engine().SetApplicationPaused(false);
    EXPECT_EQ(p->calls, (std::vector<bool>{true, false}));
}

// Callbacks that switch their own object back on or off while it is being switched.
TEST(Lifecycle, SetActiveFromOnDisableOrOnEnableLeavesAConsistentHierarchy) {
    // Each flag works once and is cleared before SetActive is called. That call re-enters the same
    // object's callbacks, which would otherwise find the flag still set and flip again.
    struct Flipper : Component {
        bool flipOnDisable = false;
        bool flipOnEnable = false;
        void OnDisable() override {
            if (flipOnDisable) {
                flipOnDisable = false;
                gameObject().SetActive(true);
            }
        }
        void OnEnable() override {
            if (flipOnEnable) {
                flipOnEnable = false;
                gameObject().SetActive(false);
            }
        }
    };
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    Object& o = world.Create("o");
    Object& child = world.Create("child", &o.transform());
    auto* flipper = o.AddComponent<Flipper>();
    auto* second = o.AddComponent<Recorder>(&j, "second");
    auto* inChild = child.AddComponent<Recorder>(&j, "child");

    // Switched back on from OnDisable: everything stays on.
    flipper->flipOnDisable = true;
    // The nested SetActive(true) runs inside this call. When the outer call resumes it must
    // respect the newer state and not go on disabling the rest of the object and its child.
    o.SetActive(false);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_TRUE(flipper->isActiveAndEnabled());
    EXPECT_TRUE(second->isActiveAndEnabled());
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_TRUE(inChild->isActiveAndEnabled());

    // Switched off from OnEnable: everything stays off.
    o.SetActive(false);
    // Cleared after the real switch-off, so the child's count below covers the interrupted
    // activation only.
    j.clear();
    flipper->flipOnEnable = true;
    o.SetActive(true);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_FALSE(second->isActiveAndEnabled());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(inChild->isActiveAndEnabled());
    // The flipper turned the object off again before the activation got to the child, so the child
    // must not see an OnEnable at all.
    EXPECT_EQ(Count(j, "child.OnEnable"), 0);
    world.Frames(1);
    EXPECT_EQ(Count(j, "child.Update"), 0);
}

TEST(Lifecycle, ComponentsAddedWhileTheirObjectIsBeingDestroyedDoNotBreakTheTeardown) {
    struct Late : Component {};
    // Grows the object's component list from inside both teardown callbacks, while the engine is
    // still working through that object. The recorder added behind it shows that the components
    // after it still get each callback exactly once.
    struct AddsOnTheWayOut : Component {
        void OnDisable() override {
            for (int i = 0; i < 16; ++i) gameObject().AddComponent<Late>();
        }
        void OnDestroy() override {
            for (int i = 0; i < 16; ++i) gameObject().AddComponent<Late>();
        }
    };
    std::vector<std::string> j;  // outlives the world: destruction still writes to it
    TestWorld world;
    Object& o = world.Create("o");
    o.AddComponent<AddsOnTheWayOut>();
    o.AddComponent<Recorder>(&j, "after");
    Object::Destroy(&o);
    world.Frames(1);
    EXPECT_EQ(Count(j, "after.OnDisable"), 1);
    EXPECT_EQ(Count(j, "after.OnDestroy"), 1);
    EXPECT_EQ(world.engine().Find("o"), nullptr);
}

TEST(Lifecycle, SwitchedOffBeforeItsStartItStartsOnceWhenSwitchedOnAgainWhicheverWayItWasOff) {
    // One table row per way of switching off. The lambdas capture nothing, so they convert to
    // plain function pointers, and both take object and component to share one signature.
    struct Way {
        const char* name;
        void (*set)(Object&, Component&, bool on);
    };
    const Way ways[] = {
        {"component", [](Object&, Component& c, bool on) { c.SetEnabled(on); }},
        {"object", [](Object& o, Component&, bool on) { o.SetActive(on); }},
    };
    for (const Way& way : ways) {
        std::vector<std::string> j;  // outlives the world: destruction still writes to it
        TestWorld world;
        Object& o = world.Create("o");
        auto* r = o.AddComponent<Recorder>(&j);
        // Comes before any frame has run, so Start is still pending when the component goes off.
        way.set(o, *r, false);
        world.Frames(3);
        EXPECT_EQ(Count(j, "c.Start"), 0) << way.name;
        way.set(o, *r, true);
        // Off and on again within one frame: still one Start.
        way.set(o, *r, false);
        way.set(o, *r, true);
        world.Frames(1);
        // Ends the test if Start is missing or doubled, so the order check below works on a
        // journal that has exactly one.
        ASSERT_EQ(Count(j, "c.Start"), 1) << way.name;
        EXPECT_LT(std::find(j.begin(), j.end(), "c.Start") - j.begin(),
                  std::find(j.begin(), j.end(), "c.Update") - j.begin())
            << way.name;
        world.Frames(2);
        EXPECT_EQ(Count(j, "c.Start"), 1) << way.name;
    }
}
