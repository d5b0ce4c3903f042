#pragma once
// Police characters on a navigation mesh: the officer (sight cone, chase, a hand its attack
// swings, a key revealed when defeated), the arena bot (no sight, swings at its patrol points with a slap hand,
// counts towards the arena) and the background NPC (an arena bot's walk and swing
// without a hand or hit points to take). Each has an agent, the mover with its patrol
// areas, hit points on a bar and a "Charactor" slap receiver.
#include <vector>

#include "Scripts/Enemy/ProcessBotPolice/S_DataBotPolice.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Engine;
class Image;
class NavMeshAgent;
class Object;
class Renderer;
class Transform;
}  // namespace engine
class BeSlaped;
class S_EventNPC;
class S_FieldOfView;
class S_Movement;
class S_ProcessPolice;
class S_SpoonAttack;

enum class PoliceKind { Officer, ArenaBot, BackgroundNpc };

struct PoliceTuning {
    static constexpr float bodyHeight = 3.0f;
    static constexpr float bodyRadius = 0.5f;
    static constexpr float stoppingDistance = 1.5f;
    static constexpr float acceleration = 20.0f;
    static constexpr float angularSpeed = 720.0f;
    static constexpr engine::Vector3 hand{0.0f, 1.5f, 0.8f};
    static constexpr float handRadius = 0.6f;
    static constexpr float slapPower = 100.0f;
    static constexpr engine::Vector3 barAt{0.0f, 3.5f, 0.0f};
};

struct PoliceOptions {
    PoliceKind kind = PoliceKind::Officer;
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{};
    std::vector<engine::Renderer*> patrolAreas;
    // The kind's shared data; null takes the kind's defaults.
    const S_DataBotPolice* data = nullptr;
    // Layers the officer's sight looks for and the ones that block it.
    std::uint32_t targetMask = 0;
    std::uint32_t obstructionMask = 0;
};

struct PoliceParts {
    engine::Object* root = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    S_Movement* movement = nullptr;
    S_ProcessPolice* police = nullptr;
    S_FieldOfView* sight = nullptr;
    engine::Animator* animator = nullptr;
    engine::CapsuleCollider* body = nullptr;
    engine::Image* healthBar = nullptr;
    engine::Object* key = nullptr;
    BeSlaped* receiver = nullptr;
    S_SpoonAttack* hand = nullptr;
    S_EventNPC* events = nullptr;
};

class PolicePrefab {
public:
    // The data each kind ships with.
    static const S_DataBotPolice& OfficerData();
    static const S_DataBotPolice& ArenaBotData();
    static PoliceParts Build(engine::Engine& e, const PoliceOptions& options, engine::Transform* parent = nullptr);
};
