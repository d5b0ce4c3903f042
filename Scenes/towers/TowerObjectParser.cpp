/*
 * Fills the typed vectors of TowerObjects from the optional object sections at the root of a
 * tower's JSON, holding numbers to fixed designer limits. Parse goes through the root key by key;
 * for an array of objects, List makes a default item, lets the matching ObjectReader method fill
 * it and appends it. Problems go to the reader lent by the caller, under the JSON path of the
 * value, and reading carries on. Devices and the arena are handed to their own parsers with the
 * same root and reader.
 */
#include "Scenes/towers/TowerObjectParser.h"

#include "Scenes/towers/TowerArenaParser.h"
#include "Scenes/towers/TowerDeviceParser.h"

using engine::Json;
using engine::Vector3;
using R = TowerJsonReader;

namespace {

// Ranges a designer stays within; beyond them a value is a typing slip.
constexpr float kMinSide = 0.01f;
// Both side limits are spelled out again in the message of Size, so change them together.
constexpr float kMaxSide = 200.0f;
constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxForce = 10000.0f;
constexpr float kMaxAngle = 360.0f;
// Inclusive: slots run from 0 to 999, and the message in Skins repeats those numbers.
constexpr int kMaxSkinId = 999;
constexpr int kMaxMarks = 8;

// Borrows the reader by reference and must not outlive it; Parse keeps one on its stack for a
// single call.
class ObjectReader {
public:
    explicit ObjectReader(R& r) : r_(r) {}

    // The item is appended even when `read` gave up early, so a bad element still takes its place.
    // The validator builds its paths from positions in these vectors, and dropping an item here
    // would shift its later reports.
    template <class T, class F>
    void List(const Json& root, const char* key, std::vector<T>& out, F read) {
        r_.ForEach(root, "", key, false, [&](const Json& e, const std::string& path) {
            T item;
            read(e, path, item);
            out.push_back(std::move(item));
        });
    }

    // A box side list: every side in range.
    void Size(const Json& o, const std::string& path, const char* key, Vector3& out) {
        if (!r_.Vec3(o, path, key, out)) return;
        // Written as a negated in-range test so that NaN, which fails every comparison, is caught
        // too. 0.01 and 200 pass, 0.005 and 250 don't.
        for (int i = 0; i < 3; ++i)
            if (!(out[i] >= kMinSide && out[i] <= kMaxSide)) {
                // The first bad side ends the check, so a box gets one range issue at most. The
                // value stays in `out`; only the issue marks it as bad.
                r_.issues().Add(R::Child(path, key), "every side must be in [0.01, 200]");
                return;
            }
    }

    // The key list and the reads below cover the same twelve names; a new field has to go into
    // both.
    void Trap(const Json& o, const std::string& path, TowerTrap& t) {
        if (!r_.Object(o, path, {"id", "center", "size", "deathCenter", "deathSize", "useForBot", "isTrapBear",
                                 "timeDisable", "timeOff", "isFly", "Pow", "material"}))
            return;
        r_.String(o, path, "id", t.id);
        r_.Vec3(o, path, "center", t.center);
        Size(o, path, "size", t.size);
        // An offset from the trigger's centre, so the struct's default of zero puts the deadly box
        // right on the trigger.
        r_.Vec3(o, path, "deathCenter", t.deathCenter, false);
        Size(o, path, "deathSize", t.deathSize);
        r_.Bool(o, path, "useForBot", t.useForBot, false);
        r_.Bool(o, path, "isTrapBear", t.isTrapBear, false);
        r_.Number(o, path, "timeDisable", t.timeDisable, 0.0f, kMaxSeconds, false);
        r_.Number(o, path, "timeOff", t.timeOff, 0.0f, kMaxSeconds, false);
        r_.Bool(o, path, "isFly", t.isFly, false);
        r_.Number(o, path, "Pow", t.Pow, 0.0f, kMaxForce, false);
        r_.String(o, path, "material", t.material);
    }

