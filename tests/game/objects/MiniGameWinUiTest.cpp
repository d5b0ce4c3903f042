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

// The claim is a two-step path: the tap asks for an interstitial, and the unlock waits until that
// has closed. The second tap falls between the two steps and must start neither again.
TEST_F(AdsTestWorld, AWinPanelClaimTappedTwiceShowsOneInterstitialAndUnlocksOnce) {
    Started();
    auto* shop = world.Create("Shop").AddComponent<S_ShopProcess>();
    ASSERT_TRUE(shop->LoadShippedCatalogue());
    shop->GetDataSkin();
    // The panel is not handed a shop of its own, so the game manager has to know it before the
    // panel is switched on.
    S_GameManager::Instance()->ShopProcess = shop;
    engine::Object& o = world.Create("MiniGameWin");
    // Kept off until both buttons are assigned, so the panel does not start without them.
    o.SetActive(false);
    auto* panel = o.AddComponent<MiniGameWinUi>();
    for (int i = 0; i < 2; ++i) panel->actionButton[i] = world.Create("Button", &o.transform()).AddComponent<engine::Button>();
    o.SetActive(true);
    // Read once and kept, so the checks after the claim ask about the same skin whatever the shop
    // offers next.
    const int reward = shop->IdSkinReward();
    ASSERT_FALSE(shop->IsOwned(reward)) << "the panel offers a skin not owned yet";

    panel->actionButton[0]->AddListener([panel] { panel->Claim(); });
    panel->actionButton[0]->Click();
    panel->actionButton[0]->Click();
    EXPECT_EQ(sdk().ShowRequests(AdFormat::Interstitial), 1);
    EXPECT_TRUE(log.Has("show_interstitial_ads showfull_minigame_victory_idskin_" + std::to_string(reward)));
    EXPECT_FALSE(shop->IsOwned(reward)) << "not before the advertisement closed";
    RealSeconds(6.0f);
    EXPECT_TRUE(shop->IsOwned(reward));
    EXPECT_FALSE(o.activeSelf());
}
