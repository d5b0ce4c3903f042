// Rockets and the slap on the real player: rockets fire by themselves at a damageable
// target in the aiming line, one after another, never while jumping; the slap has its
// cool-down.
#include <gtest/gtest.h>

#include <vector>

#include "Scenes/GameLayers.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Enemy/ProcessBotPolice/S_IGetDmg.h"
#include "Scripts/Gameplay/Items/S_RocketFly.h"
#include "Scripts/Manager/S_PoolManager.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PlayerFire.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Graphic.h"
#include "scenario/player/RunProcessingSupport.h"
#include "support/GameFixture.h"

using engine::Vector3;
using game::GameFixture;
using namespace runsupport;

namespace {

// hits adds up the damage handed in, not the number of calls, so the closing expectation of 3
// stands for three rockets of one damage each.
struct Dummy : engine::Component, S_IGetDmg {
    int hits = 0;
    void GetDmg(int dmg) override { hits += dmg; }
};

// Replaces the pool's rocket recipe with a bare object carrying just S_RocketFly. It has to run
// before the first shot, because the pool builds its rockets from this recipe.
void GiveRockets(GameFixture& f) {
    S_PoolManager* pool = S_PoolManager::Instance();
    pool->rocket = {"Rocket", [](engine::Engine& e, engine::Transform* parent) -> engine::Object& {
                        engine::Object& o = e.CreateObject("Rocket", parent);
                        auto* fly = o.AddComponent<S_RocketFly>();
                        fly->speed = 1.0f;
                        fly->layerTarget = engine::Layers::Bit(GameLayers::Enemy);
                        return o;
                    }};
}

}  // namespace

TEST(PlayerFire, RocketsFireOneAfterAnotherEachAfterThePreviousTurnAndNoneWhileJumping) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    GiveRockets(f);
    Freeze(f);
    engine::Object& target = f.engine.CreateObject("Dummy");
    target.SetLayer(GameLayers::Enemy);
    // Measured from the feet, the box reaches 20 to each side, from 12 below to 18 above, and
    // stands about 29 ahead, so a small aiming error still hits it.
    target.transform().SetPosition(f.Feet() + Vector3(0, 3, 30));
    target.AddComponent<engine::BoxCollider>()->SetSize({40, 30, 2});
    auto* dummy = target.AddComponent<Dummy>();
    S_PlayReferences* refs = f.player.references;
    refs->CountFood = 3;
    refs->SetUseRocket(true);
    EXPECT_TRUE(f.player.fire->IsFire());

    // The flag is set by hand, with rockets and a target already in place, so an unchanged count
    // points to the jump alone.
    f.player.playerMove->isJumping = true;
    f.world.Seconds(0.5f);
    EXPECT_EQ(refs->CountFood, 3) << "no rocket while jumping";
    f.player.playerMove->isJumping = false;

    std::vector<float> launches;
    int left = refs->CountFood;
    // A launch is noticed as a change of CountFood between frames. Two rockets in one frame would
    // be noted once, and the size check below would then fail.
    for (int i = 0; i < 60 * 3; ++i) {
        f.world.Frames(1);
        if (refs->CountFood != left) {
            left = refs->CountFood;
            launches.push_back(engine::Time::time());
        }
    }
    ASSERT_EQ(launches.size(), 3u);
    // Launch times are read once a frame, so a gap can look shorter than it was by about one
    // frame; the 0.02 s allows for that.
    for (std::size_t i = 1; i < launches.size(); ++i)
        EXPECT_GE(launches[i] - launches[i - 1], S_PlayReferences::kLockTurnSeconds - 0.02f);
    EXPECT_EQ(dummy->hits, 3);
    EXPECT_EQ(refs->CountFood, 0);
}

TEST(PlayerFire, ASlapDuringItsCoolDownIsIgnored) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerFire* fire = f.player.fire;
    f.Tap(f.player.slapButton);
    f.world.Frames(2);
    EXPECT_FALSE(fire->canSlap);
    f.world.Seconds(1.0f);
    const float gauge = fire->slapUi->fillAmount;
    f.Tap(f.player.slapButton);
    f.world.Frames(2);
    // The gauge drains as the cool-down runs, so a restart would show as a fuller one. The final
    // check comes a little over 2.1 s after the first tap, but just over 1.1 s after the second.
    EXPECT_LT(fire->slapUi->fillAmount, gauge) << "the cool-down was not restarted";
    f.world.Seconds(1.1f);
    EXPECT_TRUE(fire->canSlap);
}
