/*
 * Fills TowerDevice records from the entries of the root's "devices" array, one pass per entry in
 * file order. Parse hands each entry to a DeviceReader, whose helpers write straight into the
 * record and report faults to the reader's issue list under the entry's path. Nothing is returned
 * to say that an entry failed: a faulty one is still appended, partly filled, so a caller has to
 * look at the issues before using the result. The range checks cover one value at a time; ids are
 * only copied as text.
 */
#include "Scenes/towers/TowerDeviceParser.h"

#include <cmath>

using engine::Json;
using engine::Vector3;
using R = TowerJsonReader;

namespace {

// Ranges a designer stays within; beyond them a value is a typing slip.
constexpr float kMinSide = 0.05f;
// The messages in Size, Angles and Part spell these limits out as text, so a changed limit needs
// its message changed too.
constexpr float kMaxSide = 100.0f;
// Applies to both signs and includes the limit, so a part may turn from 0 to 360, one full turn.
constexpr float kMaxAngle = 360.0f;
constexpr float kMaxOffset = 100.0f;
constexpr float kMinSeconds = 0.05f;
// Bounds timeRo only, together with kMinSeconds; a zero duration falls outside the range.
constexpr float kMaxSeconds = 30.0f;

// Keeps no state between entries, so one instance serves the whole array.
class DeviceReader {
public:
    explicit DeviceReader(R& r) : r_(r) {}

