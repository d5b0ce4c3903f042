/*
 * Cross-checks the level objects of a filled TowerData and adds an issue for each broken rule it
 * finds, leaving the tower unchanged. ObjectChecker makes one pass per rule; the id pass alone
 * keeps state, a set seeded with the tower's own ids before the objects are tested against it.
 * Paths in the issues are rebuilt from vector positions, so they fit the file only while the
 * vectors keep its order. Devices and the arena then go through their own validators.
 */
#include "Scenes/towers/TowerObjectValidator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "Scenes/towers/TowerArenaValidator.h"
#include "Scenes/towers/TowerDeviceValidator.h"
#include "Scenes/towers/TowerGeometry.h"
#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerReach.h"

using engine::Vector3;
using R = TowerJsonReader;

namespace {

bool Inside(const Vector3& center, const Vector3& size, const Vector3& feet) {
    return TowerGeometry::HoldsBody(center, size, feet);
}

class ObjectChecker {
public:
    ObjectChecker(const TowerData& t, TowerIssues& issues) : t_(t), o_(t.objects), issues_(issues) {}

    // No pass uses another's result; their order only sets the order of the messages.
    void Run() {
        Ids();
        Drawn();
        Tilts();
        Skins();
        Scroll();
        WeaponZones();
    }

private:
    void Add(const std::string& path, std::string message) { issues_.Add(path, std::move(message)); }

    template <class T>
    void Ids(const std::vector<T>& list, const char* key) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = R::Index(std::string("/") + key, i);
            // Blank ids are tested first, so two of them give two "empty id" messages and no
            // duplicate. For the rest, insert() yields false in `second` when the id is already
            // known, so the later holder is the one reported.
            if (list[i].id.empty()) Add(path + "/id", "empty id");
            else if (!ids_.insert(list[i].id).second) Add(path + "/id", "duplicate id \"" + list[i].id + "\"");
        }
    }

    // Clashes with the tower's other entities are the common slip (a copied piece).
    void Ids() {
        // Seeding comes before the object lists so that a trap reusing a piece's id is reported on
        // the trap. Insert results are ignored here, so these loops add no issues.
        for (const TowerPiece& p : t_.pieces) ids_.insert(p.id);
        for (const TowerPlatform& p : t_.platforms) ids_.insert(p.id);
        for (const TowerDeadZone& z : t_.deadZones) ids_.insert(z.id);
        // One set spans all six lists: a trap and a ball that are both "a1" clash, and the ball is
        // reported because traps go first.
        Ids(o_.traps, "traps");
        Ids(o_.fallPlatforms, "fallPlatforms");
        Ids(o_.balls, "balls");
        Ids(o_.boosterStands, "boosterStands");
        Ids(o_.weaponZones, "weaponZones");
        Ids(o_.scenery, "scenery");
    }

    template <class T>
    void Drawn(const std::vector<T>& list, const char* key) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].material.empty()) Add(R::Index(std::string("/") + key, i) + "/material", "empty material name");
    }

    // Balls, booster stands and weapon zones are left out because their structs have no material.
    void Drawn() {
        Drawn(o_.traps, "traps");
        Drawn(o_.fallPlatforms, "fallPlatforms");
        Drawn(o_.scenery, "scenery");
    }

    void Tilts() {
        for (std::size_t i = 0; i < o_.fallPlatforms.size(); ++i) {
            const TowerFallPlatform& p = o_.fallPlatforms[i];
            // Other platform types may keep the zero tilt. The comparison is exact, so (0, 0, 0.5)
            // counts as a tilt.
            if (p.typeTrap == ::typeTrap::Rotation && p.agleRotation == Vector3(0.0f))
                Add(R::Index("/fallPlatforms", i) + "/agleRotation", "a tilting platform needs a tilt");
        }
    }

    // Special skin stands take their skins from listSkinSpawn in turn; without one they hide.
    void Skins() {
        bool special = false;
        for (std::size_t i = 0; i < o_.boosterStands.size(); ++i) {
            const TowerBoosterStand& s = o_.boosterStands[i];
            if (s.boosterType == BoosterType::Skin) special = special || s.specialSkin;
            else if (s.specialSkin)
                Add(R::Index("/boosterStands", i) + "/specialSkin", "only a skin stand offers a special skin");
        }
        // One skin is enough, however many special stands there are, since they share the list in
        // turn.
        if (special && o_.listSkinSpawn.empty())
            Add("/listSkinSpawn", "special skin stands need skins to offer");
        for (std::size_t i = 0; i < o_.listSkinSpawn.size(); ++i)
            if (o_.listSkinSpawn[i] < 0) Add(R::Index("/listSkinSpawn", i), "a skin slot is 0 or more");
    }

    void Scroll() {
        // Names must match exactly, including case. A material found only on a trap or a scenery
        // item doesn't count as used.
        std::set<std::string> used;
        for (const TowerPiece& p : t_.pieces) used.insert(p.material);
        for (const TowerPlatform& p : t_.platforms) used.insert(p.material);
        for (const TowerFallPlatform& p : o_.fallPlatforms) used.insert(p.material);
        for (std::size_t i = 0; i < o_.scrollMaterials.size(); ++i)
            if (!used.count(o_.scrollMaterials[i]))
                Add(R::Index("/scroll/materials", i), "no piece uses material \"" + o_.scrollMaterials[i] + "\"");
    }

    // A weapon zone kills: a route that stops in one, or a respawn in one, never gets through.
    void WeaponZones() {
        for (std::size_t i = 0; i < o_.weaponZones.size(); ++i) {
            const TowerWeaponZone& w = o_.weaponZones[i];
            const std::string path = R::Index("/weaponZones", i);
            // The parser doesn't normalize `dir`, so near-zero lengths are caught as well as exact
            // zero: (0, 0, 0.0005) is below 0.001. The zone is still tested against the stops
            // afterwards.
            if (glm::length(w.dir) < 1e-3f) Add(path + "/dir", "a weapon swings some way");
            TowerGeometry::ForEachStop(t_, [&](const TowerGeometry::Stop& stop) {
                if (!Inside(w.center, w.size, stop.feet)) return;
                using Kind = TowerGeometry::Stop::Kind;
                // A zone gets one issue per stop it holds. Whatever is neither the start nor a
                // respawn is reported as a blocked route, so a new Kind would fall into that last
                // branch.
                if (stop.kind == Kind::Start) Add(path, "holds the start");
                else if (stop.kind == Kind::Respawn)
                    Add(path, fmt::format("holds the respawn point of checkpoint {}", stop.checkpoint));
                else Add(path, fmt::format("blocks the route: {} ends in it", stop.path));
            });
        }
    }

    const TowerData& t_;
    const TowerObjects& o_;
    TowerIssues& issues_;
    std::set<std::string> ids_;
};

}  // namespace

void TowerObjectValidator::Validate(const TowerData& tower, TowerIssues& issues) {
    ObjectChecker(tower, issues).Run();
    TowerDeviceValidator::Validate(tower, issues);
    TowerArenaValidator::Validate(tower, issues);
}
