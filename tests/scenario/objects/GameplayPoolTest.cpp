// The game scene's own pool: a rocket fired from it at an officer of Gust tower hurts the
// officer and bursts, the item explosion and the slap hits show, and every burst frees
// itself for the pool once it has played.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/game/GameScenes.h"
#include "Scenes/prefabs/PolicePrefab.h"
#include "Scripts/Enemy/ProcessBotPolice/S_ProcessPolice.h"
#include "Scripts/Gameplay/Items/S_RocketFly.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "support/TempDirectory.h"

using engine::Vector3;

namespace {

constexpr double kHandOverLimit = 60.0;
constexpr float kBurstsOver = 2.0f;  // s: longer than any burst plays
// The rocket starts this far in front of the officer's chest and flies at it.
constexpr Vector3 kChest{0.0f, 1.0f, 0.0f};
constexpr Vector3 kLaunchFrom{0.0f, 1.0f, -12.0f};

struct GameRun {
    engine::MemoryPrefStore prefs;
    TempDirectory dir;
    std::unique_ptr<engine::Engine> engine;
    GameSceneRefs* refs = nullptr;

    GameRun() {
        engine::Prefs::SetStore(&prefs);
        engine = std::make_unique<engine::Engine>();
        engine->MakeCurrent();
        S_SavePref::SetTutorial(1);  // a returning player: no tutorial holds the game
        GameSceneOptions options;
        options.dataDirectory = dir.Path();
        RegisterGameScenes(*engine, options);
        engine->LoadScene(0);
        while (!(S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded) && engine->time().time < kHandOverLimit)
            engine->Tick();
        refs = engine->FindObjectOfType<GameSceneRefs>();
    }
    ~GameRun() {
        EndGameScenes();
        engine.reset();
        engine::Prefs::SetStore(nullptr);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) engine->Tick(1.0f / 60.0f);
    }
};

bool AnyActive(const std::vector<engine::Ref<engine::Object>>& list) {
    for (const auto& o : list)
        if (o && o->activeSelf()) return true;
    return false;
}

}  // namespace

TEST(GameplayPool, InTheGameARocketHurtsAnOfficerAndEveryBurstFreesItselfOnceItHasPlayed) {
    GameRun run;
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
