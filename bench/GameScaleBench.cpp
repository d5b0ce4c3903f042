// The game at its scale: five towers side by side (20,000 static colliders, or 200 for
// the small case), the player's controller, five racers' controllers each casting its
// batch of five probes, two officers looking around with sphere overlaps, then the
// engine step. In the same run, on the very same boxes (read back from the engine's
// colliders), the library's own world does the same queries: for each Move, the
// contact test and the three capsule sweeps (lift, walk, come down) a grounded walking
// Move makes; each probe as a closest-hit ray; each look as a sphere contact test; and
// its own step. Counters, per frame, in microseconds: engine_* and raw_* for the moves,
// probes, looks, step and whole frame, their ratios, and allocs_per_frame (engine side).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/RawBulletWorld.h"
#include "bench/TowerBoxes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/TestWorld.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kTowers = 5;
constexpr float kTowerSpacing = 400.0f;
constexpr int kRacers = 5;
constexpr int kProbes = 5;
constexpr int kOfficers = 2;
constexpr float kOfficerSight = 6.0f;
// At this step a runner walks 8 * 0.02 = 0.16 units and is pressed down 5 * 0.02 = 0.1 units per
// frame.
constexpr float kStep = 0.02f;
constexpr float kRunSpeed = 8.0f;
constexpr float kFall = -5.0f;
constexpr float kRunRadius = 30.0f;
constexpr int kWarmUpFrames = 300;
constexpr int kWallsPerTower = 7;

