// How the soak starts, hears, stops and judges a child process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>

#include "Scenes/soak/SoakChildProcess.h"
#include "support/TempDirectory.h"

// A kill that was sent excuses SIGKILL and nothing else: a crash by another signal is a failure
// even if the soak was stopping the child.
TEST(SoakChildProcess, OnlyACleanExitOrTheSoaksOwnKillIsANormalEnd) {
    struct Case {
        int status;
        bool killSent;
        const char* failure;  // fragment, or "" for a normal end
    };
    // W_EXITCODE builds the raw status that wait returns, with the exit code in the high byte and
    // the signal in the low one: exit 1 is 256, SIGKILL is 9.
    const Case cases[] = {
        {W_EXITCODE(0, 0), false, ""},
        {W_EXITCODE(0, 0), true, ""},  // it finished before the signal landed
        {W_EXITCODE(1, 0), false, "exited with status 1"},
        {W_EXITCODE(SoakChildProcess::kSanitizerExit, 0), false, "sanitizer"},
        {W_EXITCODE(0, SIGKILL), true, ""},
        {W_EXITCODE(0, SIGKILL), false, "signal 9"},
        {W_EXITCODE(0, SIGSEGV), true, "signal 11"},
        {W_EXITCODE(0, SIGABRT), false, "signal 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string verdict = SoakChildProcess::Verdict(c.status, c.killSent);
        // Needs an exact comparison, because searching for an empty fragment would succeed in any
        // verdict.
        if (*c.failure == '\0') EXPECT_EQ(verdict, "");
        else EXPECT_NE(verdict.find(c.failure), std::string::npos) << verdict;
    }
}

TEST(SoakChildProcess, ChildrenAlwaysGetANonZeroSanitizerExitStatusWhateverTheOptionsSaid) {
    std::string home = "HOME=/root", asan = "ASAN_OPTIONS=exitcode=0:detect_leaks=1", ubsan = "UBSAN_OPTIONS=";
    // Laid out like environ, with a null pointer at the end. The entries point into the strings
    // above, which must outlive the array.
    char* environment[] = {home.data(), asan.data(), ubsan.data(), nullptr};
    const std::vector<std::string> env = SoakChildProcess::Environment(environment);
    auto has = [&](const std::string& entry) { return std::find(env.begin(), env.end(), entry) != env.end(); };
    EXPECT_TRUE(has("HOME=/root"));
    // The sanitizers take the last value of an option.
    EXPECT_TRUE(has("ASAN_OPTIONS=exitcode=0:detect_leaks=1:exitcode=86"));
    // An empty value takes the options without a leading colon, and the missing LSAN_OPTIONS is
    // added. With HOME passed through, that makes the four entries counted below.
    EXPECT_TRUE(has("UBSAN_OPTIONS=halt_on_error=1:exitcode=86"));
    EXPECT_TRUE(has("LSAN_OPTIONS=exitcode=86"));
    EXPECT_EQ(env.size(), 4u);
}

TEST(SoakChildProcess, AChildGetsItsPlanOnInputReportsOnDescriptorThreeAndCanBeKilled) {
    TempDirectory dir;
    std::string problem;
    SoakChildProcess talker;
    // Echoes its plan line back as a report, then exits with a status of its own.
    ASSERT_TRUE(talker.Start("/bin/sh", {"sh", "-c", "read plan; echo \"$plan\" >&3; echo noise; exit 3"}, "{\"plan\":1}",
                             dir / "child.log", &problem))
        << problem;
    std::vector<std::string> lines;
    // The callback does the collecting, so the body is empty; the loop ends when ReadLines returns
    // false.
    while (talker.ReadLines(std::chrono::milliseconds(500), [&](const std::string& l) { lines.push_back(l); })) {
    }
    // Only what was written to descriptor 3 arrives as a report. The "noise" on standard output
    // belongs in the log file.
    EXPECT_EQ(lines, std::vector<std::string>{"{\"plan\":1}"});
    EXPECT_NE(SoakChildProcess::Verdict(talker.Wait(), false).find("status 3"), std::string::npos);
    EXPECT_EQ(TempDirectory::Read(dir.File("child.log")), "noise\n");

    SoakChildProcess sleeper;
    // exec replaces the shell with sleep, so the kill hits the sleeping process itself and leaves
    // no child of the shell behind.
    ASSERT_TRUE(sleeper.Start("/bin/sh", {"sh", "-c", "exec sleep 30"}, "", dir / "sleeper.log", &problem)) << problem;
    sleeper.Kill();
    EXPECT_EQ(SoakChildProcess::Verdict(sleeper.Wait(), true), "");
}
