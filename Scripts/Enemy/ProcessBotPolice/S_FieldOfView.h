#pragma once
// A police officer's sight: every 0.2 s it looks for the player within a radius and a
// cone, from an eye raised above its feet, and sends its mover after what it sees.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Layers.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class S_Movement;

class S_FieldOfView : public engine::Component {
public:
    float radius = 5.0f;
    // Full opening of the cone, degrees.
    float angle = 30.0f;
    engine::LayerMask targetMask = engine::kAllLayers;
    engine::LayerMask obstructionMask = 0;
    bool canSeePlayer = false;
    engine::Transform* target = nullptr;
    bool isDie = false;
    bool isNPC = true;
    S_Movement* movement = nullptr;
    engine::Transform* objectCheck = nullptr;
    engine::Collider* colMain = nullptr;

    static constexpr float kLookSeconds = 0.2f;
    static constexpr float kEyeHeight = 1.0f;
    static constexpr float kMarkerScale = 0.65f;
    static constexpr float kMarkerThickness = 0.01f;
    static constexpr int kMaxCandidates = 16;

    void SetDataView(float radius, float angle, bool isNPC);
    void SetDie() { isDie = true; }
    void SetSeePlayer(bool status) { canSeePlayer = status; }
    // One look, as the routine takes it.
    void FieldOfViewCheck();
    bool looking() const;

protected:
    void OnEnable() override;

private:
    engine::Routine Ie_FOVRoutine();
    void StartLooking();
    engine::Collider* FirstCandidate(int found) const;

    std::array<engine::Collider*, kMaxCandidates> candidates_{};
    engine::RoutineHandle lookRoutine_;
};
