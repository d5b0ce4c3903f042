// fivetowers notifications, run in-process through the executable's dispatch.
#include <gtest/gtest.h>

#include "app/NotificationsCommand.h"
#include "support/TempDirectory.h"
#include "support/CommandLineRun.h"
#include "platform/notifications/NotificationScheduleFile.h"

namespace {

// One-entry table handed to the dispatcher, so the command is found by name just as a user would
// type it.
constexpr app::Command kCommands[] = {
    {"notifications", "print the scheduled reminders", app::NotificationsCommand},
};

// The temporary directory goes along with the arguments; the notifications.json written there is
// the schedule the command prints.
CommandOutcome RunCommand(const TempDirectory& dir, std::vector<std::string> args) {
    return RunCommandLine(kCommands, dir.path, std::move(args));
}

}  // namespace

TEST(NotificationsCommand, PrintsTheScheduleByFiringTimeAndRefusesArguments) {
    TempDirectory dir;
    EXPECT_EQ(RunCommand(dir, {"notifications"}).out, "");  // nothing scheduled yet

    const auto base = *platform::ParseDateTime("2026-12-24T12:00:00Z");
    std::vector<platform::ScheduledNotification> schedule(2);
    // The later reminder is stored first, so printing in stored order would fail the checks below.
    schedule[0] = {7, base + std::chrono::hours(24), "fivetowers", "Come back", "daily"};
    schedule[1] = {3, base, "fivetowers", "The towers wait", "daily"};
    ASSERT_TRUE(platform::WriteNotificationSchedule(dir.File("notifications.json"), schedule));

    CommandOutcome listed = RunCommand(dir, {"notifications"});
    EXPECT_EQ(listed.status, 0);
    std::istringstream lines(listed.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    // rfind with position 0 can match only at the start, so the line must begin with the id and a
    // tab.
    EXPECT_EQ(first.rfind("3\t", 0), 0u) << first;
    EXPECT_NE(first.find("fivetowers: The towers wait"), std::string::npos);
    EXPECT_EQ(second.rfind("7\t", 0), 0u) << second;

    CommandOutcome bad = RunCommand(dir, {"notifications", "extra"});
    EXPECT_EQ(bad.status, 2);
    // A refused argument gives status 2 and exactly one line on the error stream, while --help is
    // accepted with status 0.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1);
    EXPECT_EQ(RunCommand(dir, {"notifications", "--help"}).status, 0);
}
