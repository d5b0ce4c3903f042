// The arena on the game fixture: which bot defeats count, the single win, and the win
// panel with and without a skin to offer.
#include <gtest/gtest.h>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scripts/UI/MiniGameWinUi.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "support/GameFixture.h"

using game::GameFixture;

namespace {

// Tests the arena by calling its entry trigger and the controller's SetDieBot directly, so no
// walking or fighting is needed. EnterArena must come first, because defeats only count while
// isInMiniGame is set. The win panel is built by hand in Panel and switched on afterwards, and
// either of its two ways out, Claim or Continue, has to leave the arena, free the player and hide
// the panel.
void EnterArena(GameFixture& f) {
    f.maps[0].miniGameEntry->OnTriggerEnter(*f.player.characterController);
    ASSERT_TRUE(f.mapController->isInMiniGame);
}

MiniGameWinUi* Panel(GameFixture& f) {
    engine::Object& o = f.engine.CreateObject("MiniGameWin");
    // Kept inactive while its fields are filled in, so the avatar, fallback sprite and both
    // buttons are in place when the test activates it.
    o.SetActive(false);
    auto* panel = o.AddComponent<MiniGameWinUi>();
    panel->avatarWin = f.engine.CreateObject("Avatar", &o.transform()).AddComponent<engine::Image>();
    panel->uiWin = "mini_game_win";
    for (int i = 0; i < 2; ++i)
        panel->actionButton[i] = f.engine.CreateObject("Button", &o.transform()).AddComponent<engine::Button>();
    return panel;
}

}  // namespace

TEST(Arena, OnlyBotsBeatenInsideTheArenaCountAndTheArenaIsWonOnce) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_MapController* mc = f.mapController;
    for (int i = 0; i < mc->countBot; ++i) mc->SetDieBot();
    EXPECT_EQ(mc->botDie, 0) << "outside the arena nothing counts";

    EnterArena(f);
    engine::Object* winPanel = f.hub->winMiniGameScreen;
    ASSERT_NE(winPanel, nullptr);
    // Three defeats more than needed: botDie has to stop at countBot and not run on to countBot +
    // 3.
    for (int i = 0; i < mc->countBot + 3; ++i) mc->SetDieBot();
    EXPECT_EQ(mc->botDie, mc->countBot);
    f.world.Seconds(3.0f);
    EXPECT_TRUE(winPanel->activeSelf()) << "the win panel";
    // Hidden by hand so that a second win would be visible as the panel coming back within the
    // next three seconds.
    winPanel->SetActive(false);
    mc->SetDieBot();
    f.world.Seconds(3.0f);
    EXPECT_FALSE(winPanel->activeSelf()) << "one win panel";
}

TEST(ArenaWinPanel, OffersTheClaimWithASkinAndOnlyTheContinueWithoutOne) {
    for (bool skin : {true, false}) {
        SCOPED_TRACE(skin);
        GameFixture f;
        ASSERT_TRUE(f.UntilHandOver());
        EnterArena(f);
        if (f.shop->CatalogueSize() == 0) {
            ASSERT_TRUE(f.shop->LoadShippedCatalogue());
            f.shop->GetDataSkin();
            f.world.Frames(2);
        }
        // Without a skin to offer: every skin of the catalogue is owned already.
        if (!skin)
            for (int id = 0; id < f.shop->CatalogueSize(); ++id) f.shop->UnlockSkinSelect(id);
        MiniGameWinUi* panel = Panel(f);
        panel->gameObject().SetActive(true);
        // Read before Claim, so the sprite and ownership checks below refer to the same skin that
        // was on offer.
        const int reward = f.shop->IdSkinReward();
        EXPECT_EQ(panel->actionButton[0]->gameObject().activeSelf(), skin);
        EXPECT_EQ(panel->actionButton[1]->gameObject().activeSelf(), !skin);
        EXPECT_EQ(panel->avatarWin->sprite, skin ? f.shop->GetUiSkin(reward) : "mini_game_win");

        if (skin) {
            ASSERT_FALSE(f.shop->IsOwned(reward));
            panel->Claim();
            // The second call has to be harmless although the first has already left the arena and
            // closed the panel.
            panel->Claim();  // a double tap
            EXPECT_TRUE(f.shop->IsOwned(reward)) << "unlocked";
        } else {
            panel->Continue();
        }
        EXPECT_FALSE(f.mapController->isInMiniGame) << "back out of the arena";
        EXPECT_TRUE(f.hub->playerAbleToMove());
        EXPECT_FALSE(panel->gameObject().activeSelf());
    }
}
