#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"
#include "support/OneShotServer.h"
#include "support/TempDirectory.h"
#include "platform/remoteconfig/HandOverQueue.h"
#include "platform/remoteconfig/RemoteConfigStandIn.h"
#include "platform/remoteconfig/RemoteConfigStandInSetup.h"

namespace {

using platform::DependencyStatus;
using platform::LastFetchStatus;
using platform::RemoteConfigStandIn;
using platform::RemoteConfigStandInSettings;

// A stand-in on a hand-driven clock: each Frame() moves it one frame on and pumps.
class StandInTest : public ::testing::Test {
public:
    RemoteConfigStandIn& Make(RemoteConfigStandInSettings settings,
                              std::string activatedPath = "") {
        service = std::make_unique<RemoteConfigStandIn>(
            std::move(settings), [this] { return now; }, 7, std::move(activatedPath));
        return *service;
    }
    // The clock moves before the pump, since work posted at the current reading is not due until a
    // later one. Public, like the rest of the fixture, because FramesUntil calls it from outside
    // the class.
    void Frame() {
        now += 1.0 / 60.0;
        service->Pump();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Takes the text of a JSON object and wraps it under "values", the key a fetch looks for. The
    // file name is fixed, so a test has one such source at a time.
    std::string Source(const std::string& values) {
        return files.Write("remote.json", "{\"values\":" + values + "}");
    }

    double now = 0.0;
    TempDirectory files;
    // Declared last so that it is destroyed first, while the clock reading its callback refers to
    // still exists.
    std::unique_ptr<RemoteConfigStandIn> service;
};

// Two rules are checked together: nothing runs at the clock reading it was posted at, and what is
// due runs in posting order. From 10.0 the frames give 1 and 3, then 4, then 2.
TEST(HandOverQueue, AnswersInALaterFrameAfterTheDelay) {
    double now = 10.0;
    platform::HandOverQueue queue([&] { return now; });
    std::vector<int> order;
    queue.Post(0.0, [&] { order.push_back(1); });
    queue.Post(0.05, [&] { order.push_back(2); });
    queue.Post(0.0, [&] {
        order.push_back(3);
        // Posted from inside a running pump, at the reading that pump works on, so it has to wait
        // for the next one. Without that wait, a callback that posts itself again could keep one
        // pump going forever.
        queue.Post(0.0, [&] { order.push_back(4); });
    });
    queue.Pump();  // same clock reading as the calls: nothing yet
    EXPECT_TRUE(order.empty());
    now += 1.0 / 60.0;
    queue.Pump();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    now += 1.0 / 60.0;
    queue.Pump();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    // Three sixtieths add up to the 0.05 delay, so 2 falls due right at this reading. There is no
    // spare frame here: changing the step or the delay shifts the expected order.
    now += 1.0 / 60.0;
    queue.Pump();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 2}));
}

TEST(RemoteConfigStandInText, GettersConvertTheTextTheWayTheServiceDoes) {
    struct Case {
        const char* text;
        bool asBool;
        std::int64_t asLong;
        double asDouble;
    };
    // The rows pin the edges: "42" is a number but not true, "yes" is true but not a number, and
    // "2.75" is cut to 2. "5|15|30" gives 0 and not its leading 5, and 4294967301 would shrink to
    // 5 in 32 bits.
    const Case cases[] = {
        {"True", true, 0, 0.0},    {"true", true, 0, 0.0},
        {"1", true, 1, 1.0},       {"yes", true, 0, 0.0},
        {"False", false, 0, 0.0},  {"0", false, 0, 0.0},
        {"", false, 0, 0.0},       {"42", false, 42, 42.0},
        {" -7 ", false, -7, -7.0}, {"4294967301", false, 4294967301LL, 4294967301.0},
        {"2.75", false, 2, 2.75},  {"1e3", false, 1000, 1000.0},
        {"abc", false, 0, 0.0},    {"5|15|30", false, 0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoteConfigStandIn::TextToBool(c.text), c.asBool) << c.text;
        EXPECT_EQ(RemoteConfigStandIn::TextToLong(c.text), c.asLong) << c.text;
        EXPECT_DOUBLE_EQ(RemoteConfigStandIn::TextToDouble(c.text), c.asDouble) << c.text;
    }
    // A JSON string comes out bare, without quotes or escapes, while other values come out as
    // compact JSON text. That lets a caller parse an object again from GetString.
    EXPECT_EQ(RemoteConfigStandIn::ValueText(engine::Json(false)), "false");
    EXPECT_EQ(RemoteConfigStandIn::ValueText(engine::Json(12)), "12");
    EXPECT_EQ(RemoteConfigStandIn::ValueText(engine::Json("a\r\nb")), "a\r\nb");
    EXPECT_EQ(RemoteConfigStandIn::ValueText(engine::Json::parse(R"({"IsOffAds":true})")),
              R"({"IsOffAds":true})");
}

