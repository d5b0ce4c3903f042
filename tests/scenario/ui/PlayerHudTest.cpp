// The player's booster, item and health pieces on the built HUD: what the offers grant
// shows there, and the pieces go with the HUD when it hides.
#include <gtest/gtest.h>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/UserInput/S_TouchPad.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "scenario/ui/BuiltScreens.h"
#include "support/GameAdvertisements.h"

namespace {

// A piece counts as shown only if it exists and every parent above it is on. Null is therefore the
// same as hidden.
bool Shown(const engine::Object* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

// Grants every booster through the popup manager's own calls and looks for the result both in the
// player's state and on the HUD. At the end the whole HUD is hidden to see that the pieces really
// belong to it.
TEST(PlayerHud, TheOffersGrantsShowOnTheHudAndThePiecesHideWithIt) {
    BuiltScreens ui({.savedCheckPoint = 2}, {.playerHud = true});
    ASSERT_TRUE(ui.f.UntilHandOver());
    game::AddAdvertisements(ui.f, true);  // off: every offer grants at once
    S_BoosterPlayer& b = *ui.f.player.booster;
    S_PopupManager& popups = *ui.f.popups;

    popups.Rw_Shield(false);
    EXPECT_TRUE(b.isTurnShield);
    EXPECT_FALSE(Shown(b.shieldUi)) << "the offer makes way for the shield";
    EXPECT_TRUE(Shown(&b.shieldHpImg->gameObject())) << "its hit points show while it lasts";
    EXPECT_FLOAT_EQ(b.shieldHpImg->fillAmount, 1.0f);

    popups.Rw_Booster(false);
    EXPECT_TRUE(b.boosting);
    // The climb and descend buttons follow the booster's state a little later, so two frames pass
    // before they are checked.
    ui.f.world.Frames(2);
    EXPECT_TRUE(Shown(b.boosterUi)) << "the climb and descend buttons";
    for (const engine::Image* gauge : b.boosterImages) EXPECT_FLOAT_EQ(gauge->fillAmount, 1.0f);

    popups.Rw_LowGravity(false);
    popups.Rw_DoubleJump(false);
    ui.f.world.Frames(2);
    // Each grant is checked in two places, the booster's own flag and the move controller's, since
    // the controller is what changes how the player moves.
    EXPECT_TRUE(b.isTurnLowGravity);
    EXPECT_TRUE(ui.f.player.playerMove->isLowGravity);
    EXPECT_FALSE(Shown(b.BtnLowGravity));
    EXPECT_TRUE(b.isTurnX2Jump);
    EXPECT_TRUE(ui.f.player.playerMove->isDoubleJump);
    EXPECT_TRUE(Shown(b.uiFillX2JumpGroup));

    S_PlayReferences& carried = *ui.f.player.references;
    carried.ShowHp(true);
    carried.SetHp();
    EXPECT_TRUE(Shown(carried.hpPlayer));
    // One SetHp call has taken a tenth off the full bar.
    EXPECT_FLOAT_EQ(carried.hpFill->fillAmount, 0.9f);
    carried.SetItemUi(S_PlayReferences::kShovelIcon, true);
    EXPECT_TRUE(Shown(carried.listPlayerItems[S_PlayReferences::kShovelIcon]));

    // Only the HUD's root is switched off. The pieces below need no call of their own, because
    // hiding the root hides all its children.
    ui.f.hub->gameUI->SetActive(false);
    // Adds the touch pad and the move pad to the pieces shown above. The name in the failure
    // message is read only when a piece is still shown, and then the pointer is known not to be
    // null.
    for (const engine::Object* piece : {&b.shieldHpImg->gameObject(), b.uiFillX2JumpGroup, carried.hpPlayer,
                                        carried.listPlayerItems[S_PlayReferences::kShovelIcon], ui.f.player.touchPad,
                                        &ui.f.player.movePad->pad->gameObject()})
        EXPECT_FALSE(Shown(piece)) << piece->name;
}
