// The shop's preview character as built: the worn older skin's hair on its own base with
// its body texture, a newer skin's whole model with no base.
#include <gtest/gtest.h>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_DataShop.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "scenario/ui/BuiltScreens.h"

namespace {

// Shown in the preview: on, and on a shown base when it grows on one.
bool Shows(const engine::Object* o) {
    for (; o && o->name != "Preview"; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (!o->activeSelf()) return false;
    return o != nullptr;
}

}  // namespace

TEST(ShopPreview, TheWornSkinsHairShowsOnItsBaseAndANewerSkinShowsItsOwnModel) {
    BuiltScreens ui({.runToHandOver = false});
    ASSERT_TRUE(ui.f.UntilHandOver());
    S_ShopProcess& shop = *ui.f.shop;
    ASSERT_TRUE(shop.IsGetDataDone());
    const int n = shop.CountSkinOld();
    ASSERT_EQ(n, 18) << "one hair per older skin of the catalogue";
    ASSERT_EQ(shop.listNewSkins.size(), 9u);

    struct Case {
        int id;
        bool girl;
    };
    for (const Case c : {Case{2, true}, Case{4, false}, Case{n + 1, false}}) {
        SCOPED_TRACE(c.id);
        shop.UnlockSkinSelect(c.id);
        for (int h = 0; h < n; ++h)
            EXPECT_EQ(Shows(shop.listHairs[static_cast<std::size_t>(h)]), h == c.id) << "hair " << h;
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(Shows(shop.listNewSkins[static_cast<std::size_t>(k)]), k == c.id - n);
        const bool older = c.id < n;
        EXPECT_EQ(shop.listBase[0]->activeSelf(), older && !c.girl);
        EXPECT_EQ(shop.listBase[1]->activeSelf(), older && c.girl);
        if (older) {
            EXPECT_EQ(shop.matPlayer, shop.listText[static_cast<std::size_t>(c.id)]);
        }
    }

    // A tap on an owned skin's button in the open shop wears it.
    engine::Button* open = ui.B("home.shop");
    ui.f.hub->SetCameraPlayer(true);  // the menu state, where the shop button is
    ui.f.world.Frames(2);
    ui.f.Tap(open);
    ASSERT_NE(shop.listButtonsSelectskin[1], nullptr);
    ui.f.Tap(shop.listButtonsSelectskin[1]->button);
    EXPECT_EQ(S_SavePref::GetIdSkin(), 1);
    EXPECT_TRUE(Shows(shop.listHairs[1]));
    EXPECT_TRUE(shop.listBase[0]->activeSelf());
}
