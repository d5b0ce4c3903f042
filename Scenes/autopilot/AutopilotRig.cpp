#include "Scenes/autopilot/AutopilotRig.h"

#include "Scenes/PlayerPrefab.h"
#include "Scripts/S_SavePref.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "Scripts/Gameplay/UserInput/S_RotateInput.h"
#include "Scripts/Gameplay/UserInput/S_TouchPad.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"

namespace {

engine::Vector2 CentreOf(const engine::RectTransform* rect) {
    return rect ? rect->screenRect().center() : engine::Vector2(0.0f);
}
engine::Vector2 CentreOf(const engine::Component* c) {
    return CentreOf(c ? c->GetComponent<engine::RectTransform>() : nullptr);
}

// Where a drag lands on the camera area itself: controls may sit on the area (the slap
// button does, at its centre), and a drag that starts on a control never turns the camera.
engine::Vector2 FreePointOf(const engine::RectTransform* area) {
    if (!area) return engine::Vector2(0.0f);
    const engine::ScreenRect r = area->screenRect();
    const engine::Engine* e = engine::Engine::Current();
    const auto* events = e ? e->FindSubsystem<engine::EventSystem>() : nullptr;
    if (!events) return r.center();
    constexpr float kSteps[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
    for (float fy : kSteps) {
        for (float fx : kSteps) {
            const engine::Vector2 point = r.min + r.size() * engine::Vector2(fx, fy);
            // The area reads raw touches; any widget over the point would take them.
            const engine::Object* hit = events->Raycast(point);
            if (!hit || hit == &area->gameObject()) return point;
        }
    }
    return r.center();
}

}  // namespace

AutopilotRig AutopilotRig::FromPlayer(const PlayerPrefab& player, const S_GameManager* hub) {
    AutopilotRig rig;
    rig.body = &player.body->transform();
    rig.controller = player.characterController;
    rig.cameraPivot = player.camFollowTarget;
    rig.camera = player.cameraController;
    rig.mover = player.playerMove;
    rig.processing = player.processing;
    rig.data = player.data.get();
    rig.hub = hub;
    rig.router = player.userInput;
    rig.padPoint = CentreOf(player.movePad ? player.movePad->rect : nullptr);
    rig.cameraArea = player.cameraArea ? player.cameraArea->rect : nullptr;
    rig.cameraPoint = CentreOf(rig.cameraArea);
    rig.jumpPoint = CentreOf(player.jumpButton);
    rig.slidePoint = CentreOf(player.slideButton);
    rig.findPlatform = [](std::string_view id) -> const engine::Transform* {
        engine::Engine* e = engine::Engine::Current();
        engine::Object* o = e ? e->Find(id) : nullptr;
        return o ? &o->transform() : nullptr;
    };
    rig.savedCheckpoint = [] { return S_SavePref::GetIdOrder(); };
    return rig;
}

engine::Vector2 AutopilotRig::CameraDragPoint() const {
    return cameraArea ? FreePointOf(cameraArea) : cameraPoint;
}
