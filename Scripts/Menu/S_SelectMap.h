#pragma once
// The older map panel: keeps its own list of unlocked maps under "DataMap" and switches
// maps by reloading the game scene. A locked map goes to the map-unlock offer, which
// unlocks the map the player chose here.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class S_SelectMap : public engine::Component {
public:
    std::vector<std::string> Maps;
    std::vector<int> listMap;
    std::vector<engine::Object*> iconAds;
    int idMapUnlock = 0;
    bool isGetData = false;

    void Btn_SelectMap(int idMap);
    void UnLockMapByAds();
    void checkMapUnlock(int idMap);
    bool Has(int idMap) const;

protected:
    void Awake() override;

private:
    void ReadList();
    void SwitchByReload(int idMap);
};
