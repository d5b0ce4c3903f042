// The soak's pool watch: a warm game is well inside every bound, and a pool that keeps
// growing is named with its size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scenes/soak/SoakPoolWatch.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenService.h"

TEST(SoakPoolWatch, APoolGrownPastItsBoundIsNamedAndItsPeakKept) {
    engine::testing::TestWorld world;
    SoakPoolWatch watch;
    EXPECT_EQ(watch.Sample(world.engine()), "");

    // Tweens that are never let go: one page more than the bound allows.
    auto& tweens = world.engine().GetSubsystem<engine::TweenService>();
    std::vector<float> values((SoakPoolWatch::kTweenPages + 1) * 128, 0.0f);
    for (float& v : values) tweens.FloatTo(nullptr, &v, 1.0f, 60.0f);
    const std::string problem = watch.Sample(world.engine());
    const std::string expected = "tween pages grew to " + std::to_string(SoakPoolWatch::kTweenPages + 1) +
                                 ", past its bound of " + std::to_string(SoakPoolWatch::kTweenPages);
    EXPECT_NE(problem.find(expected), std::string::npos) << problem;
    EXPECT_EQ(watch.pools()[1].name, "tween pages");
    EXPECT_EQ(watch.pools()[1].peak, SoakPoolWatch::kTweenPages + 1);
}