TEST_F(StandInTest, DefaultsAnswerUntilFetchedValuesAreActivated) {
    RemoteConfigStandInSettings settings;
    settings.latency = 0.5;
    // Each fetched value differs from the default set below, so a getter shows which of the two
    // layers answered. "ratio" is left out on purpose, to see a default outlive the activation.
    settings.source = Source(R"({"flag": false, "count": 4294967301, "text": "a|b\r\n"})");
    auto& rc = Make(settings);

    bool defaultsSet = false;
    // The flag is given as the text "True" and read back as a boolean, so defaults go through the
    // same text conversion as fetched values.
    rc.SetDefaults({{"flag", std::string("True")},
                    {"count", std::int64_t{5}},
                    {"ratio", 1.5},
                    {"text", std::string("x")}},
                   [&] { defaultsSet = true; });
    EXPECT_FALSE(defaultsSet);
    Frame();
    EXPECT_TRUE(defaultsSet);
    EXPECT_TRUE(rc.GetBoolean("flag"));
    EXPECT_EQ(rc.GetLong("count"), 5);
    EXPECT_DOUBLE_EQ(rc.GetDouble("ratio"), 1.5);
    EXPECT_EQ(rc.GetString("missing"), "");

    bool fetched = false;
    rc.Fetch(0.0, [&] { fetched = true; });
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Pending);
    // 29 frames are 0.483 seconds, short of the 0.5 latency, and two more make 0.517. Frame 30
    // would land on the limit itself, where rounding decides, so it is stepped over.
    Frames(29);
    EXPECT_FALSE(fetched) << "answers only after its latency";
    Frames(2);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Success);
    EXPECT_TRUE(rc.GetBoolean("flag")) << "fetched values wait for activation";

    bool changed = false;
    rc.Activate([&](bool c) { changed = c; });
    Frame();
    EXPECT_TRUE(changed);
    EXPECT_FALSE(rc.GetBoolean("flag"));
    EXPECT_EQ(rc.GetLong("count"), 4294967301LL);
    EXPECT_EQ(rc.GetString("text"), "a|b\r\n");
    EXPECT_DOUBLE_EQ(rc.GetDouble("ratio"), 1.5)
        << "keys the fetch did not bring keep their defaults";
}

TEST_F(StandInTest, DependencyCheckAnswersTheConfiguredStatusNextFrame) {
    RemoteConfigStandInSettings settings;
    settings.dependencyStatus = DependencyStatus::UnavailableMissing;
    auto& rc = Make(settings);
    // Stays empty until the callback runs, which tells "not answered yet" apart from every status.
    std::optional<DependencyStatus> status;
    rc.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    Frame();
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
}

