#pragma once
// The skin shop: ownership of the catalogue's skins (saved as "DataSkin"), the button
// grid, dressing the player and the preview, and the skins handed out by rewarded
// offers, the capping-time reward, the mini game and the pickups on the maps.
//
// Skin ids 0 .. n - 1 are the older skins (one shared body, a hair model and a body
// texture each; n = CountSkinOld, the preview's hair count); n, n + 1, ... the newer
// skins, whole models of their own. Skins from skinBase on stay hidden until owned.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class S_ChangeCostumePlayerParkour;
class S_DataShop;
class S_MapFirst;

class S_ShopProcess : public engine::Component {
public:
    static constexpr int kSkinBase = 18;
    static constexpr int kNewSkinSlots = 9;
    static constexpr int kNewSkinEntry = 9;

    // --- configured ---
    // Builds one grid button under centerUi; the grid's template.
    std::function<S_DataShop*(engine::Transform* parent)> buttonTemplate;
    engine::Transform* centerUi = nullptr;
    // One picture and one body texture per skin id; avatarSkins' length is the catalogue size.
    std::vector<std::string> avatarSkins;
    std::vector<std::string> listText;
    // The background characters' textures.
    std::vector<std::string> listSkins;
    // The preview character: its body texture, bases (0 boy, 1 girl), hairs, newer models.
    std::string matPlayer;
    std::vector<engine::Object*> listBase;
    std::vector<engine::Object*> listHairs;
    std::vector<engine::Object*> listNewSkins;
    // The catalogue's hair model per older skin and model per newer skin, which the
    // scene builds the preview's listHairs and listNewSkins from.
    std::vector<std::string> catalogueHairs;
    std::vector<std::string> catalogueModels;
    // The older-skin count when the preview has no hair models (a headless scene).
    int countSkinOld = 0;
    int skinBase = kSkinBase;
    // The player's model, dressed by every wear.
    S_ChangeCostumePlayerParkour* playerCostume = nullptr;

    // --- state ---
    std::vector<S_DataShop*> listButtonsSelectskin;
    int idSkinCur = 0;
    int skinSelect = 0;
    int idSkinReward = 0;
    std::vector<int> listData;
    std::vector<int> listDataNewSkin;
    std::vector<int> listDataSkinGirl;
    bool isOffAds = true;
    bool isUseNewSkin = true;
    bool isGetdataDone = false;
    // The ids in grid order.
    std::vector<int> gridOrder;

    // Recorded map switches (map roots place no skin pickups yet).
    int dataBuilds = 0;
    std::vector<S_MapFirst*> skinMaps;
    // Tests hold the data build back to see the loading wait for it.
    bool holdData = false;

    bool IsGetDataDone() const { return isGetdataDone; }
    const std::vector<int>& ListDataSkinGirl() const { return listDataSkinGirl; }
    int CountSkinOld() const;
    int IdSkinReward() const { return idSkinReward; }
    int CatalogueSize() const { return static_cast<int>(avatarSkins.size()); }

    // Reads the catalogue (content/skins.json): pictures, body textures, the older-skin
    // count, the girl skins and skinBase. A damaged file is logged and leaves the shop empty.
    bool LoadCatalogue(const std::string& path);
    bool LoadShippedCatalogue();
    void GetDataSkin();
    void InitSkinInMap(S_MapFirst* map);
    void OnClickSkin(int id);
    void UnlockSkinSelect(int idSKin);
    void UnlockSkin();
    void UnlockSkinPopup();
    void UnlockSkinItem(int idSkin, bool isSpecial);
    void UnlockSkin(int countSkinUnLock);
    bool IsUnlockFull() const;
    std::string GetUiSkin();
    std::string GetUiSkin(int idSkin) const;
    std::string GetSkinVip();
    int GetSkinReward() const;
    // The body texture's name of a skin, and whether that skin uses the girl base.
    std::string GetTextSkin(int isSKin, bool& isGirl) const;
    bool IsOwned(int id) const;

protected:
    void Start() override;

private:
    void GetData();
    void SetData();
    void BuildGrid();
    void AddButton(int id);
    void Wear(int id);
    void UnLockSin(int id);
    void SetHairCharactorShop(int id, bool isGirl);
    bool IsGirl(int id) const;
    std::string TextOf(int id) const;
    S_DataShop* ButtonOf(int id) const;
};
