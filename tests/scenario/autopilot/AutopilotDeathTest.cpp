// After a death the autopilot waits for the respawn and takes the route again from the
// checkpoint the body came back at; dying again and again on one leg is stuck.
#include <gtest/gtest.h>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/autopilot/AutopilotTuning.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "support/GameFixture.h"

using engine::Vector3;

TEST(AutopilotDeath, RestartsTheLegOfTheRespawnCheckpointAndGivesUpAfterRepeatedDeaths) {
    game::GameFixture f;
    RouteStep toFirst;
    toFirst.to = Vector3(0.0f, 0.0f, game::GameFixture::kCheckPointGap + 1.0f);
    // Off the side of the ground, into the dead zone below.
    RouteStep offTheEdge;
    offTheEdge.to = Vector3(game::GameFixture::kGroundWidth * 1.5f, 0.0f, 30.0f);
    Autopilot pilot(f.engine, AutopilotRig::FromPlayer(f.player, f.hub), {{toFirst}, {offTheEdge}});
    pilot.Begin(0);

    ASSERT_TRUE(f.Until([&] { return pilot.deaths() == 1; }, 60 * 20));
    ASSERT_EQ(S_SavePref::GetIdOrder(), 1) << "the first leg reached checkpoint 1";
    ASSERT_TRUE(f.Until([&] { return !f.player.processing->isDie && pilot.leg() == 1 && pilot.step() == 0; }, 60 * 10));
    EXPECT_LT(glm::length(f.Feet() - f.RespawnPoint(0, 1)), 1.5f) << "back at checkpoint 1";

    ASSERT_TRUE(f.Until([&] { return pilot.status() != Autopilot::Status::Driving; }, 60 * 120));
    EXPECT_EQ(pilot.status(), Autopilot::Status::Stuck);
    EXPECT_EQ(pilot.deaths(), AutopilotTuning::deathsPerLeg);
}