TEST_F(StandInTest, FetchesThatCannotReadTheirSourceFail) {
    struct Case {
        const char* name;
        std::string source;
    };
    // All of these must fail within one frame. The last two are therefore turned down for their
    // address, with no wait for a connection.
    const Case cases[] = {
        {"no source", ""},
        {"missing file", files.File("absent.json")},
        {"malformed JSON", files.Write("bad.json", "{\"values\": {")},
        {"no values object", files.Write("novalues.json", "{\"flag\": true}")},
        {"https", "https://127.0.0.1:1/x"},
        {"not loopback", "http://192.0.2.1/x"},
    };
    for (const auto& c : cases) {
        RemoteConfigStandInSettings settings;
        settings.latency = 0.0;
        settings.source = c.source;
        auto& rc = Make(settings);
        // The default has to be true: a missing key reads as false, and the last check could not
        // tell a kept default from a lost one.
        rc.SetDefaults({{"flag", true}}, {});
        bool done = false;
        rc.Fetch(0.0, [&] { done = true; });
        Frame();
        EXPECT_TRUE(done) << c.name << ": a failed fetch still ends";
        EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Failure) << c.name;
        rc.Activate({});
        Frame();
        EXPECT_TRUE(rc.GetBoolean("flag")) << c.name << ": defaults stand";
    }
}

TEST_F(StandInTest, ConfiguredFailureRateFailsFetchesDeterministically) {
    RemoteConfigStandInSettings settings;
    settings.latency = 0.0;
    settings.fetchFailureRate = 1.0;
    // The source is readable, so the failure can come from the configured rate alone; at 1.0 no
    // draw can let a fetch through.
    settings.source = Source("{}");
    auto& rc = Make(settings);
    rc.Fetch(0.0, {});
    Frame();
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Failure);
}

TEST_F(StandInTest, ActivatedValuesAreKeptForTheNextRun) {
    RemoteConfigStandInSettings settings;
    settings.latency = 0.0;
    // The value is a string that itself holds JSON, so its inner quotes must survive being written
    // to disk and read back.
    settings.source = Source(R"({"policy": "{\"IsOffAds\":true}"})");
    const std::string kept = files.File("activated.json");
    {
        auto& rc = Make(settings, kept);
        rc.Fetch(0.0, {});
        Frame();
        rc.Activate({});
        Frame();
    }
    // With no source the next fetch fails, which leaves the kept file as the one place the value
    // can come from. Activate is not called in that run either: kept values answer from the start.
    settings.source.clear();  // offline next time
    auto& next = Make(settings, kept);
    next.Fetch(0.0, {});
    Frame();
    EXPECT_EQ(next.GetLastFetchStatus(), LastFetchStatus::Failure);
    EXPECT_EQ(next.GetString("policy"), "{\"IsOffAds\":true}");

    files.Write("activated.json", "not json");
    testing::internal::CaptureStderr();
    auto& damaged = Make(settings, kept);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(damaged.GetString("policy"), "");
}

TEST(RemoteConfigStandInSetup, OptionPicksTheSourceAndLaysItsBehaviourOver) {
    TempDirectory files;
    const std::string content = files.Write(
        "remote_config.json",
        R"({"standIn": {"latency": 0.25, "dependencyStatus": "Available"}, "values": {}})");

    // Without an option the content file plays both parts: it gives the behaviour and is itself
    // the source of values.
    auto shipped = platform::LoadRemoteConfigStandInSettings(content);
    EXPECT_EQ(shipped.source, content);
    EXPECT_DOUBLE_EQ(shipped.latency, 0.25);

    auto url = platform::LoadRemoteConfigStandInSettings(content, "http://127.0.0.1:8000/rc.json");
    EXPECT_EQ(url.source, "http://127.0.0.1:8000/rc.json");
    EXPECT_DOUBLE_EQ(url.latency, 0.25);

    // This file sets no latency, so 0.25 still comes from the content file underneath, while its
    // own keys win. The status is written in lower case to show that names match in any case.
    const std::string own = files.Write(
        "own.json",
        R"({"standIn": {"dependencyStatus": "unavailablemissing", "fetchTimeout": 0.1}, "values": {}})");
    auto file = platform::LoadRemoteConfigStandInSettings(content, own);
    EXPECT_EQ(file.source, own);
    EXPECT_EQ(file.dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_DOUBLE_EQ(file.fetchTimeout, 0.1);
    EXPECT_DOUBLE_EQ(file.latency, 0.25);

    testing::internal::CaptureStderr();
    // Each bad entry falls back to its own default and the rest of the object is still read, so
    // one typo does not stop the load.
    auto bad = RemoteConfigStandInSettings::FromJson(engine::Json::parse(
        R"({"dependencyStatus": "sure", "latency": -1, "fetchTimeout": 1e300})"));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bad.dependencyStatus, DependencyStatus::Available);
    EXPECT_DOUBLE_EQ(bad.latency, 0.5);
    EXPECT_DOUBLE_EQ(bad.fetchTimeout, 2.0) << "beyond what a clock duration holds";
    EXPECT_NE(logged.find("dependencyStatus"), std::string::npos);
}

