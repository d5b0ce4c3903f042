/*
 * Fills the autopilot's rig from a built player. The finger points are worked out once, as the
 * centres of the controls' rectangles, so the controls must be laid out before the call and the
 * points do not follow a later layout change. The platform and checkpoint lookups are stored as
 * functions instead and ask again at each call.
 */
#include "Scenes/autopilot/AutopilotRig.h"

#include "Scenes/PlayerPrefab.h"
#include "Scripts/S_SavePref.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "Scripts/Gameplay/UserInput/S_RotateInput.h"
#include "Scripts/Gameplay/UserInput/S_TouchPad.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerEvents.h"

namespace {

// A control with no rectangle gives (0, 0), just as a rectangle centred there would.
engine::Vector2 CentreOf(const engine::RectTransform* rect) {
    return rect ? rect->screenRect().center() : engine::Vector2(0.0f);
}
engine::Vector2 CentreOf(const engine::Component* c) {
    return CentreOf(c ? c->GetComponent<engine::RectTransform>() : nullptr);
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
    // Borrowed: the player keeps ownership, so it has to outlive the rig.
    rig.data = player.data.get();
    rig.hub = hub;
    rig.router = player.userInput;
    rig.padPoint = CentreOf(player.movePad ? player.movePad->rect : nullptr);
    rig.cameraPoint = CentreOf(player.cameraArea ? player.cameraArea->rect : nullptr);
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
