// A tower's level-object arrays: read with their defaults, every field's fault refused at
// its path, and a file without them as valid as before.
#include <gtest/gtest.h>

#include <sstream>

#include "Scenes/towers/TowerFile.h"
#include "game/towers/TowerObjectFixture.h"

using engine::Json;
using towerobjects::SmallTower;
using towerobjects::WithObjects;

namespace {

// Runs the small tower, with and without one set of level objects, through the text parser. Parse
// serialises the Json, since ParseTower takes text, and the caller keeps the issue list to print
// or search. The first test compares the resulting TowerObjects with the fixture, defaults
// included. The second sends a table of single edits through ExpectEachFaultRefused, which starts
// from a clean copy for each row.
std::optional<TowerData> Parse(const Json& t, TowerIssues& issues) { return TowerFile::ParseTower(t.dump(), issues); }

}  // namespace

TEST(TowerObjects, EachKindIsReadWithItsFieldsAndItsDefaults) {
    TowerIssues issues("objects");
    const std::optional<TowerData> t = Parse(WithObjects(), issues);
    std::ostringstream lines;
    issues.Print(lines);
    // Has to stop the test on failure, because the reference to the objects below is taken from
    // the optional's value.
    ASSERT_TRUE(t.has_value()) << lines.str();
    const TowerObjects& o = t->objects;
    ASSERT_EQ(o.traps.size(), 1u);
    EXPECT_TRUE(o.traps[0].isTrapBear);
    // trap01 sets neither useForBot nor Pow, so false and 10 are defaults, while isTrapBear and
    // timeOff come from the file.
    EXPECT_FALSE(o.traps[0].useForBot);
    EXPECT_FLOAT_EQ(o.traps[0].timeOff, 1.0f);
    EXPECT_FLOAT_EQ(o.traps[0].Pow, 10.0f);
    // Kept as written, as an offset from the trap's centre: with the centre at z = 3, a deadly box
    // 3 deep at offset 1.5 covers z from 3 to 6.
    EXPECT_EQ(o.traps[0].deathCenter, engine::Vector3(0, 0, 1.5f));
    ASSERT_EQ(o.fallPlatforms.size(), 1u);
    EXPECT_EQ(o.fallPlatforms[0].typeTrap, typeTrap::Rotation);
    EXPECT_FALSE(o.fallPlatforms[0].isReset);
    // Left out of the fixture and true by default, unlike isReset, which the file turns off.
    EXPECT_TRUE(o.fallPlatforms[0].isContinueWhenGetOut);
    ASSERT_EQ(o.balls.size(), 1u);
    // ball01 gives only a start, a radius and timeOut, so both powers are defaults; the one for
    // gravity is negative, and a positive value is refused in the table below.
    EXPECT_FLOAT_EQ(o.balls[0].powBall, 1200.0f);
    EXPECT_FLOAT_EQ(o.balls[0].powGravity, -1000.0f);
    ASSERT_EQ(o.boosterStands.size(), 2u);
    EXPECT_EQ(o.boosterStands[1].boosterType, BoosterType::Skin);
    EXPECT_TRUE(o.boosterStands[1].specialSkin);
    EXPECT_EQ(o.listSkinSpawn, (std::vector<int>{0, 2}));
    ASSERT_EQ(o.weaponZones.size(), 1u);
    EXPECT_FLOAT_EQ(o.weaponZones[0].Pow, 80.0f);
    // The file's scroll object is flattened into two fields, scrollMaterials and scrollSpeed.
    EXPECT_EQ(o.scrollMaterials, std::vector<std::string>{"test"});
    EXPECT_FLOAT_EQ(o.scrollSpeed, 0.5f);
    ASSERT_EQ(o.scenery.size(), 3u);
    EXPECT_EQ(o.scenery[0].kind, TowerSceneryKind::Pulse);
    EXPECT_FLOAT_EQ(o.scenery[0].startColor, 0.4f);
    // glow01 has no size, so it gets 1 on each side.
    EXPECT_EQ(o.scenery[0].size, engine::Vector3(1.0f));
    EXPECT_EQ(o.scenery[1].marks, 2);
    EXPECT_FALSE(o.scenery[2].isScale);

    // Without the arrays the tower reads as it always did.
    TowerIssues plain("plain");
    const std::optional<TowerData> bare = Parse(SmallTower(), plain);
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->objects.traps.empty() && bare->objects.listSkinSpawn.empty());
    EXPECT_TRUE(bare->objects.scrollMaterials.empty());
}

