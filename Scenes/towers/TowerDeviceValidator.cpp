/*
 * Judges a tower's devices against each other and against the rest of the tower, adding one issue
 * per fault under the device's path. It works in passes: first the ids used elsewhere in the tower
 * are collected, then every device and part is named, and only then are the devices themselves
 * checked. That order lets a partner or event target point at a device further down the list.
 * names_ serves both to find duplicates and to tell a device from a part when a target is looked
 * up.
 */
#include "Scenes/towers/TowerDeviceValidator.h"

#include <map>
#include <set>

#include <fmt/format.h>

#include "Scenes/towers/TowerGeometry.h"
#include "Scenes/towers/TowerJsonReader.h"
#include "Scenes/towers/TowerReach.h"

using engine::Vector3;
using R = TowerJsonReader;

namespace {

// The player's walking probe looks ahead from one unit above the middle of its body; a ray
// along a box's very edge may slip past it, so the box reaches a little beyond.
constexpr float kProbeRise = TowerReach::bodyHeight * 0.5f + 1.0f;
// Needed at both ends, so a box less than 0.4 high can never pass.
constexpr float kProbeMargin = 0.2f;

// A part's body box in tower coordinates, ignoring its turn: where it stands at the start.
Vector3 BodyCenter(const TowerDevicePart& p) { return p.pivot + p.offset; }

// Made for a single Run: a second one would find every id already in names_ and report it as a
// duplicate.
class DeviceChecker {
public:
    DeviceChecker(const TowerData& t, TowerIssues& issues) : t_(t), issues_(issues) {}

    void Run() {
        TakenIds();
        const auto& devices = t_.objects.devices;
        // All names go in before any device is judged; merging the two loops would refuse
        // references to later devices.
        for (std::size_t i = 0; i < devices.size(); ++i) Names(devices[i], R::Index("/devices", i));
        for (std::size_t i = 0; i < devices.size(); ++i) Device(devices[i], R::Index("/devices", i));
    }

private:
    void Add(const std::string& path, std::string message) { issues_.Add(path, std::move(message)); }

    // The file's other ids; a device or part may not take one (events would be ambiguous).
    void TakenIds() {
        // A set swallows repeats, so two pieces sharing an id are not reported here. A new kind of
        // object with an id needs its own line in this method.
        for (const TowerPiece& p : t_.pieces) taken_.insert(p.id);
        for (const TowerPlatform& p : t_.platforms) taken_.insert(p.id);
        for (const TowerLauncher& l : t_.launchers) taken_.insert(l.id);
        for (const TowerDeadZone& z : t_.deadZones) taken_.insert(z.id);
        for (const TowerCheckpoint& c : t_.checkpoints) taken_.insert(c.id);
        const TowerObjects& o = t_.objects;
        for (const auto& x : o.traps) taken_.insert(x.id);
        for (const auto& x : o.fallPlatforms) taken_.insert(x.id);
        for (const auto& x : o.balls) taken_.insert(x.id);
        for (const auto& x : o.boosterStands) taken_.insert(x.id);
        for (const auto& x : o.weaponZones) taken_.insert(x.id);
        for (const auto& x : o.scenery) taken_.insert(x.id);
        if (o.arena) taken_.insert(o.arena->id);
    }

    // An empty id is never stored, so two empty ones are two "empty id" faults and no duplicate.
    // An id found in taken_ is not stored either, so events aimed at it are reported as well.
    // Among duplicates the first keeps its device or part flag.
    void Name(const std::string& id, const std::string& path, bool device) {
        if (id.empty()) Add(path + "/id", "empty id");
        else if (taken_.count(id) || !names_.emplace(id, device).second) Add(path + "/id", "duplicate id \"" + id + "\"");
    }

    // The device is named before its parts, so a part that repeats its own device's id is the one
    // reported.
    void Names(const TowerDevice& d, const std::string& path) {
        Name(d.id, path, true);
        for (std::size_t p = 0; p < d.parts.size(); ++p) Name(d.parts[p].id, R::Index(path + "/parts", p), false);
    }

    // The checks are independent and none ends the method, so one device can collect several
    // issues.
    void Device(const TowerDevice& d, const std::string& path) {
        if (d.material.empty()) Add(path + "/material", "empty material name");
        if (!d.click) Probed(d, path);
        Keys(d, path);
        if (!d.partner.empty()) {
            // The flag matters as much as the id: a partner naming a part is refused just like an
            // unknown one.
            auto it = names_.find(d.partner);
            if (d.partner == d.id) Add(path + "/partner", "a device is not its own partner");
            else if (it == names_.end() || !it->second) Add(path + "/partner", "no device with id \"" + d.partner + "\"");
        }
        for (std::size_t p = 0; p < d.parts.size(); ++p) Part(d.parts[p], R::Index(path + "/parts", p));
        Calls(d.actionStart, path + "/actionStart");
        Calls(d.actionFinish, path + "/actionFinish");
    }

