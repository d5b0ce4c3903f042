#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/JsonLineWriter.h"

using namespace engine;

namespace {
std::string Replaced(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

TEST(JsonLineWriter, TextIsEscapedByteForByteAsJsonWritesIt) {
    const std::string texts[] = {"",          "plain",        "quote \" and \\ back", "line\nfeed\ttab\r",
                                 "\b\f",      std::string("nul\0one\x01\x1f", 9), "del \x7f",
                                 "h\xc3\xa9llo", "broken \xff utf-8"};
    std::string buffer;
    for (const std::string& text : texts) {
        JsonLineWriter line(buffer);
        line.Value(text);
        EXPECT_EQ(buffer, Replaced(Json(text))) << "text: " << text;
    }
}

TEST(JsonLineWriter, NumbersAndFlagsMatchJsonsShortestForm) {
    const double numbers[] = {0.0,   -0.0,    1800.0, 0.1,     1.0 / 60.0, 541.3333333333,
                              1e-7,  1e21,    1e15,   1234567890123456789.0, -2.5,
                              std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    std::string buffer;
    for (double number : numbers) {
        JsonLineWriter line(buffer);
        line.Value(number);
        EXPECT_EQ(buffer, Json(number).dump()) << "number: " << number;
    }
    JsonLineWriter line(buffer);
    line.BeginArray();
    line.Value(true);
    line.Value(false);
    line.EndArray();
    EXPECT_EQ(buffer, "[true,false]");
}

TEST(JsonLineWriter, NestedObjectsAndArraysKeepCallOrderAndReuseTheBuffer) {
    std::string buffer;
    {
        JsonLineWriter first(buffer);
        first.Value("a line longer than the one that follows it");
    }
    JsonLineWriter line(buffer);
    line.BeginObject();
    line.Field("event", "level_start");
    line.Key("parameters");
    line.BeginArray();
    for (int i = 0; i < 2; ++i) {
        line.BeginObject();
        line.Field("name", "n");
        line.Field("value", static_cast<double>(i));
        line.EndObject();
    }
    line.EndArray();
    line.Key("empty");
    line.BeginArray();
    line.EndArray();
    line.Field("time", 1.5);
    line.EndObject();

    Json expected = Json::object();
    expected["event"] = "level_start";
    expected["parameters"] = Json::array({Json{{"name", "n"}, {"value", 0.0}}, Json{{"name", "n"}, {"value", 1.0}}});
    expected["empty"] = Json::array();
    expected["time"] = 1.5;
    EXPECT_EQ(buffer, expected.dump());
}
