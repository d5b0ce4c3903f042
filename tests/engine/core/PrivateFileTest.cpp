/*
 * Checks that files holding player data are replaced whole and stay closed to other users, and
 * that seconds turn into clock durations without overflow. The file cases work in a temporary
 * directory and look at content, permission bits and leftovers after each call. The duration cases
 * expect an empty result for anything the target type cannot hold.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/Duration.h"
#include "engine/core/Json.h"
#include "engine/core/PrivateFile.h"
#include "engine/testing/TestWorld.h"
#include "support/TempDirectory.h"

namespace {

unsigned Mode(const std::filesystem::path& path) {
    struct stat s {};
    ::stat(path.c_str(), &s);
    // The mode also carries the file type, which the mask removes: 0100600 for a regular file
    // becomes 0600.
    return s.st_mode & 0777u;
}

}  // namespace

TEST(PrivateFile, AWholeFileIsReplacedInOneStepAndOnlyThePlayerReadsIt) {
    TempDirectory dir;
    const auto path = dir / "remote_config_active.json";
    ASSERT_TRUE(engine::WriteFileAtomically(path, "old\n"));
    ::chmod(path.c_str(), 0644);  // as an older build left it
    // The wider 0644 on the old file must not carry over to its replacement.
    ASSERT_TRUE(engine::WriteJsonFile(path.string(), engine::Json{{"values", {{"a", "1"}}}}));
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_EQ(engine::ReadJsonFile(path.string())->at("values").at("a"), "1");
}

TEST(PrivateFile, AWriteThatCannotFinishLeavesTheOldFile) {
    engine::testing::TestWorld world;
    TempDirectory dir;
    const auto path = dir / "notifications.json";
    ASSERT_TRUE(engine::WriteFileAtomically(path, "kept"));
    // The temporary's place is taken, so the new text can never be written.
    std::filesystem::create_directory(path.string() + ".tmp");
    // The new text goes to the ".tmp" neighbour first and takes over the real path only when
    // complete, so a failure at this stage cannot harm the old content.
    EXPECT_FALSE(engine::WriteFileAtomically(path, "lost"));
    EXPECT_EQ(TempDirectory::Read(path.string()), "kept");
    EXPECT_TRUE(world.Logged("cannot be written"));
}

TEST(PrivateFile, AppendedFilesAndTheDataDirectoryAreThePlayersOnly) {
    TempDirectory dir;
    // Neither level exists yet, so the call has to create the parent as well.
    const auto data = dir / "nested" / "fivetowers";
    std::error_code error;
    ASSERT_TRUE(engine::MakePrivateDirectory(data, error)) << error.message();
    // A directory needs the execute bit for its owner to enter it, hence 0700 where files have
    // 0600.
    EXPECT_EQ(Mode(data), 0700u);
    // The first call creates the file and the second extends it; two lines in the result show that
    // nothing was truncated.
    ASSERT_TRUE(engine::AppendToPrivateFile(data / "analytics.jsonl", "{}\n"));
    ASSERT_TRUE(engine::AppendToPrivateFile(data / "analytics.jsonl", "{}\n"));
    EXPECT_EQ(Mode(data / "analytics.jsonl"), 0600u);
    EXPECT_EQ(TempDirectory::Read((data / "analytics.jsonl").string()), "{}\n{}\n");
}

TEST(Duration, SecondsBeyondWhatTheDurationHoldsAreRefused) {
    using Nanoseconds = std::chrono::nanoseconds;
    struct Case {
        double seconds;
        bool held;
    };
    // A signed 64-bit count of nanoseconds ends near 9.22e18, or 9.22e9 seconds. So 9.0e9 fits and
    // 1.0e10 does not, on either side of zero.
    const Case cases[] = {
        {1.5, true},
        {-2.0, true},
        {9.0e9, true},  // about 285 years
        {1.0e10, false},
        {-1.0e10, false},
        {1.0e308, false},
        {std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::SecondsToDuration<Nanoseconds>(c.seconds).has_value(), c.held) << c.seconds;
    EXPECT_EQ(*engine::SecondsToDuration<Nanoseconds>(1.5), Nanoseconds(1500000000));
    EXPECT_FALSE(engine::WholeSecondsToDuration<Nanoseconds>(253402300799LL, Nanoseconds(0)))
        << "the year 9999 is beyond a nanosecond clock";
    // The extra part is added, not extended away from zero: -3 s plus 250 ms is -2.75 s.
    EXPECT_EQ(*engine::WholeSecondsToDuration<Nanoseconds>(-3, std::chrono::milliseconds(250)),
              Nanoseconds(-2750000000LL));
}
