/*
 * Covers the check that decides which addresses may be opened, the openers that act on it, and the
 * share sheet. IsOpenableUrl is tested on its own with a table, then through OpenUrl with a
 * headless opener that remembers what reached it, and finally through SystemUrlOpener, which
 * starts a real script. Headless objects are installed as the current service and looked at
 * through the pointer Install returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/EngineServices.h"
#include "engine/core/Log.h"
#include "support/TempDirectory.h"
#include "platform/os/ShareSheet.h"
#include "platform/os/ShareSheetHeadless.h"
#include "platform/os/UrlOpener.h"
#include "platform/os/UrlOpenerHeadless.h"
#include "platform/os/UrlOpenerSystem.h"

namespace {

TEST(UrlOpener, OpensOnlyPlainWebAddresses) {
    struct Case {
        // A std::string rather than a C string, so that one case can carry a NUL inside the
        // address.
        std::string url;
        bool openable;
    };
    // The scheme may be in any case, but the host must be present and free of user names,
    // backslashes and non-ASCII letters; the path may hold UTF-8 but no spaces or control
    // characters. In the NUL case the explicit length 22 is the 20 characters of the address, the
    // NUL and the x; without it the string would end at the NUL and pass as a good address.
    const Case cases[] = {
        {"https://store.example.com/apps/details?id=com.fivetowers.game", true},
        {"http://example.com", true},
        {"HTTPS://example.com/path#x", true},
        {"http://user@example.com/", false},
        {"http://good.example@evil.example/", false},
        {"https://good.example\\@evil.example/", false},
        {"https://good.example\\evil.example/", false},
        {"https://ex\xd0\xb0mple.com/", false},        // a look-alike letter
        {"https://\xe2\x80\xae" "elpmaxe.com/", false},  // a direction mark
        {"https://example.com/caf\xc3\xa9", true},    // the path may be any UTF-8
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/", false},
        {"", false},
        {"-https://example.com", false},
        {"--help", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/\r", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/a\x7f", false},
        {"https://example.com/a b", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {" https://example.com", false},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(platform::IsOpenableUrl(c.url, &reason), c.openable) << c.url;
        // A refusal has to come with a reason, which callers can log.
        if (!c.openable) EXPECT_FALSE(reason.empty()) << c.url;
    }
}

TEST(UrlOpener, RefusedAddressesAreLoggedAndNeverReachTheOpener) {
    engine::EngineServices services;
    // Install takes ownership; the cast holds because the object just passed in has exactly this
    // type.
    auto* headless = static_cast<platform::HeadlessUrlOpener*>(
        platform::UrlOpener::Install(std::make_unique<platform::HeadlessUrlOpener>()));
    std::vector<std::string> lines;
    // The sink writes into the local vector by reference, so it must be removed before lines goes
    // out of scope.
    const int sink = engine::Logger::AddSink(
        [&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    engine::Logger::SetStderr(false);

    EXPECT_FALSE(platform::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform::OpenUrl("https://example.com/\nrm -rf"));
    EXPECT_TRUE(platform::OpenUrl("https://example.com/more"));

    // Logging is restored before the first ASSERT, which would leave the function early and keep
    // the sink and the silenced stderr for later tests.
    engine::Logger::SetStderr(true);
    engine::Logger::RemoveSink(sink);
    EXPECT_EQ(headless->Opened(), (std::vector<std::string>{"https://example.com/more"}));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos);
    // The newline in the refused address shows up as the text \x0a, so an address cannot fake a
    // second log line.
    EXPECT_NE(lines[1].find("\\x0a"), std::string::npos) << "logged on one line: " << lines[1];
}

// The address reaches the program as one argument, untouched: no shell ever sees it.
TEST(SystemUrlOpener, StartsTheProgramWithTheAddressAsItsOnlyArgument) {
    TempDirectory dir;
    const std::string out = dir.File("argv.txt");
    // printf repeats its '%s|' format for its arguments, so the script writes the argument count
    // and then the arguments, each followed by a bar.
    const std::string script =
        dir.Write("opener.sh", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + out + "\"\n");
    ::chmod(script.c_str(), 0755);

    platform::SystemUrlOpener opener(script);
    // Dollar sign, parentheses, semicolon, quotes and backticks would all be acted on by a shell,
    // yet they are allowed in an address.
    const std::string url = "https://example.com/$(touch%20pwned);echo'`id`'";
    ASSERT_TRUE(platform::IsOpenableUrl(url));
    ASSERT_TRUE(opener.Open(url));
    // Waiting first matters: the script runs as a separate process, and its output file is
    // complete only after it exits. One child was started, so there is one exit status, 0.
    EXPECT_EQ(opener.WaitForChildren(), (std::vector<int>{0}));
    // The leading 1 is the argument count: the address was neither split nor expanded.
    EXPECT_EQ(TempDirectory::Read(out), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "pwned"));

    EXPECT_FALSE(opener.Open("file:///etc/passwd")) << "the opener checks too";
    testing::internal::CaptureStderr();
    platform::SystemUrlOpener missing("fivetowers-no-such-opener");
    // A good address still fails when the program cannot be found, and Open itself reports that
    // instead of a child failing later.
    EXPECT_FALSE(missing.Open("https://example.com"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not found"), std::string::npos);
}

TEST(ShareSheet, HeadlessSheetRemembersTheIntent) {
    engine::EngineServices services;
    auto* sheet = static_cast<platform::HeadlessShareSheet*>(
        platform::ShareSheet::Install(std::make_unique<platform::HeadlessShareSheet>()));
    platform::ShareIntent intent{
        "ACTION_SEND", "text/plain", {{"EXTRA_TEXT", "https://example.com"}}};
    testing::internal::CaptureStderr();
    platform::ShareSheet::Current().StartChooser(intent, "");
    const std::string logged = testing::internal::GetCapturedStderr();
    // The intent is both kept for inspection and written to the log.
    ASSERT_EQ(sheet->SharedIntents().size(), 1u);
    EXPECT_EQ(sheet->SharedIntents()[0].intent.extras[0].second, "https://example.com");
    EXPECT_NE(logged.find("ACTION_SEND"), std::string::npos);
}

}  // namespace
