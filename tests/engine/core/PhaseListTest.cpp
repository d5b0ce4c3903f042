// The frame loops walk, per phase, only the components whose class overrides that
// phase's method (itself or through a base of its own), in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

using Journal = std::vector<std::string>;

// Overrides no phase method itself, so the phases found for a derived class come from that class
// or from a base between the two. The journal is borrowed and has to outlive the component.
class Journaled : public Component {
public:
    Journaled(Journal* journal, std::string id) : journal_(journal), id_(std::move(id)) {}

protected:
    void Note(const char* what) { journal_->push_back(id_ + "." + what); }

private:
    Journal* journal_;
    std::string id_;
};

// The override is protected, as in the classes below; the phase check has to see it all the same.
class UpdatesOnly : public Journaled {
public:
    using Journaled::Journaled;

protected:
    void Update() override { Note("Update"); }
};

class FixedAndLate : public Journaled {
public:
    using Journaled::Journaled;

protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

// Declares no callback of its own. It must still be listed for Update, which it takes over from
// its base.
class InheritsUpdate : public UpdatesOnly {
public:
    using UpdatesOnly::UpdatesOnly;
};

// Mixes an inherited Update with a LateUpdate of its own, so it has to appear in two lists.
class AddsLate : public UpdatesOnly {
public:
    using UpdatesOnly::UpdatesOnly;

protected:
    void LateUpdate() override { Note("LateUpdate"); }
};

// Start is not one of the per-frame phases, so the mask is 0. The component is still started once,
// although no phase list holds it.
class StartsOnly : public Journaled {
public:
    using Journaled::Journaled;

protected:
    void Start() override { Note("Start"); }
};

// Being final, it cannot serve as a base for inspection and is therefore listed for every phase.
// The extra calls leave no journal entry, as only Update writes one.
class Sealed final : public Journaled {
public:
    using Journaled::Journaled;

protected:
    void Update() override { Note("Update"); }
};

// Checked at compile time: each phase is one bit, and a class that overrides several has them
// combined.
static_assert(PhasesOf<UpdatesOnly>() == kUpdatePhase);
static_assert(PhasesOf<FixedAndLate>() == (kFixedUpdatePhase | kLateUpdatePhase));
static_assert(PhasesOf<InheritsUpdate>() == kUpdatePhase);
static_assert(PhasesOf<AddsLate>() == (kUpdatePhase | kLateUpdatePhase));
static_assert(PhasesOf<StartsOnly>() == 0);
static_assert(PhasesOf<Sealed>() == kAllComponentPhases);  // cannot be looked into

// One object per component, so a test can destroy one without touching the others. The order of
// creation is the order expected within every phase. The pointers are not owned and dangle once
// their object is destroyed.
struct Cast {
    explicit Cast(TestWorld& world, Journal& j) {
        a = world.Create("a").AddComponent<UpdatesOnly>(&j, "a");
        b = world.Create("b").AddComponent<FixedAndLate>(&j, "b");
        c = world.Create("c").AddComponent<InheritsUpdate>(&j, "c");
        d = world.Create("d").AddComponent<AddsLate>(&j, "d");
        e = world.Create("e").AddComponent<StartsOnly>(&j, "e");
        f = world.Create("f").AddComponent<Sealed>(&j, "f");
    }
    UpdatesOnly* a;
    FixedAndLate* b;
    InheritsUpdate* c;
    AddsLate* d;
    StartsOnly* e;
    Sealed* f;
};

// One frame's journal; `withStep` picks a frame that has a physics step or one that has not.
Journal Frame(TestWorld& world, Journal& j, bool withStep) {
    // Frames last 1/60 s and steps 0.02 s, so about five frames in six contain a step. Ten tries
    // are enough to meet either kind. Skipped frames still advance the world.
    for (int budget = 0; budget < 10; ++budget) {
        j.clear();
        world.Frames(1);
        // FixedUpdate comes first in a frame, so the first entry tells whether there was a step.
        // This needs a live component that overrides FixedUpdate; in these tests it is b.
        const bool stepped = !j.empty() && j.front().ends_with(".FixedUpdate");
        if (stepped == withStep) return j;
    }
    // Equals no expected journal, so running out of tries shows up as a readable mismatch.
    return {"no such frame"};
}

}  // namespace

TEST(PhaseLists, EachPhaseRunsTheClassesThatOverrideItInCreationOrder) {
    Journal j;
    TestWorld world;
    Cast cast(world, j);
    world.Frames(1);
    // The first frame ends at about 0.017 s, before the first step is due, so b has only its
    // LateUpdate here.
    EXPECT_EQ(j, (Journal{"e.Start", "a.Update", "c.Update", "d.Update", "f.Update",
                          "b.LateUpdate", "d.LateUpdate"}));
    EXPECT_EQ(Frame(world, j, true), (Journal{"b.FixedUpdate", "a.Update", "c.Update", "d.Update",
                                              "f.Update", "b.LateUpdate", "d.LateUpdate"}));
    EXPECT_EQ(Frame(world, j, false), (Journal{"a.Update", "c.Update", "d.Update", "f.Update",
                                               "b.LateUpdate", "d.LateUpdate"}));
}

TEST(PhaseLists, SwitchedOffAndDestroyedComponentsLeaveEveryPhaseAndReturnInTheirPlace) {
    Journal j;
    TestWorld world;
    Cast cast(world, j);
    world.Frames(1);
    cast.d->SetEnabled(false);
    // The object stays until the end of the next frame, so a.Update is expected once more. That
    // works because the second frame ends at 0.033 s and has a step: Frame returns it on its first
    // try, without skipping past a's last update.
    Object::Destroy(&cast.a->gameObject());
    EXPECT_EQ(Frame(world, j, true),
              (Journal{"b.FixedUpdate", "a.Update", "c.Update", "f.Update", "b.LateUpdate"}))
        << "destroyed at the end of the frame";
    EXPECT_EQ(Frame(world, j, true),
              (Journal{"b.FixedUpdate", "c.Update", "f.Update", "b.LateUpdate"}));
    // Returns to its place between c and f instead of the end of the list, while the newly created
    // g goes behind all others.
    cast.d->SetEnabled(true);
    world.Create("g").AddComponent<AddsLate>(&j, "g");
    EXPECT_EQ(Frame(world, j, true), (Journal{"b.FixedUpdate", "c.Update", "d.Update", "f.Update",
                                              "g.Update", "b.LateUpdate", "d.LateUpdate",
                                              "g.LateUpdate"}));
}