    // If the entry is refused as an object, d stays at its defaults, with an empty id. Otherwise
    // the fields are read one after another without stopping at a fault, so one pass can report
    // several.
    void Device(const Json& o, const std::string& path, TowerDevice& d) {
        if (!r_.Object(o, path, {"id", "typeItem", "center", "size", "click", "typeKey", "isUseKey", "isRemoveKey",
                                 "isLoop", "typeMainItem", "colorStart", "colorTarget", "nameAudio", "isTurnOffHint",
                                 "partner", "hint", "material", "parts", "actionStart", "actionFinish"}))
            return;
        // In the calls below, a trailing false marks a key the file may leave out.
        r_.String(o, path, "id", d.id);
        r_.Enum(o, path, "typeItem", d.typeItem,
                {{"Attack", typeItem::Attack}, {"Rotation", typeItem::Rotation}, {"GetKey", typeItem::GetKey},
                 {"setKey", typeItem::setKey}});
        r_.Vec3(o, path, "center", d.center);
        Size(o, path, "size", d.size);
        r_.Bool(o, path, "click", d.click, false);
        Key(o, path, d.typeKey);
        r_.Bool(o, path, "isUseKey", d.isUseKey, false);
        r_.Bool(o, path, "isRemoveKey", d.isRemoveKey, false);
        r_.Bool(o, path, "isLoop", d.isLoop, false);
        r_.Enum(o, path, "typeMainItem", d.typeMainItem,
                {{"none", typeMainItem::none}, {"turnLight", typeMainItem::turnLight}}, false);
        Colour(o, path, "colorStart", d.colorStart);
        Colour(o, path, "colorTarget", d.colorTarget);
        Audio(o, path, d.nameAudio);
        r_.Bool(o, path, "isTurnOffHint", d.isTurnOffHint, false);
        r_.String(o, path, "partner", d.partner, false);
        // The reader's result decides whether there is a hint, not the vector's value: a hint at
        // the origin is still a hint.
        d.hasHint = r_.Vec3(o, path, "hint", d.hint, false);
        r_.String(o, path, "material", d.material);
        // Every entry is appended, refused or not, which keeps a part's index equal to its place
        // in the file.
        r_.ForEach(o, path, "parts", false, [&](const Json& e, const std::string& p) {
            TowerDevicePart part;
            Part(e, p, part);
            d.parts.push_back(std::move(part));
        });
        Calls(o, path, "actionStart", d.actionStart);
        Calls(o, path, "actionFinish", d.actionFinish);
    }

private:
    // Works like Device, but kind has to be read before target, because the kind decides whether
    // target means angles, a tower position or a fault.
    void Part(const Json& o, const std::string& path, TowerDevicePart& p) {
        if (!r_.Object(o, path, {"id", "kind", "role", "pivot", "angles", "offset", "size", "solid", "target",
                                 "timeRo", "ease", "isRunActionFinish", "nameAudio", "material"}))
            return;
        r_.String(o, path, "id", p.id);
        r_.Enum(o, path, "kind", p.kind,
                {{"rotation", TowerPartKind::Rotation}, {"move", TowerPartKind::Move}, {"smash", TowerPartKind::Smash}});
        r_.Enum(o, path, "role", p.role, {{"start", TowerPartRole::Start}, {"finish", TowerPartRole::Finish}}, false);
        r_.Vec3(o, path, "pivot", p.pivot);
        Angles(o, path, "angles", p.angles, false);
        // Written as "not within" instead of "beyond", so that a NaN, which fails every
        // comparison, is refused as well.
        if (r_.Vec3(o, path, "offset", p.offset, false))
            for (int i = 0; i < 3; ++i)
                if (!(std::abs(p.offset[i]) <= kMaxOffset)) {
                    r_.issues().Add(R::Child(path, "offset"), "every part of the offset must be in [-100, 100]");
                    break;
                }
        Size(o, path, "size", p.size);
        // Parts are solid unless the file says otherwise, and a solid one is later tested against
        // the places where a climber stands.
        r_.Bool(o, path, "solid", p.solid, false);
        // A smash part has nowhere to go; the others must say where.
        if (p.kind == TowerPartKind::Rotation) Angles(o, path, "target", p.target, true);
        else if (p.kind == TowerPartKind::Move) r_.Vec3(o, path, "target", p.target);
        else if (o.contains("target")) r_.issues().Add(R::Child(path, "target"), "a smash part has no target");
        r_.Number(o, path, "timeRo", p.timeRo, kMinSeconds, kMaxSeconds, false);
        r_.Enum(o, path, "ease", p.ease,
                {{"Linear", engine::Ease::Linear}, {"InQuad", engine::Ease::InQuad}, {"OutQuad", engine::Ease::OutQuad},
                 {"InOutQuad", engine::Ease::InOutQuad}, {"InOutSine", engine::Ease::InOutSine},
                 {"OutBack", engine::Ease::OutBack}, {"OutBounce", engine::Ease::OutBounce}},
                false);
        r_.Bool(o, path, "isRunActionFinish", p.isRunActionFinish, false);
        Audio(o, path, p.nameAudio);
        r_.String(o, path, "material", p.material);
    }

    // Reads one event list; actionStart and actionFinish share it and differ only in key and
    // destination.
    void Calls(const Json& o, const std::string& path, const char* key, std::vector<TowerEventCall>& out) {
        r_.ForEach(o, path, key, false, [&](const Json& e, const std::string& p) {
            // An entry refused here is not appended, unlike devices and parts, so after a fault
            // the list can be shorter than the file's.
            if (!r_.Object(e, p, {"target", "member"})) return;
            TowerEventCall call;
            r_.String(e, p, "target", call.target);
            // These words match what TowerEventMemberName returns, so messages quote the file's
            // own spelling. A new member needs an entry in both places.
            r_.Enum(e, p, "member", call.member,
                    {{"ActionInteract", TowerEventMember::ActionInteract},
                     {"FinishLoop", TowerEventMember::FinishLoop},
                     {"ShowTutorial", TowerEventMember::ShowTutorial},
                     {"RunAudioPlay", TowerEventMember::RunAudioPlay},
                     {"Show", TowerEventMember::Show},
                     {"Hide", TowerEventMember::Hide}});
            out.push_back(std::move(call));
        });
    }

