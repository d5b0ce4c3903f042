/*
 * Dresses the character anew on each enabling, with a texture name and an index that come from one
 * getRandomText call. The materials gathered by Collect stay in listMaterials, so later enablings
 * and ChangeColor work on the same set without searching the meshes again.
 */
#include "Scripts/Player/S_ChangeShaderSkin.h"

#include <string>

#include "Scripts/Game/S_GameController.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

void S_ChangeShaderSkin::Awake() {
    if (listMaterials.empty()) Collect();
}

void S_ChangeShaderSkin::OnEnable() {
    if (!isGetdata) Collect();
    std::string text;
    int index = 0;
    S_GameController::Instance()->getRandomText(text, index);
    for (const auto& material : listMaterials)
        if (material) material->SetMainTexture(text);
    // The index drawn along with the texture also picks the hair, so the two stay matched.
    SetHair(index);
}

void S_ChangeShaderSkin::Collect() {
    CollectUnder(skinMats, false);
    CollectUnder(skinHair, true);
    isGetdata = true;
}

void S_ChangeShaderSkin::CollectUnder(engine::Transform* root, bool hair) {
    if (!root) return;
    for (auto* mesh : root->gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        for (const auto& material : mesh->sharedMaterials()) {
            if (!material) continue;
            // Set once while collecting; the later texture and colour changes leave the queue
            // alone.
            if (hair) material->SetRenderQueue(kHairRenderQueue);
            listMaterials.push_back(material);
        }
    }
}

void S_ChangeShaderSkin::ChangeColor(const engine::Color& color) {
    for (const auto& material : listMaterials)
        if (material) material->SetColor(color);
}

void S_ChangeShaderSkin::SetResetColor() {
    ChangeColor(engine::Color::White());
}

void S_ChangeShaderSkin::SetHair(int idSkin) {
    const int h = static_cast<int>(listHairs.size());
    if (h == 0) return;
    // Wraps any id into the list, negatives included: with 4 hairs, 9 gives 1 and -1 gives (-1 +
    // 4) % 4 = 3.
    if (idSkin >= h || idSkin < 0) idSkin = ((idSkin % h) + h) % h;
    for (int i = 0; i < h; ++i)
        if (listHairs[static_cast<std::size_t>(i)]) listHairs[static_cast<std::size_t>(i)]->SetActive(i == idSkin);
}
