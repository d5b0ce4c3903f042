#pragma once
// The gameplay pool for the effects and projectiles that come and go during a run:
// item and rocket explosions, rolling balls, fired rockets, and a fixed ring of slap
// effects. An object is free when it is switched off.
#include <span>
#include <vector>

#include "Scripts/Pattern/S_SingletonBaby.h"
#include "engine/core/Engine.h"

class S_RocketFly;

class S_PoolManager : public S_SingletonBaby<S_PoolManager> {
public:
    // Templates (scene content).
    engine::Prefab effectExpTemplate;
    engine::Prefab effectExpRocketTemplate;
    engine::Prefab trapBall;
    engine::Prefab rocket;  // its object carries an S_RocketFly

    // Pools, grown on demand; nothing in them is ever destroyed.
    std::vector<engine::Ref<engine::Object>> listEffectExps;
    std::vector<engine::Ref<engine::Object>> listEffectRocketExps;
    std::vector<engine::Ref<engine::Object>> listTrapBalls;
    std::vector<engine::Ref<S_RocketFly>> listrockets;

    // The slap ring: scene objects, never grown.
    std::vector<engine::Object*> ListEffectSlap;
    int indexSlap = 0;

    void SetEffectExp(const engine::Vector3& position);
    void SetEffectExpRocket(const engine::Vector3& position);
    void SetSpamBall(const engine::Vector3& position);
    // Places a free rocket at positions[0] and hands it the whole path.
    void SetSpamRocket(std::span<const engine::Vector3> positions);
    // Shows a slap hit with the next ring entry, or nothing when that one is still playing.
    void SpawnEffSlap(const engine::Vector3& position);

private:
    engine::Object* GetFromList(std::vector<engine::Ref<engine::Object>>& list,
                                const engine::Prefab& prefab);
    S_RocketFly* GetRocket();
    void Show(std::vector<engine::Ref<engine::Object>>& list, const engine::Prefab& prefab,
              const engine::Vector3& position);
};