    void Fall(const Json& o, const std::string& path, TowerFallPlatform& p) {
        if (!r_.Object(o, path, {"id", "center", "size", "typeTrap", "timeDelay", "isContinueWhenGetOut",
                                 "isReset", "agleRotation", "material"}))
            return;
        r_.String(o, path, "id", p.id);
        r_.Vec3(o, path, "center", p.center);
        Size(o, path, "size", p.size);
        // Ties the file's spellings to the enum; a further enum value can't be chosen in a tower
        // file until it is listed here.
        r_.Enum(o, path, "typeTrap", p.typeTrap,
                {{"Fall", ::typeTrap::Fall}, {"Rotation", ::typeTrap::Rotation}, {"Hidetrap", ::typeTrap::Hidetrap}});
        r_.Number(o, path, "timeDelay", p.timeDelay, 0.0f, kMaxSeconds, false);
        r_.Bool(o, path, "isContinueWhenGetOut", p.isContinueWhenGetOut, false);
        r_.Bool(o, path, "isReset", p.isReset, false);
        // Angles may have either sign. A zero tilt passes here, because whether it is acceptable
        // depends on typeTrap, and ObjectChecker::Tilts decides that.
        if (r_.Vec3(o, path, "agleRotation", p.agleRotation, false))
            for (int i = 0; i < 3; ++i)
                if (!(p.agleRotation[i] >= -kMaxAngle && p.agleRotation[i] <= kMaxAngle)) {
                    r_.issues().Add(R::Child(path, "agleRotation"), "every angle must be in [-360, 360]");
                    break;
                }
        r_.String(o, path, "material", p.material);
    }

    void Ball(const Json& o, const std::string& path, TowerBall& b) {
        if (!r_.Object(o, path, {"id", "start", "radius", "powBall", "powGravity", "timeOut"})) return;
        r_.String(o, path, "id", b.id);
        r_.Vec3(o, path, "start", b.start);
        r_.Number(o, path, "radius", b.radius, 0.1f, 10.0f, false);
        r_.Number(o, path, "powBall", b.powBall, -kMaxForce, kMaxForce, false);
        // The range stops at 0, so a positive value is out of bounds, while powBall above may take
        // either sign.
        r_.Number(o, path, "powGravity", b.powGravity, -kMaxForce, 0.0f, false);
        r_.Number(o, path, "timeOut", b.timeOut, 0.1f, kMaxSeconds, false);
    }

    void Stand(const Json& o, const std::string& path, TowerBoosterStand& s) {
        if (!r_.Object(o, path, {"id", "center", "size", "boosterType", "specialSkin"})) return;
        r_.String(o, path, "id", s.id);
        r_.Vec3(o, path, "center", s.center);
        Size(o, path, "size", s.size);
        r_.Enum(o, path, "boosterType", s.boosterType,
                {{"Shield", BoosterType::Shield}, {"Jetpack", BoosterType::Jetpack}, {"Skin", BoosterType::Skin}});
        // Read for any boosterType; ObjectChecker::Skins later checks that it goes with a skin
        // stand.
        r_.Bool(o, path, "specialSkin", s.specialSkin, false);
    }

    void Weapon(const Json& o, const std::string& path, TowerWeaponZone& w) {
        if (!r_.Object(o, path, {"id", "center", "size", "Pow", "dir"})) return;
        r_.String(o, path, "id", w.id);
        r_.Vec3(o, path, "center", w.center);
        Size(o, path, "size", w.size);
        r_.Number(o, path, "Pow", w.Pow, 0.0f, kMaxForce, false);
        r_.Vec3(o, path, "dir", w.dir, false);
    }

