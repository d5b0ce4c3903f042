// A tower's devices and arena entry: read with their defaults, every fault refused at its
// path (dangling ids, members a target lacks, wrong types, ranges), and a file without
// them as valid as before.
#include <gtest/gtest.h>

#include <sstream>

#include "Scenes/towers/TowerFile.h"
#include "game/towers/TowerDeviceFixture.h"

using engine::Json;
using engine::Vector3;
using towerdevices::WithDevices;

namespace {

// Feeds tower JSON built in memory to the text parser and checks both outcomes: the values that
// come out of a good file, and the path and reason reported for a bad one. Parse turns the Json
// back into text because ParseTower takes text, and leaves the collected faults in the caller's
// issues. The first test reads the whole device fixture and then the small tower without it. The
// second hands a table of single edits to ExpectEachFaultRefused, which applies each to its own
// copy of the fixture.
std::optional<TowerData> Parse(const Json& t, TowerIssues& issues) { return TowerFile::ParseTower(t.dump(), issues); }

}  // namespace

// Values the fixture spells out and values it leaves out are checked side by side, so a changed
// default or an edit to the fixture's JSON shows up here.
TEST(TowerDevices, DevicesPartsEventsAndTheArenaEntryAreReadWithTheirDefaults) {
    TowerIssues issues("devices");
    const std::optional<TowerData> t = Parse(WithDevices(), issues);
    std::ostringstream lines;
    issues.Print(lines);
    // The faults are printed first so that a refusal shows its reasons; it has to be an ASSERT
    // because everything below dereferences t.
    ASSERT_TRUE(t.has_value()) << lines.str();
    const auto& d = t->objects.devices;
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].typeItem, typeItem::Rotation);
    EXPECT_TRUE(d[0].isLoop);
    // lever01 has no click, typeKey or hint key, so this check and the ones on typeKey and hasHint
    // pin defaults.
    EXPECT_FALSE(d[0].click);
    EXPECT_EQ(d[0].typeMainItem, typeMainItem::turnLight);
    EXPECT_FLOAT_EQ(d[0].colorTarget.b, 1.0f);
    EXPECT_EQ(d[0].typeKey, typeKey::none);
    EXPECT_EQ(d[0].partner, "breaker01");
    EXPECT_FALSE(d[0].hasHint);
    ASSERT_EQ(d[0].parts.size(), 2u);
    const TowerDevicePart& gate = d[0].parts[0];
    EXPECT_EQ(gate.kind, TowerPartKind::Move);
    EXPECT_EQ(gate.role, TowerPartRole::Finish) << "finishing is the default role";
    // gate01 names neither role nor solid: a part is solid and belongs to the finish unless the
    // file says otherwise, as flap01 does with both.
    EXPECT_TRUE(gate.solid);
    EXPECT_EQ(gate.target, Vector3(3, 6.5f, 14.5f));
    EXPECT_EQ(gate.ease, engine::Ease::InOutQuad);
    EXPECT_EQ(gate.nameAudio, nameAudio::door_lift);
    EXPECT_EQ(d[0].parts[1].role, TowerPartRole::Start);
    // flap01 gives no timeRo or ease, so one second's worth of 1.0 and Linear are the defaults,
    // against the 0.5 and InOutQuad set on gate01.
    EXPECT_FLOAT_EQ(d[0].parts[1].timeRo, 1.0f);
    EXPECT_EQ(d[0].parts[1].ease, engine::Ease::Linear);
    ASSERT_EQ(d[0].actionFinish.size(), 2u);
    EXPECT_EQ(d[0].actionFinish[1].target, "breaker01");
    EXPECT_EQ(d[0].actionFinish[1].member, TowerEventMember::ShowTutorial);
    // click is a key of its own, while hasHint has none in the file: it follows from the hint
    // position being given.
    EXPECT_TRUE(d[1].click && d[1].hasHint);
    EXPECT_EQ(d[1].parts[0].kind, TowerPartKind::Smash);
    EXPECT_EQ(d[1].actionStart[0].member, TowerEventMember::Hide);

    ASSERT_TRUE(t->objects.arena.has_value());
    EXPECT_EQ(t->objects.arena->countBot, 3);
    EXPECT_FLOAT_EQ(t->objects.arena->posStartYaw, 90.0f);

    // A fresh issue list keeps this parse apart from the first. Absent devices become an empty
    // list, but an absent arena becomes an empty optional, so callers must test it before use.
    TowerIssues plain("plain");
    const std::optional<TowerData> bare = Parse(towerobjects::SmallTower(), plain);
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->objects.devices.empty());
    EXPECT_FALSE(bare->objects.arena.has_value());
}

