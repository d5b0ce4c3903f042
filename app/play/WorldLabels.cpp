/*
 * Puts text on racers, checkpoint markers and booster stands by giving each a child object with a
 * Text component. Add first collects the objects that need labels and then creates them. An object
 * that already has a child with the label's name is passed over, so Add can be called again on the
 * same scene without doubling anything.
 */
#include "app/play/WorldLabels.h"

#include <string>
#include <vector>

#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/Gameplay/S_WorldObjectConstantSizeBrimvale.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace app {
namespace {

constexpr const char* kLabelName = "WorldLabel";

// Looks at direct children only and goes by name, so Label must go on using kLabelName for this to
// work.
bool HasLabel(const engine::Object& o) {
    for (const engine::Transform* child : o.transform().children())
        if (child->gameObject().name == kLabelName) return true;
    return false;
}

// The position is local to the owner, so the label moves along with it.
engine::Text* Label(engine::Engine& e, engine::Object& owner, engine::Vector3 at, const std::string& text, float size) {
    engine::Object& o = e.CreateObject(kLabelName, &owner.transform());
    o.transform().SetLocalPosition(at);
    auto* label = o.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    return label;
}

const char* StandText(BoosterType type) {
    switch (type) {
        case BoosterType::Shield: return "Shield";
        case BoosterType::Jetpack: return "Jet pack";
        case BoosterType::Skin: return "New skin";
    }
    // Reached only by a value outside the listed types; the label is then empty.
    return "";
}

}  // namespace

void WorldLabels::Add(engine::Engine& e) {
    // Collected first: labels are objects too, and creating them while walking the
    // engine's list would move it.
    std::vector<engine::Object*> owners;
    for (const auto& o : e.objects())
        if (!HasLabel(*o) && (o->GetComponent<S_SetOrder>() || o->GetComponent<S_PointCheckOrder>() ||
                              o->GetComponent<S_ItemBooster>()))
            owners.push_back(o.get());
    for (engine::Object* o : owners) {
        // Only racers tagged as enemies get a name, and one whose nameWorld is already set keeps
        // it. The new text is stored there so the racer's own code can reach it.
        if (auto* order = o->GetComponent<S_SetOrder>(); order && o->tag == S_ConstName::Enemy && !order->nameWorld)
            order->nameWorld = Label(e, *o, kNameAt, order->nameAI, kNameSize);
        if (const auto* marker = o->GetComponent<S_PointCheckOrder>()) {
            engine::Text* number = Label(e, *o, kNumberAt, std::to_string(marker->order), kNumberSize);
            number->gameObject().AddComponent<S_WorldObjectConstantSizeBrimvale>();
        }
        if (const auto* stand = o->GetComponent<S_ItemBooster>())
            Label(e, *o, kStandAt, StandText(stand->boosterType), kStandSize);
    }
}

}  // namespace app
