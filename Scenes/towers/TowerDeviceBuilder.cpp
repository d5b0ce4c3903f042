/*
 * Turns a tower's device entries into scene objects in two passes. The first creates each device
 * with its parts and optional hint, and records the controllers and parts in one shared result.
 * The second links partners and event calls by looking ids up in that result, so an entry may
 * refer to a device or part listed after it. Parts and hints hang from the common group beside
 * their device, not under it, so their positions are tower coordinates too.
 */
#include "Scenes/towers/TowerDeviceBuilder.h"

#include "Scenes/GameLayers.h"
#include "Scenes/towers/TowerLook.h"
#include "Scripts/Gameplay/Items/P_DataItemRotation.h"
#include "Scripts/Gameplay/Items/S_DataItemAttack.h"
#include "Scripts/Gameplay/Items/S_ItemController.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"

using engine::Object;
using engine::Transform;
using engine::Vector3;

namespace {

// Looked up like the material names in the tower file, so the lookup passed in has to answer for
// this one as well.
constexpr const char* kHintMaterial = "device_hint";
constexpr float kHintSize = 0.5f;

// Good for one Run: the result only grows, so a second call would record the devices again.
class DeviceAssembly {
public:
    DeviceAssembly(engine::Engine& e, const TowerData& t, const TowerDeviceBuilder::MaterialLookup& material)
        : e_(e), t_(t), material_(material) {}

    TowerDeviceBuild Run(Transform& root) {
        // The group sits at the tower's origin, so local positions are tower coordinates,
        // which is what a sliding part's target is.
        Transform& group = e_.CreateObject("Devices", &root).transform();
        for (const TowerDevice& d : t_.objects.devices) b_.devices.push_back(Device(group, d));
        // The first pass adds one controller per entry in list order, so index i names the same
        // device in both lists.
        for (std::size_t i = 0; i < t_.objects.devices.size(); ++i) Wire(t_.objects.devices[i], *b_.devices[i]);
        // A copy is enough here: the listeners hold pointers to scene objects, not to this result.
        return b_;
    }

private:
    engine::MeshRenderer* Visual(Object& parent, const Vector3& size, const std::string& material) {
        return TowerLook::Box(e_, parent, size, Vector3(0.0f), material_(material));
    }

    S_ItemController* Device(Transform& group, const TowerDevice& d) {
        Object& o = e_.CreateObject(d.id, &group);
        o.transform().SetLocalPosition(d.center);
        o.SetLayer(GameLayers::Item);
        o.tag = d.click ? S_ConstName::ItemClick : S_ConstName::Item;
        auto* volume = o.AddComponent<engine::BoxCollider>();
        volume->SetSize(d.size);
        volume->SetIsTrigger(true);
        engine::MeshRenderer* look = Visual(o, d.size, d.material);
        std::vector<S_IStartinteractive*> start, finish;
        // A role other than Start lands in the finish list; within each list the parts keep their
        // order from the data.
        for (const TowerDevicePart& p : d.parts) (p.role == TowerPartRole::Start ? start : finish).push_back(Part(group, p));
        auto* item = o.AddComponent<S_ItemController>();
        item->typeItem = d.typeItem;
        item->ItemRunStart = std::move(start);
        item->ItemCurrentFinish = std::move(finish);
        item->typeKey = d.typeKey;
        item->isLoop = d.isLoop;
        item->typeMainItem = d.typeMainItem;
        // Only a turnLight device hands over its own box as the renderer; the others get null.
        item->renderLight = d.typeMainItem == typeMainItem::turnLight ? look : nullptr;
        item->colorStart = d.colorStart;
        item->colorTarget = d.colorTarget;
        item->isUseKey = d.isUseKey;
        item->isRemoveKey = d.isRemoveKey;
        item->nameAudio = d.nameAudio;
        item->isTurnOffHint = d.isTurnOffHint;
        if (d.hasHint) item->tutorial = &Hint(group, d);
        return item;
    }

    // Hidden until an event asks for it (ShowTutorial).
    Object& Hint(Transform& group, const TowerDevice& d) {
        // The hint is not recorded in the result, so an event reaches it through its device's
        // ShowTutorial and not by its own id.
        Object& h = e_.CreateObject(d.id + "Hint", &group);
        h.transform().SetLocalPosition(d.hint);
        Visual(h, Vector3(kHintSize), kHintMaterial);
        h.SetActive(false);
        return h;
    }

