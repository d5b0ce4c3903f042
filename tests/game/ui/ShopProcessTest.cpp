/*
 * Checks the skin shop: which skins are owned, worn, offered as a reward and listed in the grid.
 * The Shop fixture stores an ownership string, fills a small catalogue, supplies a button factory
 * and then has the component read the saved data. The tests unlock or tap skins and look at both
 * the component and the saved preferences. The last test loads the shipped catalogue in place of
 * the made-up one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_DataShop.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/testing/TestWorld.h"

namespace {

// The older skins take the ids 0 to 17 and the newer ones 18 to 26, so a newer skin's own index is
// its id minus 18.
constexpr int kOld = 18;
constexpr int kNew = 9;

struct Shop {
    engine::testing::TestWorld world;
    S_ShopProcess* shop = nullptr;

    explicit Shop(const std::string& saved) {
        // Has to come before GetDataSkin at the end of the constructor, which reads the string
        // back.
        S_SavePref::SetDataSkin(saved);
        auto& e = world.engine();
        e.BeginBatch();
        engine::Object& o = world.Create("Shop");
        shop = o.AddComponent<S_ShopProcess>();
        shop->countSkinOld = kOld;
        // Both lists are indexed by skin id and need one entry for each skin, older and newer.
        for (int id = 0; id < kOld + kNew; ++id) {
            shop->avatarSkins.push_back("avatar" + std::to_string(id));
            shop->listText.push_back("body" + std::to_string(id));
        }
        shop->centerUi = &o.transform();
        shop->buttonTemplate = [&e](engine::Transform* parent) {
            engine::Object& b = e.CreateObject("SkinButton", parent);
            auto* data = b.AddComponent<S_DataShop>();
            data->lockSkinUi = &e.CreateObject("Lock", &b.transform());
            data->Selected = &e.CreateObject("Selected", &b.transform());
            return data;
        };
        e.EndBatch();
        shop->GetDataSkin();
    }
};

}  // namespace

TEST(Shop, AFreshPlayerOwnsTheFirstTwoWearsSkinZeroAndTheGridListsNewerSkinsAfterThem) {
    Shop s("1|1");
    EXPECT_TRUE(s.shop->IsOwned(0));
    EXPECT_TRUE(s.shop->IsOwned(1));
    EXPECT_FALSE(s.shop->IsOwned(2));
    EXPECT_EQ(s.shop->idSkinCur, 0);
    ASSERT_EQ(s.shop->gridOrder.size(), static_cast<std::size_t>(kOld + kNew));
    EXPECT_EQ(s.shop->gridOrder[0], 0);
    EXPECT_EQ(s.shop->gridOrder[1], 1);
    // The grid runs 0, 1, then 18 to 26, then 2 onwards, so skin 2 stands at place 2 + 9 = 11.
    EXPECT_EQ(s.shop->gridOrder[2], kOld) << "the newer skins follow the first two";
    EXPECT_EQ(s.shop->gridOrder[2 + kNew], 2);
    // The buttons are indexed by skin id and not by grid place: index 2 is skin 2, and index 18 is
    // the first newer skin.
    EXPECT_TRUE(s.shop->listButtonsSelectskin[2]->IsLocked());
    EXPECT_FALSE(s.shop->listButtonsSelectskin[1]->IsLocked());
    EXPECT_FALSE(s.shop->listButtonsSelectskin[kOld]->gameObject().activeSelf()) << "hidden until owned";
}

TEST(Shop, OwnershipStringsMarkWonNewerSkinsAndSaveBack) {
    std::string saved;
    // Builds 21 flags joined by bars, with a 1 for ids 0, 1 and 20 and a 0 for the rest.
    for (int id = 0; id <= 20; ++id) saved += (id ? "|" : "") + std::string(id < 2 || id == 20 ? "1" : "0");
    Shop s(saved);
    // Id 20 gives index 20 - 18 = 2. An owned newer skin is marked -1, while the unowned id 19
    // keeps 1.
    EXPECT_EQ(s.shop->listDataNewSkin[2], -1) << "id 20 is newer skin 2";
    EXPECT_EQ(s.shop->listDataNewSkin[1], 1);

    Shop bad("1|x|1");  // a damaged entry counts as not owned
    EXPECT_FALSE(bad.shop->IsOwned(1));
    EXPECT_TRUE(bad.shop->IsOwned(2));
    bad.shop->UnlockSkinSelect(3);
    // The damaged entry is written back as 0 and skin 3 is added as 1. Only the first four flags
    // are compared.
    EXPECT_EQ(S_SavePref::GetDataSkin().substr(0, 7), "1|0|1|1");
    // Unlocking a skin also puts it on.
    EXPECT_EQ(S_SavePref::GetIdSkin(), 3);
}

TEST(Shop, UnlockingPastTheListPadsWithUnownedEntriesAndARewardPicksAnUnownedSkin) {
    Shop s("1|1");
    // Cut to two entries so that skin 5 lies past the end. Ids 2 to 4 must then be filled in as
    // unowned, giving six entries.
    s.shop->listData.resize(2);
    s.shop->UnlockSkinSelect(5);
    ASSERT_EQ(s.shop->listData.size(), 6u);
    EXPECT_EQ(s.shop->listData, (std::vector<int>{1, 1, 0, 0, 0, 1}));
    s.shop->GetUiSkin();
    EXPECT_FALSE(s.shop->IsOwned(s.shop->idSkinReward));
    // Owns every older skin. The newer ones are still unowned but are not drawn as rewards, so the
    // choice falls back to 0.
    for (int id = 0; id < kOld; ++id) s.shop->UnlockSkinSelect(id);
    s.shop->GetUiSkin();
    EXPECT_EQ(s.shop->idSkinReward, 0) << "nothing left below the hidden skins";
}

TEST(Shop, AWornSkinOutsideTheCatalogueFallsBackToSkinZero) {
    // Stored before the shop is built, and far beyond the 27 skins of its catalogue.
    S_SavePref::SetIdSkin(400);
    Shop s("1|1");
    EXPECT_EQ(s.shop->idSkinCur, 0);
    // The fallback is saved as well, so the bad id does not come back on the next start.
    EXPECT_EQ(S_SavePref::GetIdSkin(), 0);
}

TEST(Shop, WithAdvertisementsOffATapWearsAnySkin) {
    Shop s("1|1");
    s.shop->isOffAds = true;
    // Skin 7 is not owned, yet it is worn at once, and the selection mark moves over from skin 0.
    s.shop->OnClickSkin(7);
    EXPECT_EQ(s.shop->idSkinCur, 7);
    EXPECT_TRUE(s.shop->listButtonsSelectskin[7]->Selected->activeSelf());
    EXPECT_FALSE(s.shop->listButtonsSelectskin[0]->Selected->activeSelf());
    s.shop->isOffAds = false;
    s.shop->OnClickSkin(8);
    EXPECT_EQ(s.shop->idSkinCur, 7) << "with advertisements on an unowned skin is offered, not worn";
}

TEST(Shop, TheShippedCatalogueHasEighteenOlderSkinsAndNineNamedNewerOnes) {
    engine::testing::TestWorld world;
    world.engine().BeginBatch();
    auto* shop = world.Create("Shop").AddComponent<S_ShopProcess>();
    world.engine().EndBatch();
    // A fatal check, because the loop over the pictures below would pass on an empty list.
    ASSERT_TRUE(shop->LoadShippedCatalogue());
    EXPECT_EQ(shop->CountSkinOld(), 18);
    EXPECT_EQ(shop->CatalogueSize(), 18 + S_ShopProcess::kNewSkinSlots);
    EXPECT_EQ(shop->skinBase, 18);
    EXPECT_FALSE(shop->listDataSkinGirl.empty());
    for (const std::string& picture : shop->avatarSkins) EXPECT_FALSE(picture.empty());
    // A file that is not there is reported by the return value.
    EXPECT_FALSE(shop->LoadCatalogue("/nonexistent/skins.json"));
}