// Frames until `done`, the worker thread given a moment between them; false when
// the budget runs out first.
// Frames until `done`, a millisecond apart, for up to half a minute of the wall clock: the
// loopback server answers on its own thread, late on a busy machine.
bool FramesUntil(StandInTest& test, const bool& done);

TEST_F(StandInTest, TheLoopbackFetchWaitsOffTheMainThreadAndAnswersInAFrame) {
    // Content-Length must equal the size of the body, 24 bytes here; change the two together.
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 24\r\n\r\n{\"values\":{\"flag\":true}}",
                         /*silent=*/false, /*gated=*/true);
    RemoteConfigStandInSettings settings;
    settings.latency = 0.0;
    settings.fetchTimeout = 30.0;
    settings.source = server.Url();
    auto& rc = Make(settings);
    bool done = false;
    // Were the fetch made on this thread, it would wait here for the gate that
    // only opens below, and end timed out.
    rc.Fetch(0.0, [&] { done = true; });
    Frames(3);
    EXPECT_FALSE(done);
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Pending);
    server.OpenGate();
    ASSERT_TRUE(FramesUntil(*this, done));
    EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Success);
    rc.Activate({});
    Frame();
    EXPECT_TRUE(rc.GetBoolean("flag"));
}

TEST_F(StandInTest, AFailedFetchSaysWhy) {
    engine::testing::TestWorld world;
    struct Case {
        std::string name;
        std::string reply;
        std::string why;
    };
    // The second reply gives no length, so its body ends where the connection closes.
    const Case cases[] = {
        {"error status", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "status 404"},
        // 320 KB of nesting, well inside the size limit.
        {"nested too deep",
         "HTTP/1.1 200 OK\r\n\r\n{\"values\":" + std::string(160000, '[') + std::string(160000, ']') + "}",
         "malformed"},
    };
    for (const auto& c : cases) {
        // A new server for each case, living until the end of the pass, by which time the fetch
        // has been answered.
        OneShotServer server(c.reply);
        RemoteConfigStandInSettings settings;
        settings.latency = 0.0;
        settings.fetchTimeout = 30.0;  // the reason asked for, never a time-out
        settings.source = server.Url();
        auto& rc = Make(settings);
        bool done = false;
        rc.Fetch(0.0, [&] { done = true; });
        ASSERT_TRUE(FramesUntil(*this, done)) << c.name;
        EXPECT_EQ(rc.GetLastFetchStatus(), LastFetchStatus::Failure) << c.name;
        EXPECT_NE(rc.GetLastFetchError().find(c.why), std::string::npos)
            << c.name << ": " << rc.GetLastFetchError();
    }
    // The fetch error just says "malformed"; the nesting limit itself is named in the log, which
    // the test world collects.
    EXPECT_TRUE(world.Logged("nested deeper than"));
}

// The callback that sets `done` runs inside Frame on this thread, so a plain bool read through the
// reference is enough.
bool FramesUntil(StandInTest& test, const bool& done) {
    // The limit is on the wall clock because the hand-driven one gains a sixtieth of a second per
    // pass, far faster than real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        test.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
}

}  // namespace
