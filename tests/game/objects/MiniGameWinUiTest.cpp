// The arena's win panel against the advertisement stand-in: a double tap on the claim
// asks for one interstitial and unlocks once, after the advertisement closed.
#include <gtest/gtest.h>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/UI/MiniGameWinUi.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "tests/game/ads/AdsTestWorld.h"

using platform::AdFormat;

TEST_F(AdsTestWorld, AWinPanelClaimTappedTwiceShowsOneInterstitialAndUnlocksOnce) {
    Started();
    auto* shop = world.Create("Shop").AddComponent<S_ShopProcess>();
    shop->idSkinReward = 7;
    shop->skinVipSprite = "skin_7";
    S_GameManager::Instance()->ShopProcess = shop;
    engine::Object& o = world.Create("MiniGameWin");
    o.SetActive(false);
    auto* panel = o.AddComponent<MiniGameWinUi>();
    for (int i = 0; i < 2; ++i) panel->actionButton[i] = world.Create("Button", &o.transform()).AddComponent<engine::Button>();
    o.SetActive(true);

    panel->actionButton[0]->AddListener([panel] { panel->Claim(); });
    panel->actionButton[0]->Click();
    panel->actionButton[0]->Click();
    EXPECT_EQ(sdk().ShowRequests(AdFormat::Interstitial), 1);
    EXPECT_TRUE(log.Has("show_interstitial_ads showfull_minigame_victory_idskin_7"));
    EXPECT_TRUE(shop->unlockedSkins.empty()) << "not before the advertisement closed";
    RealSeconds(6.0f);
    EXPECT_EQ(shop->unlockedSkins, std::vector<int>{7});
    EXPECT_FALSE(o.activeSelf());
}
