#pragma once
// The map list: every map, unlocked ones first (in id order), then the locked ones, then
// the closing "coming soon" entry. Built once per scene; later openings only refresh the
// locks. A tap hands the map to the menu's map switch, which unlocks a locked map by a
// rewarded advertisement.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class SelectMap;

class S_MapSelection : public engine::Component {
public:
    // Builds one entry under parrent; the list's template.
    std::function<SelectMap*(engine::Transform* parent)> selectMap;
    // Builds the closing entry under parrent.
    std::function<engine::Object*(engine::Transform* parent)> mapComming;
    engine::Transform* parrent = nullptr;
    std::vector<std::string> listSpriteMap;
    std::vector<std::string> nameMap{"Gust Tower", "Marble Tower", "Vaulting Realm", "Lantern Tower", "Copper Tower"};

    std::vector<SelectMap*> listMap;
    // The entries in list order, the closing entry not included.
    std::vector<SelectMap*> listOrder;
    engine::Object* closingEntry = nullptr;
    std::vector<int> listDataMapUnlocked;
    bool isInitData = false;

    void OnClick(int id);
    void RunVec() {}

protected:
    void OnEnable() override;

private:
    void Build();
    void Refresh();
    void AddEntry(int id, bool locked);
};
