// Tower files: every kind of fault is refused at its JSON path with its reason, and the
// shipped towers pass the same checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Scenes/towers/TowerFile.h"
#include "Scenes/towers/TowerReach.h"
#include "engine/core/ContentPath.h"
#include "game/towers/TowerFixtures.h"
#include "support/TempDirectory.h"

// Checks the tower and game loaders against files on disk: shipped content must load without a
// single issue, and each broken fixture must be refused at a known path. Other tests build their
// input on the spot, from inline text, a temporary directory or a damaged copy of the small
// fixture. Nearly all share one pattern: a TowerIssues goes into the loader, the returned optional
// says whether the file was taken, and the issues say why not. The remaining ones pin the reach
// figures and compare the committed towers with their generator.
TEST(TowerFile, TheSmallFixtureAndEveryShippedTowerAreValid) {
    std::vector<std::string> files = TowerFile::ContentTowerFiles();
    // The exact count keeps a short or empty listing from passing the loop unnoticed; adding a
    // tower means changing it here and in the game file test.
    ASSERT_EQ(files.size(), 5u);
    files.push_back(TowerFixture("valid_small.json"));
    for (const std::string& f : files) {
        TowerIssues issues(f);
        EXPECT_TRUE(TowerFile::LoadTower(f, issues).has_value()) << f;
        std::ostringstream lines;
        issues.Print(lines);
        // A returned tower is not enough; a good file must also leave no issue behind.
        EXPECT_TRUE(issues.empty()) << lines.str();
    }
}

TEST(TowerFile, GustTowerHoldsAFullClimb) {
    TowerIssues issues;
    const auto t = TowerFile::LoadTower(engine::ContentPath("towers/tower1.json"), issues);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "Gust Tower");
    EXPECT_GE(t->checkpoints.size(), 38u);
    // The zone table of the map controller reaches zone 15.
    EXPECT_GE(t->zones.size(), 16u);
    // Measured from the start to the last checkpoint's respawn point, so the goal's own height
    // does not count.
    EXPECT_GT(t->checkpoints.back().respawn.y - t->level.startPos.y, 200.0f);
    // Every section asks for a move of its own: all of them appear along the climb.
    std::set<RouteMove> moves;
    // A set, since only the presence of a move matters. Only routes to checkpoints are gathered,
    // so a move found solely on the goal's route would not satisfy the loop below.
    for (const TowerCheckpoint& c : t->checkpoints)
        for (const RouteStep& s : c.route) moves.insert(s.move);
    for (RouteMove m : {RouteMove::Run, RouteMove::Jump, RouteMove::Slide, RouteMove::Climb,
                        RouteMove::WaitPlatform, RouteMove::Ride, RouteMove::Teleport})
        EXPECT_TRUE(moves.count(m)) << static_cast<int>(m);
}

