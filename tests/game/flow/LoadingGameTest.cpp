// The boot loader: the game scene loads behind the bar and is let in only after the
// remote configuration (or its bound) and the first app-open advertisement.
#include <gtest/gtest.h>

#include <optional>

#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/Gameplay/S_LoadingGame.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsTestWorld.h"
#include "platform/ads/AdMediationStandIn.h"

namespace {

constexpr const char* kGameSceneMarker = "GameSceneBuilt";

// Records the game time at which the game scene was activated.
struct Boot {
    engine::testing::TestWorld& world;
    // Gone with the boot scene once the game scene is in.
    S_LoadingGame* loader = nullptr;
    std::optional<double> activatedAt;

    explicit Boot(engine::testing::TestWorld& w, bool releaseRemote = true) : world(w) {
        engine::Engine& e = world.engine();
        e.RegisterScene(1, "MainScene", [this](engine::Engine& en) {
            en.CreateObject(kGameSceneMarker);
            activatedAt = en.time().time;
        });
        e.BeginBatch();
        loader = e.CreateObject("Loading").AddComponent<S_LoadingGame>();
        loader->isLoadComlete = releaseRemote;
        e.EndBatch();
    }
    bool Until(double seconds) {
        return world.FramesUntil([this] { return activatedAt.has_value(); },
                                 static_cast<int>(seconds * 60.0));
    }
};

float ShippedTimeLoad() {
    return std::stof(RemoteConfigManager::GetEntryData(0));
}

// The advertisement manager on the stand-in mediation service beside the loader.
class LoadingGameWithAds : public AdsTestWorld {};

}  // namespace

TEST_F(LoadingGameWithAds, BootWithAppOpenOffActivatesHalfASecondAfterTheFirstFill) {
    policy.IsUseAppOpenAd = false;
    AdManager& m = Make();
    m.OnRemoteSettingsReady();  // the fetch put the settings in force
    Boot boot(world);
    ASSERT_TRUE(boot.Until(10.0));
    EXPECT_TRUE(m.ShowedFirstOpen());
    // 1 s of first fill, the second ends at its first update, then 0.5 s.
    EXPECT_NEAR(*boot.activatedAt, S_LoadingGame::kFirstFillSeconds + S_LoadingGame::kBeforeActivationSeconds, 0.15);
    EXPECT_NE(world.engine().Find(kGameSceneMarker), nullptr);
}

TEST_F(LoadingGameWithAds, BootWaitsForTheAppOpenThatStartedDuringTheFill) {
    policy.IsUseAppOpenAd = true;
    AdManager& m = Make();
    Boot boot(world);
    ASSERT_TRUE(world.FramesUntil([&] { return m.ShowFirstOpen(); }, 60 * 3)) << "the advertisement started";
    ASSERT_TRUE(world.FramesUntil([&] { return m.ShowedFirstOpen(); }, 60 * 10));
    const double closedAt = world.engine().time().time;
    EXPECT_FALSE(boot.activatedAt) << "not before the advertisement closed";
    ASSERT_TRUE(boot.Until(3.0));
    EXPECT_NEAR(*boot.activatedAt - closedAt, S_LoadingGame::kBeforeActivationSeconds, 0.1);
    EXPECT_EQ(sdk().ShowRequests(platform::AdFormat::AppOpen), 1);
}

TEST_F(LoadingGameWithAds, BootWhoseFillEndsFirstBlocksTheLateAppOpen) {
    policy.IsUseAppOpenAd = true;
    standIn["appOpen"] = {{"loadLatency", 30}};
    AdManager& m = Make();
    Boot boot(world);
    ASSERT_TRUE(boot.Until(20.0));
    EXPECT_TRUE(m.ShowFirstOpen()) << "later app-open advertisements may no longer start";
    EXPECT_NEAR(*boot.activatedAt,
                S_LoadingGame::kFirstFillSeconds + ShippedTimeLoad() + S_LoadingGame::kBeforeActivationSeconds, 0.15);
    RealSeconds(35.0f);
    EXPECT_EQ(sdk().ShowRequests(platform::AdFormat::AppOpen), 0);
}

TEST(LoadingGame, ARemoteConfigurationThatNeverReportsHoldsTheBootOnlyForTheBound) {
    engine::testing::TestWorld world;
    world.engine().BeginBatch();
    // No service behind it: the fetch never completes.
    auto* remote = world.Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    remote->canInitServices = [] { return true; };
    world.engine().EndBatch();
    Boot boot(world, false);
    ASSERT_TRUE(boot.Until(30.0));
    EXPECT_TRUE(world.Logged("did not report within 10 s"));
    // Without an advertisement manager the fill runs its whole length.
    EXPECT_NEAR(*boot.activatedAt,
                S_LoadingGame::kFirstFillSeconds + S_LoadingGame::kRemoteWaitSeconds + ShippedTimeLoad() +
                    S_LoadingGame::kBeforeActivationSeconds,
                0.2);
}

TEST(LoadingGame, ALoadingTimeThatIsNotANumberFallsBackToThreeSeconds) {
    engine::testing::TestWorld world;
    world.engine().BeginBatch();
    auto* remote = world.Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    remote->canInitServices = [] { return false; };
    world.engine().EndBatch();
    // After the manager read its cache: a damaged entry as a fetch could leave it.
    remote->RemoteData[0].Data = "soon";
    Boot boot(world);
    ASSERT_TRUE(boot.Until(10.0));
    EXPECT_TRUE(world.Logged("is not a number of seconds"));
    EXPECT_NEAR(*boot.activatedAt,
                S_LoadingGame::kFirstFillSeconds + S_LoadingGame::kDefaultTimeLoad +
                    S_LoadingGame::kBeforeActivationSeconds,
                0.15);
}
