/*
 * Checks the fixed texts of S_ConstName and its small lookup helpers. The first tests call them
 * directly, with no engine. The two GetData tests build a TestWorld and pass in a list that
 * GetData appends to, first with no manager created, then with a RemoteConfigManager whose entry
 * the test overwrites.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/S_ConstName.h"
#include "engine/testing/TestWorld.h"

using engine::testing::TestWorld;

TEST(S_ConstName, ConverOrder) {
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {0, "0th"},
        {11, "11th"}, {12, "12th"}, {21, "21th"}, {22, "22th"}, {-1, "-1th"},
    };
    for (const auto& [id, want] : cases) EXPECT_EQ(S_ConstName::ConverOrder(id), want) << id;
}

TEST(S_ConstName, GetNameSkin) {
    EXPECT_EQ(S_ConstName::GetNameSkin(5, 5), "zimzim");
    EXPECT_EQ(S_ConstName::GetNameSkin(14, 5), "Obblobbo");
    // With 5 as the second argument, ids 5 to 14 cover the ten skin names: 14 - 5 = 9 is the last
    // index. An id on either side, 3 or 15, comes back as its own number.
    EXPECT_EQ(S_ConstName::GetNameSkin(3, 5), "3");
    EXPECT_EQ(S_ConstName::GetNameSkin(15, 5), "15");
    // The smallest 32-bit int. Subtracting 1 from it would overflow, so the range check has to
    // cope with it before any index is computed.
    EXPECT_EQ(S_ConstName::GetNameSkin(-2147483647 - 1, 1), "-2147483648");
}

TEST(S_ConstName, Tables) {
    EXPECT_EQ(S_ConstName::Mission.size(), 7u);
    EXPECT_EQ(S_ConstName::Mission[2], "Find a way out");
    EXPECT_EQ(S_ConstName::Mission[5], "");
    EXPECT_EQ(S_ConstName::Mission[6], "Collect 3 valves to make a way out");
    EXPECT_EQ(S_ConstName::SkinName.size(), 10u);
    EXPECT_EQ(S_ConstName::MaxTouch, 104.0f);
}

TEST(S_ConstName, PromptsReadAsOneSentence) {
    EXPECT_EQ(std::string(S_ConstName::DoYouWant) + S_ConstName::AdsShield,
              "Do you want to watch ads to receive shield ?");
    // Through string_view the texts are compared; two char pointers would be compared by address.
    EXPECT_EQ(std::string_view(S_ConstName::IsOpen), "isOpen");
    EXPECT_EQ(std::string_view(S_ConstName::SetFly), "isFly");
    EXPECT_EQ(std::string_view(S_ConstName::SFX_Bear_Trap), "SFX_Bear_Trap");
}

TEST(S_ConstName, GetDataAppendsARemoteEntryWithoutClearing) {
    TestWorld world;
    const int entry = 18;
    std::vector<int> list{42};
    S_ConstName::GetData(list, entry);
    S_ConstName::GetData(list, entry);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0], 42);
    // Both calls append the same entry after the 42, so half the rest is one entry's length. With
    // three values per entry the size is 7, perEntry is 3, and list[1] is compared with list[4].
    const std::size_t perEntry = (list.size() - 1) / 2;
    EXPECT_EQ(list[1], list[1 + perEntry]);
    EXPECT_EQ(list[1], 1);  // the first map is open
}

TEST(S_ConstName, GetDataSkipsANonNumberPieceOfARemoteEntryWithALine) {
    TestWorld world;
    RemoteConfigManager* manager = nullptr;
    {
        engine::Engine& e = world.engine();
        e.BeginBatch();
        manager = world.Create("RemoteConfig").AddComponent<RemoteConfigManager>();
        e.EndBatch();
    }
    // After its wake, which loads the cached values over the entries.
    manager->RemoteData[3].Data = "4|oops||7";
    std::vector<int> list;
    S_ConstName::GetData(list, 3);
    // The empty piece between the two bars is dropped as well, so 7 directly follows 4.
    EXPECT_EQ(list, (std::vector<int>{4, 7}));
    EXPECT_TRUE(world.Logged("remote entry 3: skipped \"oops\""));

    list.clear();
    S_ConstName::GetData(list, 99);  // no such entry: nothing appended
    EXPECT_TRUE(list.empty());
}