TEST(TowerDevices, EachFaultIsRefusedAtItsPathWithItsReason) {
    // Each row is pointer, new value, expected path, expected reason. The path may differ from the
    // pointer: making lever01 a GetKey is reported at typeKey, which it now lacks, and an arena
    // renamed lever01 is reported at the device. The numbers are chosen against the fixture:
    // lever01 is 2.5 high, so at centre height 1.75 it spans 0.5 to 3 and meets a probe at 2.5,
    // but at 4 it spans 2.75 to 5.25 and is missed.
    const towerobjects::FaultCase cases[] = {
        {"/devices/0/colour", "1", "/devices/0/colour", "unknown key"},
        {"/devices/0/typeItem", "\"Push\"", "/devices/0/typeItem", "unknown value \"Push\""},
        {"/devices/0/colorStart", "[1, 0, 0]", "/devices/0/colorStart", "four numbers"},
        {"/devices/0/colorStart", "[1, 0, 2, 1]", "/devices/0/colorStart/2", "[0, 1]"},
        {"/devices/0/material", "\"\"", "/devices/0/material", "empty material"},
        {"/devices/0/center", "[3, 4, 12]", "/devices/0/center", "walking probe (2.5 above the floor) misses it"},
        {"/devices/0/id", "\"block02\"", "/devices/0/id", "duplicate id \"block02\""},
        {"/devices/1/parts/0/id", "\"lever01\"", "/devices/1/parts/0/id", "duplicate id \"lever01\""},
        {"/devices/0/typeItem", "\"GetKey\"", "/devices/0/typeKey", "names it"},
        {"/devices/0/isRemoveKey", "true", "/devices/0/isRemoveKey", "does not ask for"},
        {"/devices/0/partner", "\"lever01\"", "/devices/0/partner", "not its own partner"},
        {"/devices/0/partner", "\"gate01\"", "/devices/0/partner", "no device with id \"gate01\""},
        {"/devices/0/actionFinish/0/target", "\"lever99\"", "/devices/0/actionFinish/0/target", "no device or part"},
        {"/devices/0/actionFinish/0/member", "\"Open\"", "/devices/0/actionFinish/0/member", "unknown value \"Open\""},
        {"/devices/0/actionFinish/0/target", "\"gate01\"", "/devices/0/actionFinish/0/member",
         "a part has no member \"FinishLoop\""},
        {"/devices/1/actionStart/0/target", "\"lever01\"", "/devices/1/actionStart/0/member",
         "a device has no member \"Hide\""},
        {"/devices/0/actionFinish/1/target", "\"lever01\"", "/devices/0/actionFinish/1/member", "no hint to show"},
        {"/devices/0/parts/0/timeRo", "\"slow\"", "/devices/0/parts/0/timeRo", "expected a number"},
        {"/devices/0/parts/0/timeRo", "0", "/devices/0/parts/0/timeRo", "out of range"},
        {"/devices/0/parts/0/target", "[3, 2, 14.5]", "/devices/0/parts/0/target", "would not move"},
        {"/devices/0/parts/1/target", "[-400, 0, 0]", "/devices/0/parts/1/target", "[-360, 360]"},
        {"/devices/0/parts/1/target", "[0, 0, 0]", "/devices/0/parts/1/target", "would not turn"},
        {"/devices/1/parts/0/target", "[0, 0, 0]", "/devices/1/parts/0/target", "a smash part has no target"},
        {"/devices/1/parts/0/pivot", "[0, 9, 57]", "/devices/1/parts/0", "holds /checkpoints/0/respawn"},
        {"/devices/0/parts/0/size", "[1, 0, 1]", "/devices/0/parts/0/size", "every side"},
        {"/arena/posStart", "[-1.5, 5, 12.5]", "/arena/posStart", "stands on nothing"},
        {"/arena/posStart", "[-3, 0, 12.5]", "/arena/posStart", "lies in the entry"},
        {"/arena/center", "[0, 1.5, 15.3]", "/arena", "holds /checkpoints/0/route/2"},
        {"/arena/countBot", "11", "/arena/countBot", "bots to beat"},
        {"/arena/countBot", "0", "/arena/countBot", "out of range"},
        {"/arena/afterCheckpoint", "3", "/arena/afterCheckpoint", "the tower has 2 checkpoints"},
        {"/arena/id", "\"lever01\"", "/devices/0/id", "duplicate id \"lever01\""},
    };
    // A row passes when its own fault is among those reported, so side effects are allowed:
    // renaming lever01 also leaves events that still call the old id.
    towerobjects::ExpectEachFaultRefused(WithDevices(), cases);
}