TEST(TowerObjects, EachFaultIsRefusedAtItsPathWithItsReason) {
    // Rows pair an edit with the path and reason expected. Some depend on other parts of the
    // fixture: an empty listSkinSpawn is a fault only because stand02 offers skins, and
    // specialSkin is refused on stand01 because that one is a Shield. Moving spoon01 to x = 0, z =
    // 5.5 makes its 2 deep box cover z from 4.5 to 6.5, where the first route step ends.
    const towerobjects::FaultCase cases[] = {
        {"/traps/0/colour", "1", "/traps/0/colour", "unknown key"},
        {"/traps/0/timeOff", "-1", "/traps/0/timeOff", "out of range"},
        {"/traps/0/deathSize", "[8, 0, 3]", "/traps/0/deathSize", "every side"},
        {"/traps/0/material", "\"\"", "/traps/0/material", "empty material"},
        {"/traps/0/id", "\"block02\"", "/traps/0/id", "duplicate id \"block02\""},
        {"/fallPlatforms/0/typeTrap", "\"Sink\"", "/fallPlatforms/0/typeTrap", "unknown value \"Sink\""},
        {"/fallPlatforms/0/agleRotation", "[0, 0, 0]", "/fallPlatforms/0/agleRotation", "needs a tilt"},
        {"/fallPlatforms/0/agleRotation", "[0, 0, 400]", "/fallPlatforms/0/agleRotation", "[-360, 360]"},
        {"/fallPlatforms/0/timeDelay", "\"soon\"", "/fallPlatforms/0/timeDelay", "expected a number"},
        {"/balls/0/powGravity", "5", "/balls/0/powGravity", "out of range"},
        {"/balls/0/timeOut", "0", "/balls/0/timeOut", "out of range"},
        {"/boosterStands/0/boosterType", "\"Wings\"", "/boosterStands/0/boosterType", "unknown value"},
        {"/boosterStands/0/specialSkin", "true", "/boosterStands/0/specialSkin", "only a skin stand"},
        {"/listSkinSpawn", "[]", "/listSkinSpawn", "need skins to offer"},
        {"/listSkinSpawn", "[0, \"a\"]", "/listSkinSpawn/1", "skin slot"},
        {"/weaponZones/0/center", "[0, 0.5, 5.5]", "/weaponZones/0", "/checkpoints/0/route/0 ends in it"},
        {"/weaponZones/0/center", "[0, 9.5, 57]", "/weaponZones/0", "respawn point of checkpoint 0"},
        {"/weaponZones/0/dir", "[0, 0, 0]", "/weaponZones/0/dir", "swings some way"},
        {"/scroll/materials/0", "\"glass\"", "/scroll/materials/0", "no piece uses material \"glass\""},
        {"/scroll/speed", "99", "/scroll/speed", "out of range"},
        {"/scenery/0/kind", "\"smoke\"", "/scenery/0/kind", "unknown value \"smoke\""},
        {"/scenery/0/startColor", "2", "/scenery/0/startColor", "out of range"},
        {"/scenery/1/marks", "0", "/scenery/1/marks", "out of range"},
        {"/scenery/2/material", "\"\"", "/scenery/2/material", "empty material"},
        {"/scenery/2/id", "\"trap01\"", "/scenery/2/id", "duplicate id \"trap01\""},
    };
    // Rows are independent of each other, so they can be added or reordered freely as long as
    // WithObjects() itself still parses.
    towerobjects::ExpectEachFaultRefused(WithObjects(), cases);
}
