#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

TEST(Log, GlobalSwitchSilencesEveryLevel) {
    TestWorld world;
    Log("StartLevel {}", 3);
    Logger::SetEnabled(false);
    Log("hidden");
    LogWarning("hidden");
    LogError("hidden");
    Logger::SetEnabled(true);
    EXPECT_TRUE(world.Logged("StartLevel 3"));
    EXPECT_FALSE(world.Logged("hidden"));
}

TEST(Json, MalformedTextIsLoggedAndGivesNothing) {
    TestWorld world;
    EXPECT_FALSE(ParseJson("{\"a\": ", "remote"));
    EXPECT_TRUE(world.Logged("remote: malformed JSON"));
    auto ok = ParseJson(R"({"a": 2, "b": "x", "c": true})", "test");
    ASSERT_TRUE(ok);
    EXPECT_EQ(JsonValue(*ok, "a", 0), 2);
    EXPECT_EQ(JsonValue<std::string>(*ok, "b", ""), "x");
    EXPECT_EQ(JsonValue(*ok, "b", 5), 5);  // wrong type: the fallback
    EXPECT_EQ(JsonValue(*ok, "c", false), true);
    EXPECT_EQ(JsonValue(*ok, "missing", 1.5), 1.5);
    EXPECT_FALSE(ReadJsonFile("/nonexistent/file.json"));
}
