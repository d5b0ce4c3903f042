/*
 * Checks the map list that is built when its panel is first shown. The saved unlock flags decide
 * the order of the entries once, and showing the panel again updates only their locks. MapList
 * stores the flags, wires the component while the panel is inactive and then activates it, so each
 * test starts from a finished list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Menu/S_MapSelection.h"
#include "Scripts/Menu/SelectMap.h"
#include "Scripts/S_SavePref.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Graphic.h"

namespace {

struct MapList {
    engine::testing::TestWorld world;
    engine::Object* panel = nullptr;
    S_MapSelection* list = nullptr;

    explicit MapList(const std::vector<int>& flags) {
        // The flags must be stored before the panel is activated, because the order is fixed from
        // them at that moment.
        S_SavePref::SetDataListMapUnlocked(flags);
        auto& e = world.engine();
        e.BeginBatch();
        panel = &world.Create("MapSelect");
        // Kept inactive until the parent and both factories below are set, since building the list
        // needs all three.
        panel->SetActive(false);
        list = panel->AddComponent<S_MapSelection>();
        list->parrent = &panel->transform();
        list->selectMap = [&e](engine::Transform* parent) {
            engine::Object& o = e.CreateObject("Entry", parent);
            auto* entry = o.AddComponent<SelectMap>();
            entry->nameMap = o.AddComponent<engine::Text>();
            entry->lockUi = &e.CreateObject("Lock", &o.transform());
            return entry;
        };
        list->mapComming = [&e](engine::Transform* parent) { return &e.CreateObject("ComingSoon", parent); };
        e.EndBatch();
        panel->SetActive(true);
    }

    // Gives the map ids in display order. listOrder is indexed by place in the list, whereas
    // listMap is indexed by map id.
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (const SelectMap* entry : list->listOrder) ids.push_back(entry->idMap);
        return ids;
    }
};

}  // namespace

TEST(MapSelection, UnlockedMapsComeFirstThenLockedThenTheClosingEntryAndALaterUnlockKeepsTheOrder) {
    // Maps 0 and 2 are unlocked and lead, then the locked maps 1, 3 and 4 follow. Ids stay
    // ascending within each group.
    MapList m({1, 0, 1, 0, 0});
    EXPECT_EQ(m.Order(), (std::vector<int>{0, 2, 1, 3, 4}));
    const std::vector<engine::Transform*> children = m.panel->transform().children();
    // Five maps and the closing entry.
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children.back()->gameObject().name, "ComingSoon");
    EXPECT_EQ(m.list->listMap[2]->nameMap->text, "Vaulting Realm");
    EXPECT_TRUE(m.list->listMap[3]->IsLocked());
    EXPECT_FALSE(m.list->listMap[2]->IsLocked());

    S_SavePref::SetDataListMapUnlocked({1, 0, 1, 1, 0});  // unlocked elsewhere
    // Hiding and showing the panel makes it read the changed flags. Map 3 loses its lock but stays
    // behind map 1, which is still locked.
    m.panel->SetActive(false);
    m.panel->SetActive(true);
    EXPECT_FALSE(m.list->listMap[3]->IsLocked());
    EXPECT_TRUE(m.list->listMap[4]->IsLocked());
    EXPECT_EQ(m.Order(), (std::vector<int>{0, 2, 1, 3, 4})) << "the order stays as built";
    EXPECT_EQ(m.panel->transform().children().size(), 6u) << "built once";
}
