/*
 * Puts one material on the bot's body and hair, then sets its texture and shows the matching base,
 * hair and item anchors. ChangeSkinBot can be called again for another skin, because the material
 * is kept in matMain and the visible parts are chosen afresh from the arguments.
 */
#include "Scripts/Player/S_ChangeSkinEnemy.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

void S_ChangeSkinEnemy::FetchMaterial() {
    // A matMain that is already set ends the fetch, so the copy is made once. Without a first body
    // mesh there is nothing to copy, and the texture step is skipped.
    if (matMain || listSkinMeshs.empty() || !listSkinMeshs.front()) return;
    // The bot's own copy, so that one bot's texture leaves the others' alone.
    matMain = listSkinMeshs.front()->material();
    for (engine::Renderer* r : listSkinMeshs)
        if (r) r->SetSharedMaterial(matMain);
    for (engine::Renderer* r : listHairMeshs)
        if (r) r->SetSharedMaterial(matMain);
}

void S_ChangeSkinEnemy::ChangeSkinBot(int idSkin, bool isGirl, const std::string& text) {
    FetchMaterial();
    if (matMain) matMain->SetMainTexture(text);
    for (std::size_t i = 0; i < lsitBase.size(); ++i)
        if (lsitBase[i]) lsitBase[i]->SetActive(static_cast<int>(i) == (isGirl ? kGirlBase : kBoyBase));
    for (std::size_t i = 0; i < listHairs.size(); ++i)
        if (listHairs[i]) listHairs[i]->SetActive(static_cast<int>(i) == idSkin);
    // The base's index is also its anchor set's index, so the items follow the body shown.
    MoveItems(isGirl ? kGirlBase : kBoyBase);
}

void S_ChangeSkinEnemy::MoveItems(int anchorSet) {
    if (anchorSet < 0 || anchorSet >= static_cast<int>(DataItemSkins.size())) return;
    const auto& anchors = DataItemSkins[static_cast<std::size_t>(anchorSet)].PosSkins;
    for (std::size_t i = 0; i < listItems.size() && i < anchors.size(); ++i) {
        if (!listItems[i] || !anchors[i]) continue;
        listItems[i]->SetParent(anchors[i], false);
        listItems[i]->SetLocalPosition(engine::vec3::zero);
        listItems[i]->SetLocalRotation(engine::Quaternion());
    }
}