    // One struct serves three kinds, and fields are read whatever `kind` says: `marks` is held to
    // 1 to 8 on a pulse box as well.
    void Scenery(const Json& o, const std::string& path, TowerScenery& s) {
        if (!r_.Object(o, path, {"id", "kind", "position", "size", "material", "startColor", "marks", "FixedSize",
                                 "isScale"}))
            return;
        r_.String(o, path, "id", s.id);
        r_.Enum(o, path, "kind", s.kind,
                {{"pulse", TowerSceneryKind::Pulse},
                 {"sleep", TowerSceneryKind::Sleep},
                 {"constantSize", TowerSceneryKind::ConstantSize}});
        r_.Vec3(o, path, "position", s.position);
        // Size takes no optional flag, so presence is tested first; without the key the struct's 1
        // x 1 x 1 stays.
        if (o.contains("size")) Size(o, path, "size", s.size);
        r_.String(o, path, "material", s.material);
        r_.Number(o, path, "startColor", s.startColor, 0.0f, 1.0f, false);
        r_.Int(o, path, "marks", s.marks, 1, kMaxMarks, false);
        r_.Number(o, path, "FixedSize", s.FixedSize, 0.0001f, 1.0f, false);
        r_.Bool(o, path, "isScale", s.isScale, false);
    }

    // The entries are bare numbers, so this walks the array itself instead of using List. A
    // rejected entry is dropped and later ones move up: [5, -1, 7] gives 5, 7 and one issue at
    // index 1.
    void Skins(const Json& root, std::vector<int>& out) {
        const Json* array = r_.Array(root, "", "listSkinSpawn", false);
        if (!array) return;
        for (std::size_t i = 0; i < array->size(); ++i) {
            const Json& v = (*array)[i];
            // The type test has to come first, since get<int>() throws on a string. 5.0 is refused
            // as well, because it parses as a floating-point number.
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > kMaxSkinId) {
                r_.issues().Add(R::Index("/listSkinSpawn", i), "expected a skin slot in [0, 999]");
                continue;
            }
            out.push_back(v.get<int>());
        }
    }

    // A single object whose two values land flat in TowerObjects. A tower without the key is fine
    // and adds no issue.
    void Scroll(const Json& root, TowerObjects& out) {
        auto it = root.find("scroll");
        if (it == root.end()) return;
        if (!r_.Object(*it, "/scroll", {"materials", "speed"})) return;
        if (const Json* m = r_.Array(*it, "/scroll", "materials")) {
            for (std::size_t i = 0; i < m->size(); ++i) {
                if (!(*m)[i].is_string()) r_.issues().Add(R::Index("/scroll/materials", i), "expected a material name");
                else out.scrollMaterials.push_back((*m)[i].get<std::string>());
            }
        }
        r_.Number(*it, "/scroll", "speed", out.scrollSpeed, -50.0f, 50.0f, false);
    }

private:
    R& r_;
};

}  // namespace

void TowerObjectParser::Parse(const Json& root, TowerJsonReader& reader, TowerObjects& out) {
    // Adds no issue of its own: Parser::Tower checks the root before it calls this.
    if (!root.is_object()) return;
    ObjectReader r(reader);
    r.List(root, "traps", out.traps, [&](const Json& e, const std::string& p, TowerTrap& t) { r.Trap(e, p, t); });
    r.List(root, "fallPlatforms", out.fallPlatforms,
           [&](const Json& e, const std::string& p, TowerFallPlatform& f) { r.Fall(e, p, f); });
    r.List(root, "balls", out.balls, [&](const Json& e, const std::string& p, TowerBall& b) { r.Ball(e, p, b); });
    r.List(root, "boosterStands", out.boosterStands,
           [&](const Json& e, const std::string& p, TowerBoosterStand& s) { r.Stand(e, p, s); });
    r.Skins(root, out.listSkinSpawn);
    r.List(root, "weaponZones", out.weaponZones,
           [&](const Json& e, const std::string& p, TowerWeaponZone& w) { r.Weapon(e, p, w); });
    r.Scroll(root, out);
    r.List(root, "scenery", out.scenery,
           [&](const Json& e, const std::string& p, TowerScenery& s) { r.Scenery(e, p, s); });
    TowerDeviceParser::Parse(root, reader, out.devices);
    TowerArenaParser::Parse(root, reader, out.arena);
}
