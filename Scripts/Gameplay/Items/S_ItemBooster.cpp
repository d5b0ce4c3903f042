#include "Scripts/Gameplay/Items/S_ItemBooster.h"

#include <algorithm>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

namespace {
constexpr const char* kVoiceCall = "VoiceGap";

template <class T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

void Show(const std::vector<engine::Object*>& list, int index, bool on) {
    if (InRange(list, index) && list[index]) list[index]->SetActive(on);
}
}  // namespace

void S_ItemBooster::OnEnable() {
    S_AudioTrap::OnEnable();
    Invoke("ShowBadges", kBadgeDelay, [this] {
        for (engine::Object* badge : adsSprites)
            if (badge) badge->SetActive(true);
    });
}

void S_ItemBooster::Start() { TakeSharedMaterial(); }

void S_ItemBooster::TakeSharedMaterial() {
    if (mat || meshData.empty() || !meshData.front()) return;
    mat = meshData.front()->material();
    for (engine::SkinnedMeshRenderer* mesh : meshData)
        if (mesh) mesh->SetSharedMaterial(mat);
}

bool S_ItemBooster::ShowInList(const std::vector<engine::Object*>& list, int id) {
    if (!InRange(list, id)) return false;
    if (idSkinOld != id) Show(list, idSkinOld, false);
    Show(list, id, true);
    return true;
}

bool S_ItemBooster::SetDataSkin(int id) {
    if (id == -1) {
        gameObject().SetActive(false);
    } else if (specialSkin) {
        DressSpecial(id);
    } else {
        DressOrdinary(id);
    }
    idSkin = id;
    idSkinOld = id;
    return !isUse;
}

void S_ItemBooster::DressSpecial(int id) {
    if (!ShowInList(listSkins, id)) {
        // A skin this stand has no model for: hidden rather than read out of range.
        engine::LogWarning("S_ItemBooster: no special skin {} on {}", id, gameObject().name);
        gameObject().SetActive(false);
        return;
    }
    const auto at = std::find(idSkinAudio.begin(), idSkinAudio.end(), id);
    const int voice = at == idSkinAudio.end() ? -1 : static_cast<int>(at - idSkinAudio.begin());
    clip = InRange(listAudios, voice) ? listAudios[voice] : nullptr;
}

void S_ItemBooster::DressOrdinary(int id) {
    if (!InRange(listSkinOld, id)) {
        engine::LogWarning("S_ItemBooster: no skin {} on {}", id, gameObject().name);
        gameObject().SetActive(false);
        return;
    }
    TakeSharedMaterial();
    const S_ShopProcess* shop = S_GameManager::Instance()->ShopProcess;
    const std::string texture = shop ? shop->GetTextSkin(id, isGirl) : std::string();
    Show(listSkinBase, 0, !isGirl);
    Show(listSkinBase, 1, isGirl);
    if (mat) mat->SetMainTexture(texture);
    ShowInList(listSkinOld, id);
}

void S_ItemBooster::UseItem() { isUse = true; }

void S_ItemBooster::RunAudio() {
    if (isRun || !RunFSX || !clip || !aus) return;
    aus->PlayOneShot(clip);
    isRun = true;
    Invoke(kVoiceCall, kVoiceGapSeconds, [this] { isRun = false; });
}

void S_ItemBooster::SetItem() {
    const int shown = static_cast<int>(boosterType) - 1;
    // Defined for the shield and jet-pack stands only.
    if (shown > 1) return;
    Show(listItems, shown, true);
    Show(listItems, 1 - shown, false);
}
