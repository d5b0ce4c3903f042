/*
 * Dresses the model by switching objects on and off and re-parenting the held items. SetHair
 * splits its ids by the number of hairs: lower ids are older skins, built from a base and a hair,
 * and the rest are newer skins with a model of their own. ChangeSkinBot takes the older path only.
 * Null entries in the lists are skipped.
 */
#include "Scripts/Player/S_ChangeCostumePlayerParkour.h"

#include "Scripts/Player/DataItemSkin.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace {
constexpr int kBoySet = 0;
constexpr int kGirlSet = 1;
constexpr int kFirstNewSet = 2;
}  // namespace

void S_ChangeCostumePlayerParkour::SetHair(int idSkin, bool isGirl, const std::string& text) {
    if (listHairs.empty() || idSkin < 0) return;
    const int h = static_cast<int>(listHairs.size());
    // With 5 hairs, id 7 is newer skin 2: skinNews[2] is shown, the bases are hidden and the items
    // go to anchor set 4.
    if (idSkin >= h) {
        ShowOnly(skinNews, idSkin - h);
        for (engine::Object* base : lsitBase)
            if (base) base->SetActive(false);
        MoveItems(idSkin - h + kFirstNewSet);
        return;
    }
    // No entry has index -1, so this hides the newer skins before a base comes back.
    ShowOnly(skinNews, -1);
    MoveItems(isGirl ? kGirlSet : kBoySet);
    matMain = text;
    ShowBase(isGirl);
    ShowOnly(listHairs, idSkin);
}

void S_ChangeCostumePlayerParkour::ChangeSkinBot(int idSkin, bool isGirl, const std::string& text) {
    matMain = text;
    ShowBase(isGirl);
    ShowOnly(listHairs, idSkin);
    MoveItems(isGirl ? kGirlSet : kBoySet);
}

void S_ChangeCostumePlayerParkour::ChangeColor(const std::function<void()>& action, int, bool) {
    if (action) action();
}

void S_ChangeCostumePlayerParkour::ShowBase(bool isGirl) {
    if (lsitBase.size() < 2) return;
    if (lsitBase[0]) lsitBase[0]->SetActive(!isGirl);
    if (lsitBase[1]) lsitBase[1]->SetActive(isGirl);
}

void S_ChangeCostumePlayerParkour::ShowOnly(std::vector<engine::Object*>& objects, int index) {
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        if (objects[static_cast<std::size_t>(i)]) objects[static_cast<std::size_t>(i)]->SetActive(i == index);
}

void S_ChangeCostumePlayerParkour::MoveItems(int set) {
    // Recorded before the checks, so anchorSet changes even when the set has no anchors and the
    // items stay where they were.
    anchorSet = set;
    if (set < 0 || set >= static_cast<int>(DataItemSkins.size()) || !DataItemSkins[static_cast<std::size_t>(set)]) return;
    const DataItemSkin& anchors = *DataItemSkins[static_cast<std::size_t>(set)];
    // Items and anchors pair up by index, and the shorter list ends the loop.
    for (std::size_t i = 0; i < listItems.size() && i < anchors.PosSkins.size(); ++i) {
        if (!listItems[i] || !anchors.PosSkins[i]) continue;
        listItems[i]->SetParent(anchors.PosSkins[i]);
        listItems[i]->SetLocalPosition(engine::Vector3(0.0f));
        listItems[i]->SetLocalRotation(engine::IdentityRotation());
    }
}
