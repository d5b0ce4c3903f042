/*
 * Shows the panel of a won mini game, offers a skin when the shop has one to give, and hands
 * control back to the player. OnEnable picks the picture and which of the two buttons is shown.
 * Claim asks for an advertisement, unlocks the skin in the callback and goes on to Continue, which
 * closes the panel. The two flags make repeated calls do nothing until the next enabling.
 */
#include "Scripts/UI/MiniGameWinUi.h"

#include "API/Ads/Scripts/AdManager.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace {
S_ShopProcess* Shop() { return S_GameManager::Instance()->ShopProcess; }
}  // namespace

void MiniGameWinUi::OnEnable() {
    isClaiming_ = false;
    isContinued_ = false;
    // The shop answers the picture of the next skin to win, or nothing when all are owned.
    S_ShopProcess* shop = Shop();
    uiSkin = shop ? shop->GetSkinVip() : std::string();
    if (avatarWin) avatarWin->sprite = uiSkin.empty() ? uiWin : uiSkin;
    ShowButtons(!uiSkin.empty());
}

void MiniGameWinUi::ShowButtons(bool claim) {
    if (actionButton[0]) actionButton[0]->gameObject().SetActive(claim);
    if (actionButton[1]) actionButton[1]->gameObject().SetActive(!claim);
}

void MiniGameWinUi::Claim() {
    if (isClaiming_) return;
    isClaiming_ = true;
    S_ShopProcess* shop = Shop();
    // The callback may come after the panel is gone, so it holds a reference and stops when that
    // is empty.
    const engine::Ref<MiniGameWinUi> self(this);
    auto after = [self](bool shown) {
        MiniGameWinUi* panel = self.get();
        if (!panel) return;
        if (shown && S_AudioManagerGame::Ins) S_AudioManagerGame::Ins->ResetAllAudio();
        // Unlocked whether or not the advertisement was shown.
        if (S_ShopProcess* s = Shop()) s->UnlockSkinPopup();
        panel->Continue();
    };
    // With no advertisement manager the claim completes at once; passing false skips the audio
    // restore.
    if (!AdManager::Ins) {
        after(false);
        return;
    }
    // Without a shop the placement text ends in -1.
    const int id = shop ? shop->idSkinReward : -1;
    AdManager::Ins->ShowFull("showfull_minigame_victory_idskin_" + std::to_string(id), after);
}

void MiniGameWinUi::Continue() {
    // Claim's callback and a direct call can both arrive here; only the first takes the player out
    // of the mini game.
    if (isContinued_) return;
    isContinued_ = true;
    if (S_MapController::Ins) S_MapController::Ins->RemovePlayerInMiniGame();
    S_GameManager* hub = S_GameManager::Instance();
    hub->SetPlayerAbleToMove(true);
    if (S_PlayerProcessing* player = hub->playerBehaviour; player && player->_playerAnims) {
        player->_playerAnims->UnTrigger("Win");
        player->_playerAnims->SetTrigger("idle");
    }
    gameObject().SetActive(false);
}
