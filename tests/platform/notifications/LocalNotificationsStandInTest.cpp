#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/TempDirectory.h"
#include "platform/notifications/DateTimeText.h"
#include "platform/notifications/LocalNotificationsStandIn.h"

namespace {

using namespace std::chrono_literals;

// Wall time from seconds since the Unix epoch.
platform::WallTime At(long long seconds) {
    return platform::WallTime(std::chrono::seconds(seconds));
}

TEST(DateTimeText, ReadsBackWhatItWrites) {
    const platform::WallTime t = At(1709294400);  // 2024-03-01T12:00:00Z
    const std::string text = platform::FormatLocalDateTime(t);
    // 19 characters of date and time plus a six-character offset such as +07:00 make 25, whatever
    // the local zone is.
    EXPECT_EQ(text.size(), 25u) << text;
    EXPECT_EQ(platform::ParseDateTime(text), t);
    EXPECT_EQ(platform::ParseDateTime("2024-03-01T12:00:00Z"), t);
    // 19:00 at +07:00 is 12:00 UTC, the same instant as t.
    EXPECT_EQ(platform::ParseDateTime("2024-03-01T19:00:00+07:00"), t);
    // Refused forms include a date without a time, month 13, a time without a zone, an offset
    // without its colon, and text after a complete date.
    for (const char* bad : {"", "2024-03-01", "2024-13-01T00:00:00Z", "2024-03-01T12:00:00", "noon",
                            "2024-03-01T12:00:00+0700", "2024-03-01T12:00:00Zjunk"})
        EXPECT_FALSE(platform::ParseDateTime(bad)) << bad;
}

TEST(LocalNotificationsStandIn, KeepsTheScheduleInItsFileAcrossRuns) {
    TempDirectory dir;
    const std::string file = dir.File("notifications.json");
    platform::WallTime now = At(1709294400);
    {
        platform::LocalNotificationsStandIn service(file, [&] { return now; });
        platform::LocalNotification n;
        n.id = 0;
        n.delaySeconds = 3600;
        n.title = "fivetowers";
        n.message = "first";
        service.SendNotification(n);
        n.id = 1;
        n.delaySeconds = 7200;
        n.message = "second";
        service.SendNotification(n);
        // Sending id 0 again replaces its pending entry, which is why two entries remain after
        // three sends.
        n.id = 0;
        n.delaySeconds = 60;
        n.message = "replaced";
        service.SendNotification(n);
        ASSERT_EQ(service.Schedule().size(), 2u);
    }
    platform::LocalNotificationsStandIn next(file, [&] { return now; });
    ASSERT_EQ(next.Schedule().size(), 2u);
    std::ostringstream listing;
    platform::PrintNotificationSchedule(next.Schedule(), listing);
    const std::string text = listing.str();
    // The replacement fires after 60 s and "second" after 7200 s, so the listing has to sort them.
    EXPECT_LT(text.find("replaced"), text.find("second")) << "listed by firing time:\n" << text;
    EXPECT_EQ(text.find("first"), std::string::npos);
    // The schedule itself is not sorted by firing time: the replaced id 0 sits behind id 1
    // although it fires sooner.
    EXPECT_EQ(next.Schedule()[1].fireTime, now + 60s);

    next.CancelNotification(0);
    // Reading the file directly shows that a cancellation is saved at once, not when the service
    // goes away.
    EXPECT_EQ(platform::ReadNotificationSchedule(file).size(), 1u);
    next.ClearAllNotifications();
    EXPECT_TRUE(platform::ReadNotificationSchedule(file).empty());
}

TEST(LocalNotificationsStandIn, DamagedScheduleFileIsLoggedAndStartsEmpty) {
    TempDirectory dir;
    // The JSON breaks off in the middle of an entry, as after an interrupted write.
    const std::string damaged =
        dir.Write("notifications.json", "{\"notifications\": [{\"id\": 1, \"fireTime\":");
    testing::internal::CaptureStderr();
    platform::LocalNotificationsStandIn service(damaged, [] { return At(0); });
    std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(service.Schedule().empty());
    EXPECT_NE(logged.find("notifications.json"), std::string::npos) << logged;

    const std::string partly = dir.Write(
        "partly.json",
        R"({"notifications": [{"id": 3, "fireTime": "2024-03-01T12:00:00Z", "title": "t", "message": "m"},
                              {"id": "x", "fireTime": "2024-03-01T12:00:00Z"},
                              {"id": 4, "fireTime": "tomorrow"},
                              {"id": 4294967299, "fireTime": "2024-03-01T12:00:00Z"},
                              {"id": -2147483649, "fireTime": "2024-03-01T12:00:00Z"},
                              {"id": 5, "fireTime": "9999-03-01T12:00:00Z"}]})");
    testing::internal::CaptureStderr();
    const auto schedule = platform::ReadNotificationSchedule(partly);
    logged = testing::internal::GetCapturedStderr();
    // 4294967299 is 2^32 + 3 and would become 3 if cut to 32 bits, a duplicate of the valid entry;
    // -2147483649 is one below the 32-bit minimum. The entries with a text id, an unreadable date
    // and the year 9999 are left out as well, without losing the good one.
    ASSERT_EQ(schedule.size(), 1u) << "ids beyond 32 bits are not narrowed into 3";
    EXPECT_EQ(schedule[0].id, 3);
    EXPECT_NE(logged.find("left out"), std::string::npos);
}

// Texts come from the remote configuration: each entry stays on its one line and no
// control character reaches the terminal.
TEST(LocalNotificationsStandIn, ListingShowsControlCharactersEscaped) {
    platform::ScheduledNotification n;
    n.id = 7;
    n.fireTime = At(1709294400);
    n.channelId = "default";
    n.title = "Five\tTowers";
    n.message = "line one\nline two \x1b[2J";
    std::ostringstream listing;
    platform::PrintNotificationSchedule({n}, listing);
    const std::string text = listing.str();
    // The single newline is the one that ends the entry; the newline inside the message is printed
    // as \x0a.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_NE(text.find("Five\\x09Towers: line one\\x0aline two \\x1b[2J"), std::string::npos)
        << text;
}

}  // namespace
