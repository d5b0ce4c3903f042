#pragma once
// Dresses a bot's model in one of the older skins: the body texture on its own body
// material, the boy or girl base, the skin's hair, and the held items on that base's
// anchors. The members are the costume changer's that a bot needs.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class Object;
class Renderer;
class Transform;
}  // namespace engine

// One anchor per held item.
struct DataItemSkin {
    std::vector<engine::Transform*> PosSkins;
};

class S_ChangeSkinEnemy : public engine::Component {
public:
    std::vector<engine::Object*> listHairs;
    std::vector<DataItemSkin> DataItemSkins;
    std::vector<engine::Transform*> listItems;
    std::shared_ptr<engine::Material> matMain;
    // 0 boy, 1 girl.
    std::array<engine::Object*, 2> lsitBase{};
    bool isBot = true;
    std::vector<engine::Renderer*> listSkinMeshs;
    std::vector<engine::Renderer*> listHairMeshs;

    static constexpr int kBoyBase = 0;
    static constexpr int kGirlBase = 1;

    // `text` is the body texture's name; a skin without a hair of its own shows none.
    void ChangeSkinBot(int idSkin, bool isGirl, const std::string& text);

private:
    void FetchMaterial();
    void MoveItems(int anchorSet);
};
