/*
 * Flies a pooled rocket: SetDataFire aims and activates it, each physics step looks for hits
 * around the nose before moving, and a hit or the end of its time switches it off. The timed end
 * is one named call, rescheduled at launch and cancelled on explosion.
 */
#include "Scripts/Gameplay/Items/S_RocketFly.h"

#include <algorithm>

#include "Scripts/Enemy/ProcessBotPolice/S_IGetDmg.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {
constexpr const char* kEndCall = "EndRocket";
}

void S_RocketFly::OnEnable() { ScheduleEnd(); }

void S_RocketFly::ScheduleEnd() {
    // A pooled rocket launched again lives its whole time: the last flight's end is dropped.
    CancelInvoke(kEndCall);
    Invoke(kEndCall, kLifeSeconds, [this] { gameObject().SetActive(false); });
}

void S_RocketFly::SetDataFire(std::span<const engine::Vector3> positions) {
    listPostMove.assign(positions.begin(), positions.end());
    // Entry 1 is the target. With fewer than two points the rocket targets its own position, the
    // distance is 0 and dir2 keeps its earlier value.
    const engine::Vector3 target = listPostMove.size() > 1 ? listPostMove[1] : transform().position();
    const engine::Vector3 d = target - transform().position();
    if (glm::length(d) > 1e-5f) dir2 = engine::Normalized(d);
    transform().SetForward(dir2);
    gameObject().SetActive(true);
    // Replaces the end that OnEnable may just have scheduled; ScheduleEnd cancels first, so the
    // two do not add up.
    ScheduleEnd();
}

void S_RocketFly::FixedUpdate() {
    if (CheckHits()) return;
    transform().SetPosition(transform().position() + dir2 * speed);
}

bool S_RocketFly::CheckHits() {
    const engine::Vector3 nose = posStartFire ? posStartFire->position() : transform().position();
    const int count = engine::Physics::OverlapSphere(nose, kHitRadius, hits_, layerTarget);
    if (count <= 0) return false;
    // Every target once, however many of its colliders are in range, and one explosion.
    std::array<S_IGetDmg*, kMaxHits> damaged{};
    int damagedCount = 0;
    for (int i = 0; i < count; ++i) {
        S_IGetDmg* target = hits_[i] ? hits_[i]->gameObject().GetComponent<S_IGetDmg>() : nullptr;
        if (!target) continue;
        const auto end = damaged.begin() + damagedCount;
        // For colliders of targets A, A and B, damagedCount goes 1, 1, 2 and each target is
        // damaged once.
        if (std::find(damaged.begin(), end, target) != end) continue;
        damaged[damagedCount++] = target;
        target->GetDmg(dmg);
    }
    // Reached for any overlap on the target layers, even when no S_IGetDmg was found.
    Explode();
    return true;
}

void S_RocketFly::Explode() {
    if (S_PoolManager* pool = S_PoolManager::Instance()) pool->SetEffectExpRocket(transform().position());
    CancelInvoke(kEndCall);
    gameObject().SetActive(false);
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Ins) audio->PlayOneShotInDictionary("explo_rocket");
}