    // The pivot carries the component; the body hangs from it at its offset, so a turn
    // swings the body about the pivot (a drawbridge's hinge, a door's post).
    S_IStartinteractive* Part(Transform& group, const TowerDevicePart& p) {
        // With the pivot at x = 10, no starting angles and an offset of 2 along x, the body's
        // centre starts at x = 12; a half turn about y swings it to x = 8.
        Object& pivot = e_.CreateObject(p.id, &group);
        pivot.transform().SetLocalPosition(p.pivot);
        pivot.transform().SetLocalEulerAngles(p.angles);
        Object& body = e_.CreateObject(p.id + "Body", &pivot.transform());
        body.transform().SetLocalPosition(p.offset);
        // Stays null for a part that is not solid; such a part has a look but no collider.
        engine::BoxCollider* solid = nullptr;
        if (p.solid) {
            body.SetLayer(GameLayers::Ground);
            solid = body.AddComponent<engine::BoxCollider>();
            solid->SetSize(p.size);
        }
        engine::MeshRenderer* look = Visual(body, p.size, p.material);
        S_IStartinteractive* part = nullptr;
        if (p.kind == TowerPartKind::Smash) {
            auto* smash = pivot.AddComponent<S_DataItemAttack>();
            smash->thisItem = &body;
            smash->collider = solid;
            smash->render = look;
            part = smash;
        } else {
            auto* turn = pivot.AddComponent<P_DataItemRotation>();
            // Every kind but Smash comes here. The target goes into the same field either way: for
            // a move it is a position in tower coordinates, in spite of the field's name.
            turn->enumTypeInteractive =
                p.kind == TowerPartKind::Move ? EnumTypeInteractive::move : EnumTypeInteractive::rotation;
            turn->localTargetRotation = p.target;
            turn->timeRo = p.timeRo;
            turn->ease = p.ease;
            turn->isRunActionFinish = p.isRunActionFinish;
            part = turn;
        }
        part->nameAudio = p.nameAudio;
        // The body is recorded rather than the pivot, so Show and Hide switch the visible, solid
        // box while the component on the pivot stays active.
        b_.parts.push_back({p.id, part, &body});
        return part;
    }

    // Needs every device and part recorded first, since ids are resolved here once and not when
    // the event fires.
    void Wire(const TowerDevice& d, S_ItemController& item) {
        if (!d.partner.empty()) item.itemControllerNext = b_.Device(d.partner);
        for (const TowerEventCall& c : d.actionStart) item.actionStart.AddListener(Call(c));
        for (const TowerEventCall& c : d.actionFinish) item.actionFinish.AddListener(Call(c));
    }

    // Validation made sure the target exists and has the member.
    std::function<void()> Call(const TowerEventCall& c) {
        // Devices are searched before parts, so an id used by both means the device. The empty
        // functions returned below stand for pairs that validation rules out.
        if (S_ItemController* device = b_.Device(c.target)) {
            switch (c.member) {
                case TowerEventMember::ActionInteract: return [device] { device->ActionInteract(); };
                case TowerEventMember::FinishLoop: return [device] { device->FinishLoop(); };
                case TowerEventMember::ShowTutorial: return [device] { device->ShowTutorial(); };
                case TowerEventMember::RunAudioPlay: return [device] { device->RunAudioPlay(); };
                case TowerEventMember::Show:
                case TowerEventMember::Hide: return {};
            }
        }
        const TowerDeviceBuild::Part* part = b_.FindPart(c.target);
        if (!part) return {};
        // Copied out so the listeners capture the scene pointers themselves, not the address of an
        // entry in the parts list.
        S_IStartinteractive* animator = part->part;
        Object* body = part->body;
        switch (c.member) {
            case TowerEventMember::RunAudioPlay: return [animator] { animator->RunAudioPlay(); };
            case TowerEventMember::Show: return [body] { body->SetActive(true); };
            case TowerEventMember::Hide: return [body] { body->SetActive(false); };
            default: return {};
        }
    }

    engine::Engine& e_;
    const TowerData& t_;
    const TowerDeviceBuilder::MaterialLookup& material_;
    TowerDeviceBuild b_;
};

}  // namespace

// Matches on the scene object's name, which is set from the device's id at creation; renaming the
// object would break the lookup. The first match wins.
S_ItemController* TowerDeviceBuild::Device(const std::string& id) const {
    for (S_ItemController* d : devices)
        if (d && d->gameObject().name == id) return d;
    return nullptr;
}

// The pointer leads into the parts list and holds only until that list grows or is destroyed.
const TowerDeviceBuild::Part* TowerDeviceBuild::FindPart(const std::string& id) const {
    for (const Part& p : parts)
        if (p.id == id) return &p;
    return nullptr;
}

// The assembly keeps references to its arguments, which is sound because it lives only for this
// one expression.
TowerDeviceBuild TowerDeviceBuilder::Build(engine::Engine& engine, const TowerData& tower, Transform& root,
                                           const MaterialLookup& material) {
    return DeviceAssembly(engine, tower, material).Run(root);
}
