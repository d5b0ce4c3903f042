// Marble Tower's smooth slopes are solid ground a body stands on and walks up, though no
// route goes over them.
#include <gtest/gtest.h>

#include "Scenes/towers/TowerFile.h"
#include "engine/core/ContentPath.h"
#include "scenario/towers/TowerWorld.h"

using engine::Vector3;

namespace {

// The middle of a slope's top face, in the tower's frame: the top four corners' mean.
Vector3 MiddleOfTop(const TowerPiece& p) {
    Vector3 sum(0.0f);
    for (std::size_t i = 4; i < 8; ++i) sum += p.vertices[i];
    return p.box.center + sum * 0.25f;
}

}  // namespace

TEST(Slope, ABodyStandsHalfwayUpEachOfMarbleTowersSlopes) {
    TowerIssues issues;
    const auto t = TowerFile::LoadTower(engine::ContentPath("towers/tower2.json"), issues);
    ASSERT_TRUE(t);
    TowerWorld w(*t);
    int slopes = 0;
    for (const TowerPiece& p : t->pieces) {
        if (!p.IsMesh()) continue;
        ASSERT_EQ(p.vertices.size(), 8u) << p.id;
        ++slopes;
        const Vector3 at = t->WorldPoint(MiddleOfTop(p));
        SCOPED_TRACE(p.id);
        w.player.body->transform().SetPosition(at + Vector3(0.0f, 0.2f, 0.0f));
        w.world.Seconds(0.5f);
        // Held on the slope, not through it nor sliding down it.
        EXPECT_NEAR(w.Feet().y, at.y, 0.25f);
        EXPECT_TRUE(w.player.characterController->isGrounded());
    }
    EXPECT_GE(slopes, 20);
}
