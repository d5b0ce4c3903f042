/*
 * Lays out strips of ground side by side along X, each with its own obstacle, and places racers on
 * them. The constructor defines the layers, builds every station and runs one frame before a test
 * can use the course. Racer builds from the prefab and places it through initEnemy with a standing
 * order; Runner does the same and then sets it running. Box and Marker serve both the layout and
 * the tests that add their own volumes and targets.
 */
#include "scenario/enemy/RacerCourse.h"

#include "Scenes/GameLayers.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

using engine::Vector3;

namespace racers {

namespace {
// Stations lie 40 apart, so 20 wide strips leave 20 of empty space between neighbours. A racer
// scattered by -5 to 4 stays well within the 10 on either side.
constexpr float kStripWidth = 20.0f;
constexpr float kStripFrom = -20.0f;
constexpr float kStripTo = 200.0f;
constexpr int kGround = GameLayers::Ground;
// An order that leaves the racer standing.
const MC_InforPoin kStand{};

// Ground of a station between two z values, its top at `top`.
void Strip(RacerCourse& c, float x, float from, float to, float top = 0.0f) {
    // For z -20 to 6 this gives a centre at -7 and a length of 26. The box is 1 thick, so its
    // centre lies half a unit below the top.
    c.Box("Ground", Vector3(x, top - 0.5f, (from + to) * 0.5f), Vector3(kStripWidth, 1.0f, to - from), kGround);
}
}  // namespace

RacerCourse::RacerCourse() {
    GameLayers::Define();
    Build();
    world.Frames(1);  // colliders enter the world at the next step
}

void RacerCourse::Build() {
    Strip(*this, Station::Open, kStripFrom, kStripTo);

    Strip(*this, Station::Gap, kStripFrom, 6.0f);
    Strip(*this, Station::Gap, 10.0f, kStripTo);

    Strip(*this, Station::DeadZone, kStripFrom, kStripTo);
    // A trigger, so it reports the racer without holding it up; its 0.2 of height rests on the
    // ground.
    Box("DeadStrip", Vector3(Station::DeadZone, 0.1f, 7.0f), Vector3(kStripWidth, 0.2f, 2.0f), kGround,
        S_ConstName::DeadZone, true);

    Strip(*this, Station::LowWall, kStripFrom, kStripTo);
    Box("LowWall", Vector3(Station::LowWall, 0.5f, 6.5f), Vector3(kStripWidth, 1.0f, 1.0f), kGround);

    Strip(*this, Station::StepDown, kStripFrom, 6.0f);
    Strip(*this, Station::StepDown, 6.0f, kStripTo, -1.0f);

    Strip(*this, Station::Ledge, kStripFrom, kStripTo);
    // Centre 56 and length 100 put the front face at z 6 and the far end at 106. The climb face
    // below shares these values.
    Box("Ledge", Vector3(Station::Ledge, 2.0f, 56.0f), Vector3(kStripWidth, 4.0f, 100.0f), kGround);

    Strip(*this, Station::Climb, kStripFrom, kStripTo);
    // Besides its height, the layer is what sets this block apart from the ledge.
    Box("ClimbFace", Vector3(Station::Climb, 3.0f, 56.0f), Vector3(kStripWidth, 6.0f, 100.0f), GameLayers::Clamb);

    Strip(*this, Station::Boxed, kStripFrom, kStripTo);
    Box("BoxWall", Vector3(Station::Boxed, 5.0f, 3.5f), Vector3(kStripWidth, 10.0f, 1.0f), kGround);
    // The underside is at 3.9 - 0.5 = 3.4 and covers z -4 to 4, over both the start and the wall,
    // so there is no jumping out.
    Box("Ceiling", Vector3(Station::Boxed, 3.9f, 0.0f), Vector3(kStripWidth, 1.0f, 8.0f), kGround);

    Strip(*this, Station::Pit, kStripFrom, 6.0f);
}

engine::Object& RacerCourse::Box(const std::string& name, Vector3 center, Vector3 size, int layer, const char* tag,
                                 bool trigger) {
    engine::Object& o = engine.CreateObject(name);
    o.SetLayer(layer);
    if (tag) o.tag = tag;
    o.transform().SetPosition(center);
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
}

engine::Transform& RacerCourse::Marker(Vector3 at) {
    engine::Object& o = engine.CreateObject("Marker");
    o.transform().SetPosition(at);
    return o.transform();
}

RacerParts RacerCourse::Racer(float station, float y, float z, const RacerOptions& options) {
    engine.BeginBatch();
    RacerParts p = RacerPrefab::Build(engine, nullptr, options);
    // Switched off before the batch ends, so that initEnemy is what activates it, as with a pooled
    // racer.
    p.root->SetActive(false);
    engine.EndBatch();
    // Placed as a zone places it: x scattered by -5 to 4, which every feature spans.
    engine::Transform& at = Marker(Vector3(station, y, z));
    // The 0 is the scatter along z. The features are measured from the start, so z must be exact
    // while x may vary.
    p.controller->initEnemy(at, kStand, engine::Quaternion(), 0.0f, true);
    return p;
}

RacerParts RacerCourse::Runner(float station, float y, float z) {
    RacerParts p = Racer(station, y, z);
    p.controller->ChangeAutoMove(Vector3(0.0f), nullptr);
    return p;
}

}  // namespace racers
