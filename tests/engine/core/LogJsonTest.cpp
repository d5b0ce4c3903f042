/*
 * Checks the global log switch and the JSON helpers that parse, read and write without failing on
 * bad input. Parsing and file reading give an empty result on failure, and JsonValue gives the
 * caller's fallback when a key is missing or its value does not fit the wanted type. The cases go
 * through malformed text, text that is not UTF-8, numbers out of range and nesting too deep. Log
 * lines are looked up through the test world, which has to exist before the call that logs.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

TEST(Log, GlobalSwitchSilencesEveryLevel) {
    TestWorld world;
    Log("StartLevel {}", 3);
    // The switch is static, not part of the world, so it has to be turned on again before the test
    // ends or later tests would run with logging off.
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
    // The second argument names the source and becomes the prefix of the log line.
    EXPECT_FALSE(ParseJson("{\"a\": ", "remote"));
    EXPECT_TRUE(world.Logged("remote: malformed JSON"));
    auto ok = ParseJson(R"({"a": 2, "b": "x", "c": true})", "test");
    ASSERT_TRUE(ok);
    // The fallback's type decides what is read: 0 asks for an int, 1.5 for a double. Text needs
    // the type spelled out, since "" alone would be a char pointer.
    EXPECT_EQ(JsonValue(*ok, "a", 0), 2);
    EXPECT_EQ(JsonValue<std::string>(*ok, "b", ""), "x");
    EXPECT_EQ(JsonValue(*ok, "b", 5), 5);  // wrong type: the fallback
    EXPECT_EQ(JsonValue(*ok, "c", false), true);
    EXPECT_EQ(JsonValue(*ok, "missing", 1.5), 1.5);
    EXPECT_FALSE(ReadJsonFile("/nonexistent/file.json"));
}

TEST(Json, WritingTextThatIsNotUtf8StillWritesReadableJson) {
    TestWorld world;
    const std::string path = ::testing::TempDir() + "ft_json_not_utf8.json";
    // The byte 0xE9 opens a three-byte UTF-8 sequence, but the text ends there. Only the level is
    // compared after reading back, because the name cannot return byte for byte.
    Json value = {{"name", std::string("caf\xe9")}, {"level", 3}};
    EXPECT_TRUE(WriteJsonFile(path, value));
    auto back = ReadJsonFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(JsonValue(*back, "level", 0), 3);
    EXPECT_FALSE(WriteJsonFile("/nonexistent/dir/file.json", value));
    std::remove(path.c_str());
}

TEST(Json, WholeNumbersOutOfTheirTypesRangeGiveTheFallback) {
    auto j = ParseJson(R"({"huge": 1e30, "negative": -5, "fraction": 2.9, "big": 10000000000,
                          "top": 18446744073709551615, "small": -3.5})",
                       "test");
    ASSERT_TRUE(j);
    // These must not wrap. Cut to 32 bits, 10000000000 would become 1410065408 and
    // 18446744073709551615 would become -1; the caller gets 7 for both.
    EXPECT_EQ(JsonValue(*j, "huge", 7), 7);
    EXPECT_EQ(JsonValue(*j, "big", 7), 7);
    EXPECT_EQ(JsonValue(*j, "top", 7), 7);
    // A negative number has no unsigned counterpart, so the fallback is used instead of a huge
    // wrapped value.
    EXPECT_EQ(JsonValue(*j, "negative", 7u), 7u);
    EXPECT_EQ(JsonValue(*j, "small", 7u), 7u);
    EXPECT_EQ(JsonValue(*j, "negative", 7), -5);
    // Fractions are cut towards zero, neither rounded nor floored: 2.9 gives 2 and -3.5 gives -3.
    EXPECT_EQ(JsonValue(*j, "fraction", 7), 2);
    EXPECT_EQ(JsonValue(*j, "small", 7), -3);
    EXPECT_EQ(JsonValue<std::int64_t>(*j, "big", 7), 10000000000);
    EXPECT_FLOAT_EQ(JsonValue(*j, "fraction", 0.0f), 2.9f);
}

TEST(Json, TextNestedBeyondTheLimitIsRefusedWithALogLine) {
    TestWorld world;
    // Repeats the opening text, adds the inside and repeats the closing text: depth 2 with "[" and
    // "]" gives "[[]]". An empty closing text leaves everything open.
    const auto nested = [](std::size_t depth, std::string_view open, std::string_view close,
                           std::string_view inside = "") {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        text += inside;
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text;
    };
    struct Case {
        std::string name;
        std::string text;
        bool accepted;
    };
    // The last row holds 2000 brackets and an escaped quote inside one string, so its real depth
    // is 1. A scan that took the escaped quote for the string's end would misread what follows.
    const Case cases[] = {
        {"arrays at the limit", nested(kMaxJsonDepth, "[", "]"), true},
        {"objects at the limit", nested(kMaxJsonDepth, "{\"a\":", "}", "1"), true},
        {"one level beyond", nested(kMaxJsonDepth + 1, "[", "]"), false},
        // 320 KB: far inside a fetch's size limit, far beyond any stack.
        {"three hundred thousand levels", nested(160000, "[", "]"), false},
        {"unclosed and deep", nested(200000, "[", ""), false},
        {"brackets inside strings do not count", "[\"" + nested(1000, "[", "{") + "\\\"]\"]", true},
    };
    for (const auto& c : cases) {
        // Without this, a refusal logged by an earlier case would satisfy the check for a later
        // one.
        world.ClearLog();
        auto value = ParseJson(c.text, "remote");
        EXPECT_EQ(value.has_value(), c.accepted) << c.name;
        // Accepted values must survive being written and parsed again, which also shows that the
        // limit does not refuse the parser's own deepest output.
        if (value) EXPECT_EQ(ParseJson(value->dump(), "again"), value) << c.name;
        if (!c.accepted) EXPECT_TRUE(world.Logged("remote: ")) << c.name;
    }
    world.ClearLog();
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1, "{\"a\":", "}", "1"), "remote"));
    EXPECT_TRUE(world.Logged("remote: nested deeper than 128 levels"));
}

TEST(Json, FloatsBeyondTheirTypesRangeGiveTheFallback) {
    auto j = ParseJson(R"({"huge": 1e300, "fine": -2.5, "text": "1"})", "test");
    ASSERT_TRUE(j);
    // 1e300 is far above the largest float, about 3.4e38, and would turn into infinity; a double
    // holds it, so the next line gets the number itself.
    EXPECT_EQ(JsonValue(*j, "huge", 7.0f), 7.0f);
    EXPECT_EQ(JsonValue(*j, "huge", 7.0), 1e300);
    EXPECT_EQ(JsonValue(*j, "fine", 7.0f), -2.5f);
    EXPECT_EQ(JsonValue(*j, "text", 7.0f), 7.0f);
}