TEST(TowerFile, EachBrokenFixtureIsRefusedAtItsPathWithItsReason) {
    // The path is a JSON pointer into the fixture; an empty one stands for the text as a whole,
    // used where it cannot be read as JSON or nests too deep. The reason is a fragment of the
    // message, not its full wording.
    struct Case {
        const char* file;
        const char* path;
        const char* reason;
    };
    // Rewording a message in the loader or moving its path breaks the matching row. Some faults
    // are reported at a container instead of one field, such as a route that ends outside its
    // checkpoint, because no single step is to blame.
    const Case cases[] = {
        {"bad_malformed.json", "", "malformed JSON"},
        {"bad_too_deep.json", "", "nested deeper"},
        {"bad_unknown_key.json", "/pieces/0/colour", "unknown key"},
        {"bad_wrong_type.json", "/mapId", "expected a whole number"},
        {"bad_missing_field.json", "/checkpoints/0/respawn", "missing"},
        {"bad_out_of_range.json", "/platforms/0/speed", "out of range"},
        {"bad_unknown_move.json", "/checkpoints/0/route/0/move", "unknown value \"fly\""},
        {"bad_bad_version.json", "/version", "is not 1.0"},
        {"bad_duplicate_id.json", "/pieces/1/id", "duplicate id \"block01\""},
        {"bad_dangling_platform.json", "/checkpoints/1/route/1/platform", "no platform with id"},
        {"bad_dangling_path.json", "/zones/0/orders/0/path", "no path with id"},
        {"bad_no_checkpoint.json", "/checkpoints", "at least one checkpoint"},
        {"bad_marker_materials.json", "/checkpoints/1/materials", "two material names"},
        {"bad_empty_orders.json", "/zones/1/orders", "empty order list"},
        {"bad_teleport_index.json", "/teleports/0/data", "outside the 1 targets"},
        {"bad_jump_too_long.json", "/checkpoints/0/route/1/to", "a jump of 7.00"},
        {"bad_ledge_too_high.json", "/checkpoints/0/route/3/to", "a ledge 5.50 high"},
        {"bad_slide_bar_too_low.json", "/checkpoints/0/route/5/to", "a slide needs"},
        {"bad_slide_off_ground.json", "/checkpoints/0/route/5/to", "leaves the ground"},
        {"bad_run_into_slide_bar.json", "/checkpoints/0/route/5/to", "slide under it"},
        {"bad_respawn_on_nothing.json", "/checkpoints/0/respawn", "stands on nothing"},
        {"bad_route_ends_outside.json", "/checkpoints/0/route", "ends outside the checkpoint"},
        {"bad_out_of_order.json", "/checkpoints/0/route/0/to", "\"cp02\" out of order"},
        {"bad_platform_still.json", "/platforms/0/waypoints/1", "same place"},
        {"bad_zone_in_air.json", "/zones/0/position", "stands on nothing"},
        {"bad_void_too_high.json", "/voidZone", "below the lowest place"},
        {"bad_device_dangling_target.json", "/devices/0/actionFinish/0/target", "no device or part with id"},
        {"bad_device_unknown_member.json", "/devices/0/actionFinish/0/member", "unknown value \"Open\""},
        {"bad_device_member_of_part.json", "/devices/0/actionFinish/0/member", "a part has no member"},
        {"bad_device_dangling_partner.json", "/devices/1/partner", "no device with id \"lever02\""},
        {"bad_device_wrong_type.json", "/devices/0/parts/0/timeRo", "expected a number"},
        {"bad_device_out_of_range.json", "/devices/0/parts/0/timeRo", "out of range"},
        {"bad_device_key_unnamed.json", "/devices/1/typeKey", "names it"},
        {"bad_device_out_of_reach.json", "/devices/0/center", "walking probe"},
        {"bad_arena_return_on_nothing.json", "/arena/posStart", "stands on nothing"},
        {"bad_arena_on_route.json", "/arena", "every climber would go in"},
        {"bad_marker_material_empty.json", "/checkpoints/1/materials", "both material names"},
        {"bad_respawn_outside_volume.json", "/checkpoints/0/respawn", "outside its checkpoint's volume"},
        {"bad_mission_not_played.json", "/checkpoints/0/mission", "\"Find_the_Key\" asks for what"},
        {"bad_zone_table.json", "/zones", "starts spawn zone 10; the tower has 10 zones"},
        {"bad_run_over_gap.json", "/checkpoints/0/route/1/to", "crosses a gap"},
        {"bad_object_on_respawn.json", "/boosterStands/0", "overlaps the respawn point of checkpoint 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The issue list is named after the full fixture path, which is then both the file loaded
        // and the prefix expected in the output.
        TowerIssues issues(TowerFixture(c.file));
        EXPECT_FALSE(TowerFile::LoadTower(issues.file(), issues).has_value());
        std::ostringstream lines;
        issues.Print(lines);
        EXPECT_TRUE(issues.Has(c.path, c.reason)) << lines.str();
        // rfind with position 0 can match only at the very beginning, so this asks whether the
        // printed text starts with the file name, without searching the rest.
        EXPECT_EQ(lines.str().rfind(issues.file() + ": ", 0), 0u) << lines.str();
    }
}

TEST(TowerFile, EveryFaultOfAFileIsReportedNotJustTheFirst) {
    // Well-formed JSON with independent faults at several depths: a number as name, two numbers
    // for origin, an extra level key, a negative void zone side and a goal with nothing in it.
    // Stopping at any one of them would lose the others.
    const std::string text = R"({"version": "0.9", "id": "", "name": 3, "mapId": 9, "origin": [0, 0],
        "level": {"startPos": [0, 0, 0], "maxMapYValue": 10, "startYaw": 0, "extra": 1},
        "pieces": [], "voidZone": {"id": "v", "center": [0, -30, 0], "size": [1, 1, -1]},
        "checkpoints": [], "goal": {}, "zones": []})";
    TowerIssues issues("inline");
    EXPECT_FALSE(TowerFile::ParseTower(text, issues).has_value());
    // An empty reason accepts any message, so only the paths are pinned here. An empty goal must
    // yield one issue for each field it lacks.
    for (const char* path : {"/name", "/mapId", "/origin", "/level/extra", "/voidZone/size", "/goal/posGoal",
                             "/goal/route"})
        EXPECT_TRUE(issues.Has(path, "")) << path;
}

