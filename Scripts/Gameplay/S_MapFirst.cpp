/*
 * Runs one map root: switching it on or off, scrolling its textures, teleporting the player and
 * stocking its skin stands. RunActionMap only remembers a marker, and Tele later uses that
 * marker's Data to pick the destination. InitMap reads whether new skins are allowed, which
 * InitSkin depends on, so it has to run first. Ordinary stands draw unowned old skins in rotation,
 * while special stands draw new skins through the slots in listSkinSpawn.
 */
#include "Scripts/Gameplay/S_MapFirst.h"


#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/Items/S_ItemBooster.h"
#include "Scripts/Gameplay/S_ActionGame.h"
#include "Scripts/Gameplay/S_MapData.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/UI/S_PlayerTeleUi.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"

void S_MapFirst::InitMap(bool status) {
    if (!status) {
        gameObject().SetActive(false);
        return;
    }
    // An entry that cannot be read as a boolean means no new skins.
    isUseNewSkin = engine::ReadBoolWord(RemoteConfigManager::GetEntryData(kUseNewSkinEntry)).value_or(false);
    S_MapData* data = GetComponent<S_MapData>();
    if (!data) engine::LogWarning("Map {} has no map data", gameObject().name);
    // Handed over before the map is switched on, so code woken by the activation finds this map's
    // data in the controller.
    if (S_MapController::Ins && data) S_MapController::Ins->RunStartMap(data);
    gameObject().SetActive(true);
}

void S_MapFirst::FixedUpdate() {
    if (listMatChangeOffset.empty()) return;
    offset += engine::Time::deltaTime() * speed;
    for (const auto& material : listMatChangeOffset)
        if (material) material->SetMainTextureOffset(engine::Vector2(0.0f, offset));
}

void S_MapFirst::RunActionMap(S_ActionGame* action) {
    if (action != idAction) idAction = action;
}

void S_MapFirst::Tele() {
    S_GameManager& hub = *S_GameManager::Instance();
    if (!idAction || idAction->Data < 0 || idAction->Data >= static_cast<int>(targetTeles.size()) ||
        !targetTeles[static_cast<std::size_t>(idAction->Data)]) {
        engine::LogWarning("Map {}: a teleport without a destination is ignored", gameObject().name);
        return;
    }
    // Checked before the UI is hidden and movement locked, because only the fade's second callback
    // undoes both.
    if (!hub.teleUi) {
        engine::LogWarning("Map {}: no teleport fade in the scene", gameObject().name);
        return;
    }
    // Resolved now, so a marker stored during the fade cannot change the destination.
    engine::Transform* target = targetTeles[static_cast<std::size_t>(idAction->Data)];
    if (hub.gameUI) hub.gameUI->SetActive(false);
    hub.SetPlayerAbleToMove(false);
    // The first callback moves and turns the player; the second gives back the UI and control.
    hub.teleUi->StartTele(
        [target] {
            S_GameManager& h = *S_GameManager::Instance();
            if (S_PlayerProcessing* player = h.playerBehaviour) {
                player->transform().SetPosition(target->position());
                player->RotationPlayer(*target);
            }
        },
        [] {
            S_GameManager& h = *S_GameManager::Instance();
            if (h.gameUI) h.gameUI->SetActive(true);
            h.SetPlayerAbleToMove(true);
        });
}

// --- skin stands ------------------------------------------------------------------------

int S_MapFirst::GetSkinBase() {
    // The search resumes after the last skin offered and makes at most one full round. With three
    // old skins, only skin 1 owned and indexSkin 0, successive calls give 2, 0, 2.
    for (int tries = 0; tries < countOldSkin; ++tries) {
        ++indexSkin;
        if (indexSkin >= countOldSkin) indexSkin = 0;
        // A skin the ownership list does not reach counts as owned: never offered.
        if (indexSkin >= 0 && indexSkin < static_cast<int>(dataSkin.size()) && dataSkin[indexSkin] == 0)
            return indexSkin;
    }
    // Nothing left to offer; resetting to -1 makes the next search begin at skin 0.
    indexSkin = -1;
    return -1;
}

// Goes through two lists: the slot gives a position in listSkinNew, which gives the skin. Either
// index out of range gives -1.
int S_MapFirst::NewSkinAt(int slot, const std::vector<int>& listSkinNew) const {
    if (slot < 0 || slot >= static_cast<int>(listSkinSpawn.size())) return -1;
    const int s = listSkinSpawn[slot];
    return s >= 0 && s < static_cast<int>(listSkinNew.size()) ? listSkinNew[s] : -1;
}

void S_MapFirst::InitSkin(const std::vector<int>& listSkinNew, const std::vector<int>& dataSkinBase,
                          int countOld) {
    dataSkin = dataSkinBase;
    // GetSkinBase steps forward before testing, so skin 0 is tried last in the first round.
    indexSkin = 0;
    countOldSkin = countOld;
    const bool offerNew = !listSkinNew.empty() && isUseNewSkin;
    const int n = offerNew ? static_cast<int>(listSkinSpawn.size()) : 0;
    int k = 0;
    for (S_ItemBooster* item : listItemBoosters) {
        if (!item) continue;
        if (!item->specialSkin) {
            item->SetDataSkin(GetSkinBase());
        } else if (!offerNew || n == 0) {
            // No slots to read from: the stand is hidden rather than read out of range.
            item->SetDataSkin(-1);
        } else {
            // Slots repeat when there are more special stands than slots: with two slots, k = 3
            // reads slot 1.
            const int skin = NewSkinAt(k % n, listSkinNew);
            // If a stand turns a real skin down, k stays put and the next special stand is offered
            // the same slot.
            if (item->SetDataSkin(skin) || skin == -1) ++k;
        }
    }
}

void S_MapFirst::UpdateSkinItem(int idSkin, const std::vector<int>& listSkinNew,
                                const std::vector<int>& dataSkinBase) {
    dataSkin = dataSkinBase;
    const bool isOld = idSkin < countOldSkin;
    // Ids past the old skins are wrapped before matching: with 10 old skins, 13 is compared as 3.
    if (!isOld && countOldSkin != 0) idSkin %= countOldSkin;
    const int n = static_cast<int>(listSkinSpawn.size());
    for (S_ItemBooster* item : listItemBoosters) {
        // An old skin refreshes ordinary stands only, a new one special stands only, and just
        // those showing this id.
        if (!item || item->specialSkin == isOld || item->IdSkin() != idSkin) continue;
        if (isOld)
            item->SetDataSkin(GetSkinBase());
        else if (listSkinNew.empty() || n == 0)
            item->SetDataSkin(-1);
        else
            item->SetDataSkin(NewSkinAt(engine::Random::Range(0, n), listSkinNew));
    }
}
