#pragma once
// Dresses a character model (the player or a bot) in a skin: an older skin shows the boy
// or girl base with one hair and a body texture; a newer skin shows its own model. Held
// items move to the anchors of the chosen body.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class DataItemSkin;

class S_ChangeCostumePlayerParkour : public engine::Component {
public:
    std::vector<engine::Object*> listHairs;
    std::vector<engine::Object*> skinNews;
    // 0 boy base, 1 girl base, 2 + k newer skin k.
    std::vector<DataItemSkin*> DataItemSkins;
    std::vector<engine::Transform*> listItems;
    // The body texture's name on the shared material.
    std::string matMain;
    std::vector<engine::Object*> lsitBase;
    bool isBot = false;
    // The anchor set the held items sit on now.
    int anchorSet = 0;

    void SetHair(int idSkin, bool isGirl, const std::string& text);
    void ChangeSkinBot(int idSkin, bool isGirl, const std::string& text);
    void ChangeColor(const std::function<void()>& action, int loop, bool isHair);
    void ChangeCostume(int idCostume) {}

private:
    void ShowBase(bool isGirl);
    void ShowOnly(std::vector<engine::Object*>& objects, int index);
    void MoveItems(int set);
};
