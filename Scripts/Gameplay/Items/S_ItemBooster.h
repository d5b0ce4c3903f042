#pragma once
// A booster stand on the course: it offers a shield, a jet pack or a skin for a rewarded
// advertisement; the run processing opens the offer when the player walks in and marks
// the stand used up when the reward is granted. A skin stand shows the skin it offers
// and can speak a voice line when the player comes near, at most once in 7 s.
#include <memory>
#include <vector>

#include "Scripts/Gameplay/Items/BoosterType.h"
#include "Scripts/Trap/S_AudioTrap.h"

namespace engine {
class Material;
class Object;
class SkinnedMeshRenderer;
}  // namespace engine

class S_ItemBooster : public S_AudioTrap {
public:
    // --- configured ---
    BoosterType boosterType = BoosterType::Shield;
    // Display models: first the shield, second the jet pack.
    std::vector<engine::Object*> listItems;
    std::vector<engine::Object*> adsSprites;
    // Special skins' models, by skin id.
    std::vector<engine::Object*> listSkins;
    // Ordinary skins' hair and costume models, by skin id.
    std::vector<engine::Object*> listSkinOld;
    // The two bodies: first boy, second girl.
    std::vector<engine::Object*> listSkinBase;
    // They share one material that carries the skin texture.
    std::vector<engine::SkinnedMeshRenderer*> meshData;
    std::vector<const engine::AudioClip*> listAudios;
    // Special skin ids that have a voice line, in the order of listAudios.
    std::vector<int> idSkinAudio{2, 4};
    bool specialSkin = false;

    // --- state ---
    int idSkin = -1;
    bool isUse = false;
    int idSkinOld = -1;
    bool isGirl = false;
    std::shared_ptr<engine::Material> mat;
    const engine::AudioClip* clip = nullptr;
    bool isRun = false;

    int IdSkin() const { return idSkin; }

    // Dresses the stand with a skin, or switches it off for -1; true while not used up.
    bool SetDataSkin(int idSkin);
    void UseItem();
    void RunAudio();
    // Shows the model of a shield or jet-pack stand.
    void SetItem();

    static constexpr float kBadgeDelay = 0.2f;
    static constexpr float kVoiceGapSeconds = 7.0f;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void TakeSharedMaterial();
    void DressSpecial(int id);
    void DressOrdinary(int id);
    // Shows list[id], hiding list[idSkinOld] when it differs; false when id is outside it.
    bool ShowInList(const std::vector<engine::Object*>& list, int id);
};