    // A device walked into is used only if the probe of a body standing under it meets it.
    void Probed(const TowerDevice& d, const std::string& path) {
        // Takes as floor the highest piece under the device's centre whose top is not above the
        // device's own top. Example with a body height of 2, which gives a rise of 2: on a floor
        // at 10 the probe runs at 12, so a box from 11 to 13 passes, while one from 11.9 to 13
        // fails because 12 is below 11.9 + 0.2.
        const float bottom = d.center.y - d.size.y * 0.5f, top = d.center.y + d.size.y * 0.5f;
        const TowerPiece* floor = nullptr;
        for (const TowerPiece& p : t_.pieces) {
            const float pieceTop = TowerGeometry::Top(p.box);
            if (pieceTop <= top && TowerGeometry::ContainsXZ(p.box, d.center) &&
                (!floor || pieceTop > TowerGeometry::Top(floor->box)))
                floor = &p;
        }
        // With no piece below there is no height to measure from, so nothing is reported.
        if (!floor) return;
        const float probe = TowerGeometry::Top(floor->box) + kProbeRise;
        if (probe < bottom + kProbeMargin || probe > top - kProbeMargin)
            Add(path + "/center", fmt::format("the walking probe ({:.1f} above the floor) misses it: make it reach "
                                              "that height or a tapped one (click)",
                                              kProbeRise));
    }

    void Keys(const TowerDevice& d, const std::string& path) {
        // Other kinds may leave typeKey at none as long as they do not ask for a key.
        const bool keyKind = d.typeItem == typeItem::GetKey || d.typeItem == typeItem::setKey;
        if ((keyKind || d.isUseKey) && d.typeKey == typeKey::none)
            Add(path + "/typeKey", "a device that gives, takes or asks for a key names it");
        if (d.isRemoveKey && !d.isUseKey) Add(path + "/isRemoveKey", "hands over a key it does not ask for");
    }

    void Part(const TowerDevicePart& p, const std::string& path) {
        if (p.material.empty()) Add(path + "/material", "empty material name");
        // The comparison is exact and on the numbers: a turn from 0 to 360 passes although both
        // ends look the same. A move compares with the pivot, since its target is a position.
        if (p.kind == TowerPartKind::Rotation && p.target == p.angles) Add(path + "/target", "the part would not turn");
        if (p.kind == TowerPartKind::Move && p.target == p.pivot) Add(path + "/target", "the part would not move");
        // A body that does not collide may overlap a climber's place.
        if (!p.solid) return;
        TowerGeometry::ForEachStop(t_, [&](const TowerGeometry::Stop& stop) {
            if (stop.kind == TowerGeometry::Stop::Kind::Step) return;  // a gate is opened on the way
            // Each stop is tested, so one part can be reported for several.
            if (TowerGeometry::HoldsBody(BodyCenter(p), p.size, stop.feet))
                Add(path, "a solid part holds " + stop.path);
        });
    }

    // Looks the target up first; its kind then selects the member table. A fitting member ends in
    // continue, so the code after the if handles mismatches only, such as Show aimed at a device.
    void Calls(const std::vector<TowerEventCall>& calls, const std::string& path) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const TowerEventCall& c = calls[i];
            const std::string at = R::Index(path, i);
            auto it = names_.find(c.target);
            // Without a target there is no table to check the member against.
            if (it == names_.end()) {
                Add(at + "/target", "no device or part with id \"" + c.target + "\"");
                continue;
            }
            const bool device = it->second;
            if (device ? TowerDeviceHasMember(c.member) : TowerPartHasMember(c.member)) {
                // Only devices have ShowTutorial, so the id passed on here belongs to a device.
                if (c.member == TowerEventMember::ShowTutorial && !HasHint(c.target))
                    Add(at + "/member", "device \"" + c.target + "\" has no hint to show");
                continue;
            }
            Add(at + "/member", fmt::format("a {} has no member \"{}\"", device ? "device" : "part",
                                            TowerEventMemberName(c.member)));
        }
    }

    // If two devices share an id, the first in the list answers.
    bool HasHint(const std::string& id) const {
        for (const TowerDevice& d : t_.objects.devices)
            if (d.id == id) return d.hasHint;
        return false;
    }

    const TowerData& t_;
    TowerIssues& issues_;
    std::set<std::string> taken_;
    std::map<std::string, bool> names_;  // device (true) or part (false)
};

}  // namespace

// Gives no verdict of its own; callers compare the issue count before and after.
void TowerDeviceValidator::Validate(const TowerData& tower, TowerIssues& issues) {
    DeviceChecker(tower, issues).Run();
}
