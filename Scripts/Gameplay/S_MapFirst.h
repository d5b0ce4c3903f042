#pragma once
// A map root: activates its map and hands its data to the map controller, scrolls
// animated textures, and teleports the player to a destination behind a fade.
// It also dresses the skin stands lying on it with skins the player does not own yet.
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
    // The shop's per-skin ownership flags, the number of older skins and the cursor over them.
    std::vector<int> dataSkin;
    int countOldSkin = 0;
    int indexSkin = 0;
    S_ActionGame* idAction = nullptr;

    // Remote entry telling whether newer skins may be offered on the maps.
    static constexpr int kUseNewSkinEntry = 9;

    void InitMap(bool status);
    // The next older skin the player does not own, or -1 when every one is owned.
    int GetSkinBase();
    // Places the skins on the map's stands; listSkinNew holds the newer skins still to
    // win (-1 for one owned).
    void InitSkin(const std::vector<int>& listSkinNew, const std::vector<int>& dataSkinBase, int countOldSkin);
    // Re-dresses the stands that offered a skin the player now owns.
    void UpdateSkinItem(int idSkin, const std::vector<int>& listSkinNew, const std::vector<int>& dataSkinBase);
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

private:
    // The newer skin a slot of listSkinSpawn names, or -1 for a slot naming none.
    int NewSkinAt(int slot, const std::vector<int>& listSkinNew) const;
};
