// Officers and NPCs in a tower file: each fault of a police entry refused at its path,
// files without police still valid, and the shipped data overridden only where asked.
#include <gtest/gtest.h>

#include "Scenes/towers/TowerFile.h"
#include "Scenes/towers/TowerParser.h"
#include "Scenes/towers/TowerPoliceBuilder.h"
#include "Scenes/towers/TowerValidator.h"
#include "engine/core/ContentPath.h"

using engine::Json;

namespace {

// Parses the shipped file again on each call, so a test may edit the tree it gets without
// affecting the next case or test.
Json GustJson() {
    TowerIssues issues;
    return *TowerFile::ReadJson(engine::ContentPath("towers/tower1.json"), issues);
}

// Parsing and validation add to one list, so an expected fault may come from either stage, and an
// empty list means that both passed.
TowerIssues Check(const Json& root) {
    TowerIssues issues;
    const TowerData t = TowerParser::ParseTower(root, issues);
    TowerValidator::Validate(t, issues);
    return issues;
}

}  // namespace

TEST(TowerPoliceFormat, GustTowerShipsOfficersAndTheOtherTowersStayValidWithout) {
    const Json gust = GustJson();
    ASSERT_TRUE(gust.contains("police"));
    EXPECT_GE(gust["police"].size(), 2u);
    EXPECT_TRUE(Check(gust).empty());
    TowerIssues issues;
    EXPECT_TRUE(TowerFile::LoadTower(engine::ContentPath("towers/tower2.json"), issues)) << issues.size();
}

TEST(TowerPoliceFormat, EachBrokenEntryIsRefusedAtItsPathWithItsReason) {
    // Each row puts one value into the first officer and names where the fault must appear. The
    // two paths can differ: "/position/1" raises the height alone to 40, yet the fault is reported
    // on the whole vector at /police/0/position.
    struct Case {
        const char* name;
        const char* pointer;  // into the first officer
        Json value;
        const char* path;
        const char* text;
    } cases[] = {
        {"unknown kind", "/kind", "dog", "/police/0/kind", "unknown value"},
        {"unknown key", "/colour", "blue", "/police/0/colour", ""},
        {"id of a checkpoint", "/id", "cp01", "/police/0/id", "duplicate id"},
        {"bad id", "/id", "of ficer", "/police/0/id", "characters"},
        {"no patrol area", "/patrolAreas", Json::array(), "/police/0/patrolAreas", "no patrol area"},
        {"area in the air", "/patrolAreas/0/center/1", 40.0, "/police/0/patrolAreas/0/center", "walkable"},
        {"stand in the air", "/position/1", 40.0, "/police/0/position", "walkable"},
        {"area too small", "/patrolAreas/0/size", Json::array({0.1, 1, 1}), "/police/0/patrolAreas/0/size", "[0.5, 500]"},
        {"negative speed", "/data", Json{{"speedRun", -1.0}}, "/police/0/data/speedRun", ""},
        {"runs slower than it walks", "/data", Json{{"speedWalk", 5.0}, {"speedRun", 4.0}}, "/police/0/data/speedRun",
         "slower"},
        {"sight wider than all round", "/data", Json{{"AngleLook", 200.0}}, "/police/0/data/AngleLook", ""},
    };
    for (const Case& k : cases) {
        // A fresh tree per row keeps the fault of one case out of the next.
        Json root = GustJson();
        // Assigning through a JSON pointer replaces a member that exists and adds one that does
        // not, which is how "/colour" becomes an unknown key. A row for "/data" replaces the whole
        // override object.
        root["police"][0][Json::json_pointer(k.pointer)] = k.value;
        const TowerIssues issues = Check(root);
        // Has looks for the expected fault among those found, so a row may raise further faults
        // and still pass.
        EXPECT_TRUE(issues.Has(k.path, k.text)) << k.name;
    }
}

TEST(TowerPoliceFormat, OverridesReplaceOnlyTheValuesGiven) {
    TowerPolice officer;
    officer.data.speedRun = 4.0f;
    officer.data.AngleLook = 90.0f;
    const S_DataBotPolice d = TowerPoliceBuilder::DataOf(officer);
    // The values not overridden are compared with the prefab's own data rather than with numbers,
    // so retuning the prefab does not break this test.
    const S_DataBotPolice& shipped = PolicePrefab::OfficerData();
    EXPECT_EQ(d.speedRun, 4.0f);
    EXPECT_EQ(d.AngleLook, 90.0f);
    EXPECT_EQ(d.speedWalk, shipped.speedWalk);
    EXPECT_EQ(d.timeOut, shipped.timeOut);
    EXPECT_FALSE(d.isNPC);
    TowerPolice npc;
    npc.kind = TowerPoliceKind::Npc;
    EXPECT_TRUE(TowerPoliceBuilder::DataOf(npc).isNPC);
}

TEST(TowerPoliceFormat, AWallAcrossAPoliceSectionRefusesItsCheckpointAsOffTheNavigationMesh) {
    Json root = GustJson();
    TowerIssues read;
    // Parsed only to learn positions. Check parses the JSON again, so the wall has to be added to
    // root and not to t.
    const TowerData t = TowerParser::ParseTower(root, read);
    // The first officer's section: the checkpoint whose previous respawn point lies closest.
    const engine::Vector3 stand = t.police.front().position;
    // Starts at 1 because checkpoint 0 has no previous respawn point. The strict comparison below
    // keeps the earlier checkpoint when two are equally near.
    std::size_t k = 1;
    for (std::size_t i = 1; i < t.checkpoints.size(); ++i)
        if (glm::distance(t.checkpoints[i - 1].respawn, stand) < glm::distance(t.checkpoints[k - 1].respawn, stand)) k = i;
    // A block filling the corridor between the previous respawn point and the officer.
    const engine::Vector3 at = (t.checkpoints[k - 1].respawn + stand) * 0.5f;
    // The block is 6 high and its centre is raised by 3, so it stands on the midpoint's height and
    // reaches 6 above it.
    root["pieces"].push_back({{"id", "wall_across"}, {"center", {at.x, at.y + 3.0f, at.z}}, {"size", {14.0, 6.0, 14.0}},
                              {"layer", "Ground"}, {"material", "gust"}});
    const TowerIssues walled = Check(root);
    // The fault belongs to checkpoint k, at the far end of the blocked section, and not to k - 1
    // where the section starts.
    EXPECT_TRUE(walled.Has(R"(/checkpoints/)" + std::to_string(k) + "/respawn", "navigation mesh"));
    EXPECT_EQ(walled.size(), 1u) << "only the walled section is reported";
}
