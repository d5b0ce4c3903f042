/*
 * Reads each entry of the police list into a TowerPolice record and reports malformed fields
 * through the shared reader. Parse walks the array, One reads an entry, and Area and Data read its
 * nested parts, each extending the path so that an issue names the exact spot. An entry that is no
 * proper object still yields a record of defaults, which keeps the records' indices equal to those
 * in the file.
 */
#include "Scenes/towers/TowerPoliceParser.h"

using engine::Json;
using R = TowerJsonReader;

namespace {

// Beyond these a value is a typing slip, not a design.
constexpr float kMaxYaw = 360.0f;
constexpr float kMaxSpeed = 20.0f;
constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxLook = 50.0f;
constexpr float kMaxAngle = 180.0f;
constexpr float kMinSide = 0.5f;
constexpr float kMaxSide = 500.0f;

void Override(const Json& o, const std::string& path, const char* key, std::optional<float>& out, float min,
              float max, TowerJsonReader& r) {
    if (!o.contains(key)) return;
    // The number is read into a local first, so one that fails its check leaves the override
    // absent and the kind's default in force.
    float v = 0.0f;
    if (r.Number(o, path, key, v, min, max)) out = v;
}

TowerPoliceArea Area(const Json& o, const std::string& path, TowerJsonReader& r) {
    TowerPoliceArea a;
    if (!r.Object(o, path, {"center", "size"})) return a;
    r.Vec3(o, path, "center", a.center);
    // The sides are checked only when the vector itself could be read, and the loop stops at the
    // first bad one, so a size gets one such issue at most. Written as a negated range, the test
    // also refuses NaN.
    if (r.Vec3(o, path, "size", a.size))
        for (int i = 0; i < 3; ++i)
            if (!(a.size[i] >= kMinSide && a.size[i] <= kMaxSide)) {
                r.issues().Add(R::Child(path, "size"), "every side must be in [0.5, 500]");
                break;
            }
    return a;
}

void Data(const Json& o, const std::string& path, TowerPoliceData& d, TowerJsonReader& r) {
    if (!r.Object(o, path, {"speedWalk", "speedRun", "timeOut", "radiusLook", "AngleLook"})) return;
    Override(o, path, "speedWalk", d.speedWalk, 0.0f, kMaxSpeed, r);
    Override(o, path, "speedRun", d.speedRun, 0.0f, kMaxSpeed, r);
    Override(o, path, "timeOut", d.timeOut, 0.0f, kMaxSeconds, r);
    Override(o, path, "radiusLook", d.radiusLook, 0.0f, kMaxLook, r);
    Override(o, path, "AngleLook", d.AngleLook, 0.0f, kMaxAngle, r);
}

TowerPolice One(const Json& o, const std::string& path, TowerJsonReader& r) {
    TowerPolice p;
    if (!r.Object(o, path, {"id", "kind", "position", "yaw", "patrolAreas", "data"})) return p;
    r.String(o, path, "id", p.id);
    r.Enum(o, path, "kind", p.kind, {{"officer", TowerPoliceKind::Officer}, {"npc", TowerPoliceKind::Npc}});
    r.Vec3(o, path, "position", p.position);
    r.Number(o, path, "yaw", p.yaw, -kMaxYaw, kMaxYaw, false);
    if (const Json* areas = r.Array(o, path, "patrolAreas")) {
        const std::string at = R::Child(path, "patrolAreas");
        for (std::size_t i = 0; i < areas->size(); ++i) p.patrolAreas.push_back(Area((*areas)[i], R::Index(at, i), r));
    }
    if (auto it = o.find("data"); it != o.end()) Data(*it, R::Child(path, "data"), p.data, r);
    return p;
}

}  // namespace

void TowerPoliceParser::Parse(const Json& root, TowerJsonReader& r, std::vector<TowerPolice>& out) {
    const Json* list = r.Array(root, "", "police", false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) out.push_back(One((*list)[i], R::Index("/police", i), r));
}