    // An unreadable vector ends here, before the range check. Both limits are allowed, zero and
    // negative sides are not.
    void Size(const Json& o, const std::string& path, const char* key, Vector3& out) {
        if (!r_.Vec3(o, path, key, out)) return;
        for (int i = 0; i < 3; ++i)
            if (!(out[i] >= kMinSide && out[i] <= kMaxSide)) {
                // One issue covers the whole vector: {0, 0, 1} is reported once, for x. The value
                // has already been written to out by then.
                r_.issues().Add(R::Child(path, key), "every side must be in [0.05, 100]");
                return;
            }
    }

    // Starting angles are optional and a rotation's target is not, hence the flag.
    void Angles(const Json& o, const std::string& path, const char* key, Vector3& out, bool required) {
        if (!r_.Vec3(o, path, key, out, required)) return;
        for (int i = 0; i < 3; ++i)
            if (!(std::abs(out[i]) <= kMaxAngle)) {
                r_.issues().Add(R::Child(path, key), "every angle must be in [-360, 360]");
                return;
            }
    }

    // Gathers the four numbers in a local array and copies them only once all have passed, so a
    // missing or faulty colour leaves out at its default.
    void Colour(const Json& o, const std::string& path, const char* key, engine::Color& out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        const std::string at = R::Child(path, key);
        // Exactly four: a colour without alpha is refused, not completed.
        if (!it->is_array() || it->size() != 4) {
            r_.issues().Add(at, "expected four numbers (red, green, blue, alpha)");
            return;
        }
        float c[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const Json& v = (*it)[i];
            // is_number() must come first, since get<float>() throws on a string or an object.
            if (!v.is_number() || !(v.get<float>() >= 0.0f && v.get<float>() <= 1.0f)) {
                // Names the single component: [1, 0.5, 2, 1] is reported at index 2.
                r_.issues().Add(R::Index(at, i), "expected a number in [0, 1]");
                return;
            }
            c[i] = v.get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
    }

    // Each word equals its enumerator's name, capitals included; a new key kind needs its pair
    // here before a file can use it.
    void Key(const Json& o, const std::string& path, typeKey& out) {
        r_.Enum(o, path, "typeKey", out,
                {{"none", typeKey::none}, {"Shovel", typeKey::Shovel}, {"key", typeKey::key}, {"box", typeKey::box},
                 {"food", typeKey::food}, {"rocket", typeKey::rocket}, {"boxGreen", typeKey::boxGreen},
                 {"boxRed", typeKey::boxRed}, {"boxYellow", typeKey::boxYellow}, {"boxBlue", typeKey::boxBlue},
                 {"boxJump", typeKey::boxJump}, {"Valve", typeKey::Valve}},
                false);
    }

    // Shared by devices and parts, so both accept the same sounds.
    void Audio(const Json& o, const std::string& path, nameAudio& out) {
        r_.Enum(o, path, "nameAudio", out,
                {{"none", nameAudio::none}, {"explo_wall", nameAudio::explo_wall},
                 {"explo_metal", nameAudio::explo_metal}, {"interact", nameAudio::interact},
                 {"door_metal_open", nameAudio::door_metal_open}, {"door_slide", nameAudio::door_slide},
                 {"door_lift", nameAudio::door_lift}, {"item_pickup", nameAudio::item_pickup},
                 {"box", nameAudio::box}},
                false);
    }

    // Borrowed from Parse's caller, along with its issue list.
    R& r_;
};

}  // namespace

// Appends to out without clearing it. A root that is not an object is passed over with no issue
// added here.
void TowerDeviceParser::Parse(const Json& root, TowerJsonReader& reader, std::vector<TowerDevice>& out) {
    if (!root.is_object()) return;
    DeviceReader r(reader);
    reader.ForEach(root, "", "devices", false, [&](const Json& e, const std::string& path) {
        TowerDevice d;
        r.Device(e, path, d);
        out.push_back(std::move(d));
    });
}
