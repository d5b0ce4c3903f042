#include "Scripts/Gameplay/S_MapFirst.h"

#include <cctype>

#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/S_ActionGame.h"
#include "Scripts/Gameplay/S_MapData.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/UI/S_PlayerTeleUi.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"

namespace {
// Remote booleans read "True" or "False".
bool IsTrueText(std::string_view text) {
    text = engine::TrimBlanks(text);
    constexpr std::string_view kTrue = "true";
    if (text.size() != kTrue.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kTrue[i]) return false;
    return true;
}
}  // namespace

void S_MapFirst::InitMap(bool status) {
    if (!status) {
        gameObject().SetActive(false);
        return;
    }
    isUseNewSkin = IsTrueText(RemoteConfigManager::GetEntryData(kUseNewSkinEntry));
    S_MapData* data = GetComponent<S_MapData>();
    if (!data) engine::LogWarning("Map {} has no map data", gameObject().name);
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
    if (!hub.teleUi) {
        engine::LogWarning("Map {}: no teleport fade in the scene", gameObject().name);
        return;
    }
    engine::Transform* target = targetTeles[static_cast<std::size_t>(idAction->Data)];
    if (hub.gameUI) hub.gameUI->SetActive(false);
    hub.SetPlayerAbleToMove(false);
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