// Boxes per tower for a total: ground, core, walls, a share of triggers, the rest ledges.
bench::TowerShape TowerFor(int total, int tower) {
    // For 20,000 boxes each tower gets 4,000: 50 triggers, 7 walls, the ground, the core and 3,941
    // ledges. For 200 it gets 40: no triggers, since 40 / 80 rounds down to 0, and 31 ledges. A
    // total that is not a multiple of kTowers loses the remainder.
    bench::TowerShape shape;
    const int perTower = total / kTowers;
    shape.origin = Vector3(tower * kTowerSpacing, 0.0f, 0.0f);
    shape.walls = kWallsPerTower;
    shape.triggers = perTower / 80;
    shape.ledges = perTower - 2 - shape.walls - shape.triggers;
    return shape;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Ties an engine controller to its twin in the raw world. The capsule is an index handed out by
// RawBulletWorld, and -1 until AddRunner has asked for one.
struct Runner {
    CharacterController* controller = nullptr;
    int capsule = -1;
    Vector3 home{0.0f};
    float angle = 0.0f;
};

// Sums over all frames in microseconds, divided by the number of iterations only when reported.
// The allocations are the engine's alone.
struct Totals {
    double engineMove = 0, rawMove = 0, engineProbe = 0, rawProbe = 0;
    double engineLook = 0, rawLook = 0, engineStep = 0, rawStep = 0;
    long long allocations = 0;
};

// Keeps two worlds with the same boxes and capsules. The engine's world decides where the runners
// go; the raw one answers the matching queries and is then set to the engine's result, so both
// start each frame from the same positions.
class GameScale {
public:
    explicit GameScale(int colliders) {
        for (int t = 0; t < kTowers; ++t) bench::BuildTower(world_, TowerFor(colliders, t));
        physics_ = &world_.engine().GetSubsystem<PhysicsWorld>();
        // Copies the boxes once, after the towers are built; a box added or moved in the engine
        // later would not show up in the raw world.
        for (BoxCollider* box : world_.engine().FindObjectsOfType<BoxCollider>())
            raw_.AddBox(box->Geometry(), box->gameObject().layer(), box->isTrigger());
        // Inclusive on purpose: index 0 is the player and 1 to kRacers are the racers, six runners
        // in all.
        for (int r = 0; r <= kRacers; ++r) AddRunner(r);
    }

    int colliders() const { return physics_->colliderCount(); }

    void Frame(Totals& totals) {
        const long long before = AllocationCounter::Count();
        long long rawAllocations = 0;
        // Moves go first, so the probes and looks start from this frame's positions. Each part
        // times its engine side and then its raw side.
        for (Runner& r : runners_) Move(r, totals, rawAllocations);
        // Starts at 1 because the player casts no probes.
        for (std::size_t r = 1; r < runners_.size(); ++r) Probe(runners_[r], totals, rawAllocations);
        Look(totals, rawAllocations);
        Clock::time_point t0 = Clock::now();
        physics_->Step(kStep);
        Clock::time_point t1 = Clock::now();
        const long long rawBefore = AllocationCounter::Count();
        raw_.Step(kStep);
        Clock::time_point t2 = Clock::now();
        rawAllocations += AllocationCounter::Count() - rawBefore;
        totals.engineStep += Micros(t1 - t0);
        totals.rawStep += Micros(t2 - t1);
        // The difference covers both worlds, so the raw share gathered on the way is taken off. If
        // the count rose by 7 during the frame and the raw sections made all 7, the engine is
        // charged 0.
        totals.allocations += AllocationCounter::Count() - before - rawAllocations;
    }

private:
    void AddRunner(int index) {
        Object& o = world_.Create(index == 0 ? "Player" : "Racer");
        o.SetLayer(1);
        Runner r;
        // Only the origin is used here, which does not depend on the total; the box counts that
        // come out of a total of 0 are meaningless. Index 5 wraps round to tower 0, the player's.
        r.home = TowerFor(0, index % kTowers).origin;
        // Spreads the headings, so that runners do not all walk the same way, not even the two
        // that share a tower.
        r.angle = 0.7f * index;
        o.transform().SetPosition(r.home + Vector3(kRunRadius, 0, 0));
        r.controller = o.AddComponent<CharacterController>();
        // Has to come before Geometry() is read below, or the raw capsule would start one unit too
        // low.
        r.controller->SetCenter({0, 1, 0});
        r.capsule = raw_.AddCapsule(r.controller->radius(), r.controller->height(),
                                    r.controller->skinWidth());
        raw_.PlaceCapsule(r.capsule, r.controller->Geometry().center);
        runners_.push_back(r);
    }

    // A circle on the ground around its tower, gravity pressing down.
    void Move(Runner& r, Totals& totals, long long& rawAllocations) {
        // Turning 0.01 radians for every 0.16 units walked bends an unobstructed path into a
        // circle of radius 0.16 / 0.01 = 16, with a lap of about 628 frames.
        r.angle += 0.01f;
        const Vector3 heading{std::cos(r.angle), 0, -std::sin(r.angle)};
        const Vector3 walk = heading * (kRunSpeed * kStep);
        const Vector3 fall(0, kFall * kStep, 0);
        // Taken before the engine moves the controller, because the raw sweeps have to start where
        // the engine's Move started.
        const Vector3 center = r.controller->Geometry().center;
        const float lift = r.controller->stepOffset();

        Clock::time_point t0 = Clock::now();
        r.controller->Move(walk + fall);
        Clock::time_point t1 = Clock::now();
        const long long rawBefore = AllocationCounter::Count();
        float fraction = 0.0f;
        // The raw side always sweeps the full path: a hit does not shorten the next sweep, and
        // fraction is simply overwritten.
        raw_.CapsuleContacts(r.capsule, center);
        const Vector3 up = center + Vector3(0, lift, 0);
        raw_.Sweep(r.capsule, center, up, fraction);
        raw_.Sweep(r.capsule, up, up + walk, fraction);
        // Takes the lift back and adds the fall, so without obstacles the three sweeps end at
        // center + walk + fall, the same displacement the engine was asked for.
        raw_.Sweep(r.capsule, up + walk, up + walk - Vector3(0, lift, 0) + fall, fraction);
        // Puts the capsule where the engine's controller really ended, so the two worlds cannot
        // drift apart over thousands of frames.
        raw_.PlaceCapsule(r.capsule, r.controller->Geometry().center);
        Clock::time_point t2 = Clock::now();
        rawAllocations += AllocationCounter::Count() - rawBefore;
        totals.engineMove += Micros(t1 - t0);
        totals.rawMove += Micros(t2 - t1);
    }

    // Climb, body, head, ground ahead, obstacle ahead.
    void Probe(const Runner& r, Totals& totals, long long& rawAllocations) {
        // One unit above the runner's position, so the level rays do not run along the ground.
        const Vector3 at = r.controller->transform().position() + Vector3(0, 1, 0);
        const Vector3 forward{std::cos(r.angle), 0, -std::sin(r.angle)};
        const LayerMask ground = Layers::Bit(bench::kGroundLayer);
        probes_[0] = {at + forward * 0.5f, forward, 1.0f, ground};
        probes_[1] = {at, forward, 1.0f, ground};
        probes_[2] = {at + Vector3(0, 1, 0), forward, 1.0f, ground};
        // Slants down at 45 degrees, normalised so that 3.0 is a true length. It reaches 3 / 1.414
        // = 2.12 units down, and from one unit up it meets flat ground after about 1.41.
        probes_[3] = {at + forward * 0.5f, Normalized(forward + Vector3(0, -1, 0)), 3.0f, ground};
        probes_[4] = {at + forward * 0.5f, forward, 1.0f, ground};
        Clock::time_point t0 = Clock::now();
        physics_->RaycastBatch(probes_, hits_);
        Clock::time_point t1 = Clock::now();
        const long long rawBefore = AllocationCounter::Count();
        Vector3 point;
        // The library is asked ray by ray, against a single batched call on the engine side.
        for (const RaycastCommand& c : probes_)
            raw_.Ray(c.from, c.direction, c.distance, c.layerMask, point);
        Clock::time_point t2 = Clock::now();
        rawAllocations += AllocationCounter::Count() - rawBefore;
        totals.engineProbe += Micros(t1 - t0);
        totals.rawProbe += Micros(t2 - t1);
    }

    // Two officers near the player, each looking for what is around it.
    void Look(Totals& totals, long long& rawAllocations) {
        const Vector3 player = runners_[0].controller->transform().position();
        for (int i = 0; i < kOfficers; ++i) {
            // The officers stand at offsets (3, 1, 2) and (6, 1, 2), about 3.7 and 6.4 units from
            // the player, and follow it each frame.
            const Vector3 at = player + Vector3(3.0f * (i + 1), 1.0f, 2.0f);
            Clock::time_point t0 = Clock::now();
            physics_->OverlapSphere(at, kOfficerSight, seen_);
            Clock::time_point t1 = Clock::now();
            const long long rawBefore = AllocationCounter::Count();
            raw_.SphereContacts(at, kOfficerSight, kAllLayers);
            Clock::time_point t2 = Clock::now();
            rawAllocations += AllocationCounter::Count() - rawBefore;
            totals.engineLook += Micros(t1 - t0);
            totals.rawLook += Micros(t2 - t1);
        }
    }

    // Declared first and so destroyed last: physics_ and the runners' controllers point into this
    // world's engine.
    testing::TestWorld world_;
    PhysicsWorld* physics_ = nullptr;
    bench::RawBulletWorld raw_;
    std::vector<Runner> runners_;
    // Members of fixed size, reused for every runner and officer, so the queries have somewhere to
    // write without touching the heap.
    std::array<RaycastCommand, kProbes> probes_{};
    std::array<RaycastHit, kProbes> hits_{};
    std::array<Collider*, 64> seen_{};
};

void BM_GameScale(benchmark::State& state) {
    GameScale game(static_cast<int>(state.range(0)));
    // Thrown away: these 300 frames carry each runner about half a lap, so that first-time costs
    // stay out of the reported totals.
    Totals warmUp;
    for (int i = 0; i < kWarmUpFrames; ++i) game.Frame(warmUp);
    Totals t;
    for (auto _ : state) game.Frame(t);
    const double n = static_cast<double>(state.iterations());
    // Moves, probes and looks without the step, which is added separately for the whole-frame
    // figures.
    const double engineQueries = t.engineMove + t.engineProbe + t.engineLook;
    const double rawQueries = t.rawMove + t.rawProbe + t.rawLook;
    state.counters["colliders"] = game.colliders();
    state.counters["engine_move_us"] = t.engineMove / n;
    state.counters["raw_move_us"] = t.rawMove / n;
    state.counters["move_ratio"] = t.engineMove / t.rawMove;
    state.counters["engine_probe_us"] = t.engineProbe / n;
    state.counters["raw_probe_us"] = t.rawProbe / n;
    state.counters["engine_look_us"] = t.engineLook / n;
    state.counters["raw_look_us"] = t.rawLook / n;
    state.counters["engine_step_us"] = t.engineStep / n;
    state.counters["raw_step_us"] = t.rawStep / n;
    state.counters["engine_frame_us"] = (engineQueries + t.engineStep) / n;
    state.counters["raw_queries_us"] = rawQueries / n;
    state.counters["raw_frame_us"] = (rawQueries + t.rawStep) / n;
    // Sets the whole engine frame against the raw queries alone, while frame_ratio adds the raw
    // step too. With 60 and 20 for the engine's queries and step, and 40 and 10 for the raw ones,
    // they give 2.0 and 1.6.
    state.counters["frame_to_raw_queries"] = (engineQueries + t.engineStep) / rawQueries;
    state.counters["frame_ratio"] = (engineQueries + t.engineStep) / (rawQueries + t.rawStep);
    state.counters["allocs_per_frame"] = static_cast<double>(t.allocations) / n;
}
// The argument is the total number of boxes. The time the library prints includes both worlds, so
// the engine's own cost has to be read from the counters.
BENCHMARK(BM_GameScale)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
