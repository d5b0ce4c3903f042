// The game scene's own pool: a rocket fired from it at an officer of Gust tower hurts the
// officer and bursts, the item explosion and the slap hits show, and every burst frees
// itself for the pool once it has played.
#include <gtest/gtest.h>

#include <array>

#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/prefabs/PolicePrefab.h"
#include "Scripts/Enemy/ProcessBotPolice/S_ProcessPolice.h"
#include "Scripts/Gameplay/Items/S_RocketFly.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "engine/core/Object.h"
#include "support/GameSceneRun.h"

using engine::Vector3;

namespace {

constexpr float kBurstsOver = 2.0f;  // s: longer than any burst plays
// The rocket starts this far in front of the officer's chest and flies at it.
constexpr Vector3 kChest{0.0f, 1.0f, 0.0f};
constexpr Vector3 kLaunchFrom{0.0f, 1.0f, -12.0f};

bool AnyActive(const std::vector<engine::Ref<engine::Object>>& list) {
    for (const auto& o : list)
        if (o && o->activeSelf()) return true;
    return false;
}

}  // namespace

TEST(GameplayPool, InTheGameARocketHurtsAnOfficerAndEveryBurstFreesItselfOnceItHasPlayed) {
    game::GameSceneRun run;
    ASSERT_NE(run.refs, nullptr);
    S_PoolManager* pool = S_PoolManager::FindInstance();
    ASSERT_NE(pool, nullptr);
    const PoliceParts* officer = nullptr;
    for (const PoliceParts& p : run.refs->towers.front().police.parts)
        if (p.police && !p.police->isBotNPC && !officer) officer = &p;
    ASSERT_NE(officer, nullptr);
    const int hp = officer->police->HpCurrent;
    ASSERT_GT(hp, 0);

    const Vector3 at = officer->root->transform().position();
    const std::array<Vector3, 2> path{at + kLaunchFrom, at + kChest};
    pool->SetSpamRocket(path);
    ASSERT_EQ(pool->listrockets.size(), 1u);
    run.Seconds(0.5f);
    EXPECT_EQ(officer->police->HpCurrent, hp - 1);
    EXPECT_FALSE(pool->listrockets[0]->gameObject().activeSelf()) << "back in the pool after its hit";
    EXPECT_TRUE(AnyActive(pool->listEffectRocketExps)) << "the rocket bursts where it hit";

    pool->SetEffectExp(at);
    pool->SpawnEffSlap(at);
    ASSERT_EQ(pool->listEffectExps.size(), 1u);
    ASSERT_FALSE(pool->ListEffectSlap.empty());
    EXPECT_TRUE(pool->ListEffectSlap.front()->activeSelf());
    run.Seconds(kBurstsOver);
    EXPECT_FALSE(AnyActive(pool->listEffectRocketExps));
    EXPECT_FALSE(AnyActive(pool->listEffectExps));
    EXPECT_FALSE(pool->ListEffectSlap.front()->activeSelf());
}
