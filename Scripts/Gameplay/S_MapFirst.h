#pragma once
// A map root: activates its map and hands its data to the map controller, scrolls
// animated textures, and teleports the player to a destination behind a fade.
// The skin pickups' placement comes with the shop.
#include <memory>
#include <vector>

#include "Scripts/Gameplay/S_MapBase.h"
#include "Scripts/Pattern/S_SingletonBaby.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine
class S_ItemBooster;

class S_MapFirst : public S_SingletonBaby<S_MapFirst>, public S_MapBase {
public:
    std::vector<engine::Transform*> targetTeles;
    std::vector<S_ItemBooster*> listItemBoosters;
    std::vector<int> listSkinSpawn;
    std::vector<std::shared_ptr<engine::Material>> listMatChangeOffset;
    float speed = 1.0f;
    float offset = 0.0f;
    bool isUseNewSkin = true;
    S_ActionGame* idAction = nullptr;

    // Remote entry telling whether newer skins may be offered on the maps.
    static constexpr int kUseNewSkinEntry = 9;

    void InitMap(bool status);
    void Tele();

    void TurnOnTutorial() override {}
    void RunActionMap(S_ActionGame* action) override;
    void TurnZone(int idCheckPoint) override {}
    void SetTurn(int idTurn, bool status) {}
    void SetNpcGame3() {}
    void SetPoliceMission(engine::Transform* target) {}
    void UpdateCountBoxUi(int countBox) {}

protected:
    void FixedUpdate() override;
};
