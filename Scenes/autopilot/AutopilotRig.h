#pragma once
// What the autopilot looks at and where its fingers go: the player's body and camera
// pivot (read only), and the screen points of the movement pad, the camera area and the
// jump and slide controls. It never writes a field of the game.
#include <functional>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

class P_DataPlayer;
class PlayerPrefab;
class S_CameraController;
class S_GameManager;
class S_PlayerMoveController;
class S_PlayerProcessing;
class S_UserInput;

struct AutopilotRig {
    const engine::Transform* body = nullptr;  // origin at the feet
    const engine::CharacterController* controller = nullptr;
    // The steering reads the pivot's forward as the heading pad directions turn from.
    const engine::Transform* cameraPivot = nullptr;
    const S_CameraController* camera = nullptr;
    const S_PlayerMoveController* mover = nullptr;
    const S_PlayerProcessing* processing = nullptr;
    const P_DataPlayer* data = nullptr;
    const S_GameManager* hub = nullptr;
    // The touch router: which finger owns the pad, as the pad's knob shows a player.
    const S_UserInput* router = nullptr;

    engine::Vector2 padPoint{0.0f};
    engine::Vector2 cameraPoint{0.0f};
    engine::Vector2 jumpPoint{0.0f};
    engine::Vector2 slidePoint{0.0f};

    // A moving platform's transform by its id (null when there is none).
    std::function<const engine::Transform*(std::string_view id)> findPlatform;
    // The saved checkpoint id of the current map: where a respawn puts the body.
    std::function<int()> savedCheckpoint;

    // Everything from a built player; the screen points come from its laid-out controls.
    static AutopilotRig FromPlayer(const PlayerPrefab& player, const S_GameManager* hub);
};