TEST(TowerFile, TheGameFileNamesFiveDistinctTowersInMapOrderFarApart) {
    TowerIssues ok;
    // Receives the towers the game file names; the later calls leave this argument out.
    std::vector<TowerData> towers;
    const auto game = TowerFile::LoadGame(TowerFile::ContentGameFile(), ok, &towers);
    ASSERT_TRUE(game);
    EXPECT_EQ(towers.size(), 5u);
    EXPECT_EQ(game->arenaVariants.size(), 3u);

    // A small content tree in which tower1 is the only tower that exists. It is a copy of the
    // small fixture, whose map id is 0, so it fits the first place in the list and no other.
    TempDirectory dir;
    std::filesystem::create_directories(dir / "towers");
    std::filesystem::copy_file(TowerFixture("valid_small.json"), dir / "towers" / "tower1.json");
    const std::string file = dir.File("game.json");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadGame reads it.
    std::ofstream(file) << R"({"version": "1.0", "maps": ["tower1", "ghost", "tower1", "../x"],
        "MaxAiActivity": 0, "arena": {"origin": [0, 0, 0], "posTeleMinigame": [0, 0, 0], "variants": []}})";
    TowerIssues issues(file);
    EXPECT_FALSE(TowerFile::LoadGame(file, issues));
    EXPECT_TRUE(issues.Has("/MaxAiActivity", "out of range"));
    // Opening the file again truncates it. The text differs only in MaxAiActivity, now in range,
    // so what is refused this time is the list of maps and the arena.
    std::ofstream(file) << R"({"version": "1.0", "maps": ["tower1", "ghost", "tower1", "../x"],
        "MaxAiActivity": 5, "arena": {"origin": [0, 0, 0], "posTeleMinigame": [0, 0, 0], "variants": []}})";
    TowerIssues more(file);
    EXPECT_FALSE(TowerFile::LoadGame(file, more));
    EXPECT_TRUE(more.Has("/maps", "expected the 5 towers"));
    EXPECT_TRUE(more.Has("/maps/1", "no tower with id \"ghost\""));
    // The second tower1 earns two issues at the same path: it repeats entry 0, and its map id 0
    // does not match its place 2.
    EXPECT_TRUE(more.Has("/maps/2", "listed twice"));
    EXPECT_TRUE(more.Has("/maps/2", "map id 0, not 2"));
    EXPECT_TRUE(more.Has("/maps/3", "no tower with id \"../x\""));
}

// These relations tie the route checks' limits to the jump arc. A landing at take-off height gets
// the full length, one at the peak gets half of it because the peak lies midway, one above the
// peak gets zero, and a lower landing gets more than the full length.
TEST(TowerFile, ReachFiguresFollowThePlayersPinnedTuning) {
    EXPECT_NEAR(TowerReach::JumpReach(0.0f), TowerReach::jumpLength, 0.01f);
    EXPECT_NEAR(TowerReach::JumpReach(TowerReach::jumpHeight), TowerReach::jumpLength * 0.5f, 0.01f);
    EXPECT_EQ(TowerReach::JumpReach(TowerReach::jumpHeight + 0.1f), 0.0f);
    EXPECT_GT(TowerReach::JumpReach(-3.0f), TowerReach::jumpLength);
    EXPECT_GT(TowerReach::DoubleJumpReach(TowerReach::doubleJumpHeight - 0.1f), 0.0f);
    // Height grows with the square of the argument: doubling 3 to 6 gives four times 28.3, or
    // 113.2.
    EXPECT_FLOAT_EQ(TowerReach::PadHeight(3.0f), 28.3f);
    EXPECT_FLOAT_EQ(TowerReach::PadHeight(6.0f), 4.0f * 28.3f);
}

TEST(TowerFile, CommittedTowersAreTheGeneratorsOutput) {
    // Only an exit status of zero counts as having python3; without it the test is skipped, not
    // failed, and the redirection keeps the probe out of the test output.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::filesystem::path root = std::filesystem::path(engine::ContentDirectory()).parent_path();
    // The quotes keep a checkout path with spaces in one argument. The script's exit status is the
    // whole verdict.
    const std::string command = "python3 '" + (root / "tools" / "towergen.py").string() + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/towergen.py and commit its output";
}

TEST(TowerFile, DamagedTextIsRefusedWithAReasonNeverACrash) {
    std::ifstream in(TowerFixture("valid_small.json"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(text.empty());
    // Cut short anywhere, or with a character turned into another.
    std::vector<std::string> damaged;
    // Begins with the empty text and moves on by a fortieth of the length: 4000 characters give
    // cuts at 0, 100, 200 up to 3900. The fixture must hold at least 40 characters, or the step
    // would be zero and the loop would not end.
    for (std::size_t cut = 0; cut < text.size(); cut += text.size() / 40) damaged.push_back(text.substr(0, cut));
    std::uint32_t seed = 12345;
    for (int i = 0; i < 60; ++i) {
        // A fixed seed and unsigned wrap-around give the same damage on every run, so a failure
        // can be repeated. The first round turns 12345 into 87628868.
        seed = seed * 1664525u + 1013904223u;
        std::string t = text;
        // The literal has 15 characters, so index 15 picks its terminating null, which makes a
        // null byte one of the 16 replacements. In the first round 87628868 >> 16 is 1337, and
        // 1337 % 16 is 9, the character '9'.
        t[seed % t.size()] = "{}[]\",:0-9.ex \x01"[(seed >> 16) % 16];
        damaged.push_back(t);
    }
    for (const std::string& t : damaged) {
        TowerIssues issues("damaged");
        const bool taken = TowerFile::ParseTower(t, issues).has_value();
        // Some damage is harmless, such as a changed letter in a name, so being accepted is no
        // failure. What must hold is that exactly one is true: the tower was taken, or at least
        // one issue was reported.
        EXPECT_NE(taken, !issues.empty());
    }
}
