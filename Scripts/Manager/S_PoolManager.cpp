/*
 * Serves each request with a switched-off object from the matching list, or makes a new one from
 * the template under this object's transform and adds it to that list. Explosions and balls share
 * one path through Show, while rockets have a typed list because they also need their flight path.
 * Slap effects never grow: they take their turn in a ring.
 */
#include "Scripts/Manager/S_PoolManager.h"

#include "Scripts/Gameplay/Items/S_RocketFly.h"
#include "engine/core/Log.h"

using engine::Object;
using engine::Prefab;
using engine::Ref;
using engine::Vector3;

// Entries whose object is gone are skipped but stay listed. A reused object is returned still
// switched off, which is why Show turns it on.
Object* S_PoolManager::GetFromList(std::vector<Ref<Object>>& list, const Prefab& prefab) {
    for (const auto& entry : list)
        if (Object* o = entry.get(); o && !o->activeSelf()) return o;
    if (!prefab) {
        engine::LogWarning("S_PoolManager: no template for {}", prefab.name);
        return nullptr;
    }
    Object& made = prefab.Instantiate(&transform());
    list.emplace_back(&made);
    return &made;
}

S_RocketFly* S_PoolManager::GetRocket() {
    for (const auto& entry : listrockets)
        if (S_RocketFly* r = entry.get(); r && !r->gameObject().activeSelf()) return r;
    if (!rocket) {
        engine::LogWarning("S_PoolManager: no rocket template");
        return nullptr;
    }
    Object& made = rocket.Instantiate(&transform());
    auto* fly = made.GetComponent<S_RocketFly>();
    if (!fly) {
        // Still pooled as a plain object would be useless: park it switched off.
        engine::LogWarning("S_PoolManager: rocket template {} has no S_RocketFly", rocket.name);
        made.SetActive(false);
        return nullptr;
    }
    listrockets.emplace_back(fly);
    return fly;
}

void S_PoolManager::Show(std::vector<Ref<Object>>& list, const Prefab& prefab,
                         const Vector3& position) {
    Object* o = GetFromList(list, prefab);
    if (!o) return;
    o->SetActive(true);
    o->transform().SetPosition(position);
}

void S_PoolManager::SetEffectExp(const Vector3& position) {
    Show(listEffectExps, effectExpTemplate, position);
}

void S_PoolManager::SetEffectExpRocket(const Vector3& position) {
    Show(listEffectRocketExps, effectExpRocketTemplate, position);
}

void S_PoolManager::SetSpamBall(const Vector3& position) {
    Show(listTrapBalls, trapBall, position);
}

void S_PoolManager::SetSpamRocket(std::span<const Vector3> positions) {
    // The first point is read below, so an empty path has to stop here, before a rocket is taken
    // or made.
    if (positions.empty()) {
        engine::LogWarning("S_PoolManager: rocket fired without a path");
        return;
    }
    S_RocketFly* fly = GetRocket();
    if (!fly) return;
    fly->transform().SetPosition(positions[0]);
    // A reused rocket reaches this call still switched off; unlike Show, this method does not turn
    // it on.
    fly->SetDataFire(positions);
}

void S_PoolManager::SpawnEffSlap(const Vector3& position) {
    const int count = static_cast<int>(ListEffectSlap.size());
    if (count == 0) return;
    // The index is public and the list can change size, so a value out of range starts the ring
    // again at 0.
    if (indexSlap < 0 || indexSlap >= count) indexSlap = 0;
    // With three entries and the index at 2, entry 2 is tried and the index then wraps to 0.
    Object* entry = ListEffectSlap[indexSlap];
    const bool free = entry && !entry->activeSelf();
    // The ring moves on either way: a hit that finds its entry still playing shows nothing.
    indexSlap = (indexSlap + 1) % count;
    if (!free) return;
    // Placed before it is switched on, so it does not become active at its previous spot.
    entry->transform().SetPosition(position);
    entry->SetActive(true);
}
