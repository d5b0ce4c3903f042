#pragma once
// The player prefab: the body (character controller, capsule, steering, mover, run
// processing, animation and footstep source, the model's turning node and the probe
// origins), the camera rig (pivot, virtual camera with collision, the camera with its
// brain, the camera controller) and the touch interface (router, movement pad, camera
// area, swipe strip, jump, slide and attack controls), and what the level objects need:
// the "Charactor" collider that traps and slaps detect, the turning character node with
// its meshes, skin, disguises and effects, the ragdoll, the inventory with its rocket and
// slap, and the booster HUD (shield, jet pack with its wings and flight controls, timed
// boosters), the health bar and the carried items' icons. Values come from PlayerTuning.
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Camera;
class CameraBrain;
class CameraCollisionExtension;
class Canvas;
class CapsuleCollider;
class CharacterController;
class Engine;
class EventTrigger;
class Image;
class Object;
class ParticleEffect;
class Transform;
class VirtualCamera;
}  // namespace engine

class P_DataPlayer;
class P_DragJumpSlide;
class S_AnimEvent;
class S_AudioManagerGame;
class S_BoosterPlayer;
class S_CameraController;
class S_GameManager;
class S_MainCharactor;
class S_PlayerAnimationHandler;
class S_ChangeSkinPlayer;
class S_PlayReferences;
class S_PlayerController;
class S_PlayerDie;
class S_PlayerFire;
class S_SetOrder;
class S_PlayerMoveController;
class S_PlayerProcessing;
class S_RotateInput;
class S_TouchPad;
class S_UserInput;

struct PlayerPrefabOptions {
    // Where the body's feet start.
    engine::Vector3 position{0.0f};
    // Root object of the main scene (leaving a platform passes the body through it).
    engine::Transform* mainScene = nullptr;
};

class PlayerPrefab {
public:
    // --- body ---
    engine::Object* body = nullptr;
    engine::CharacterController* characterController = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    S_PlayerController* playerController = nullptr;
    S_PlayerMoveController* playerMove = nullptr;
    S_PlayerProcessing* processing = nullptr;
    S_MainCharactor* mainCharactor = nullptr;
    S_BoosterPlayer* booster = nullptr;
    engine::Animator* animator = nullptr;
    S_PlayerAnimationHandler* animHandler = nullptr;
    S_AnimEvent* animEvent = nullptr;
    engine::AudioSource* footsteps = nullptr;
    std::shared_ptr<P_DataPlayer> data;
    // The model's turning node (rotationPlayer, modelParent) and the wall probe origin.
    engine::Transform* model = nullptr;
    engine::Transform* posCheckClamb = nullptr;

    // --- camera ---
    engine::Transform* camFollowTarget = nullptr;
    engine::VirtualCamera* virtualCamera = nullptr;
    engine::CameraCollisionExtension* cameraCollision = nullptr;
    S_CameraController* cameraController = nullptr;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* cameraBrain = nullptr;

    // --- touch interface ---
    engine::Object* gameUI = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Object* touchPad = nullptr;
    S_UserInput* userInput = nullptr;
    S_TouchPad* movePad = nullptr;
    S_RotateInput* cameraArea = nullptr;
    P_DragJumpSlide* swipeStrip = nullptr;
    engine::Button* jumpButton = nullptr;
    engine::Button* slideButton = nullptr;
    engine::Button* attackButton = nullptr;

    // --- level-object parts ---
    S_SetOrder* order = nullptr;
    // Tagged "Charactor", with a kinematic body so the engine pairs it with trigger volumes.
    engine::Object* charactor = nullptr;
    // The node the run processing turns toward a target, holding the character meshes.
    engine::Object* charactorPl = nullptr;
    std::vector<engine::Object*> characterMeshes;
    std::vector<engine::Object*> disguises;
    S_ChangeSkinPlayer* skinPlayer = nullptr;
    engine::Object* effectWin = nullptr;
    engine::Object* effectPassCheckPoint = nullptr;
    engine::Object* effectTransform = nullptr;
    engine::Object* effectBeAttacked = nullptr;
    S_PlayerDie* ragdoll = nullptr;
    S_PlayReferences* references = nullptr;
    S_PlayerFire* fire = nullptr;
    engine::Transform* rocketStart = nullptr;

    // --- booster and inventory HUD ---
    engine::ParticleEffect* shieldEffect = nullptr;
    engine::Object* wing = nullptr;
    engine::Animator* wingAnim = nullptr;
    engine::Object* effectJetpackObject = nullptr;
    engine::Button* shieldOffer = nullptr;
    engine::Button* jetpackOffer = nullptr;
    engine::Object* flightControls = nullptr;
    engine::EventTrigger* flyUpControl = nullptr;
    engine::EventTrigger* flyDownControl = nullptr;
    std::vector<engine::Image*> fuelGauges;
    engine::Button* slapButton = nullptr;
    engine::Object* healthBar = nullptr;
    engine::Image* healthFill = nullptr;
    std::vector<engine::Object*> itemIcons;

    // Builds the whole player in one batch, so every component wakes configured.
    static PlayerPrefab Build(engine::Engine& engine, const PlayerPrefabOptions& options = {});

    // Points the hub's player, camera and interface references at this player.
    void WireHub(S_GameManager& hub) const;
    // The effects switch of the gameplay sound reaches the mover's footsteps.
    void WireAudio(S_AudioManagerGame& audio) const;

private:
    static void BuildCharacterParts(engine::Engine& e, PlayerPrefab& p);
    static void BuildInventory(engine::Engine& e, PlayerPrefab& p);
    static void BuildBoosterHud(engine::Engine& e, PlayerPrefab& p);
};
