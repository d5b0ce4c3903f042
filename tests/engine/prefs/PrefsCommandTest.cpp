// fivetowers prefs, run in-process through the same dispatch as the executable.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "app/CommandLine.h"
#include "app/PrefsCommand.h"
#include "engine/core/Json.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/OpenPrefStore.h"

namespace engine {
namespace {

using prefstest::ReadFile;
using prefstest::TempDir;

// The help test looks for this name and description in the printed usage, so changing the text
// here means changing it there.
constexpr app::Command kCommands[] = {
    {"prefs", "read and change the saved preferences", app::PrefsCommand},
};

struct Outcome {
    int status;
    std::string out, err;
};

class PrefsCommandLine : public ::testing::Test {
protected:
    // The views point into args, which is taken by value and so outlives the call to
    // RunFivetowers.
    static Outcome RunRaw(std::vector<std::string> args) {
        std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out, err;
        const int status = app::RunFivetowers(views, kCommands, out, err);
        return {status, out.str(), err.str()};
    }
    // With --data-dir pointing at this test's directory.
    Outcome Run(std::vector<std::string> args) const {
        // The option goes in front of the command name because it belongs to the program and not
        // to prefs: {"prefs", "dump"} becomes --data-dir DIR prefs dump.
        args.insert(args.begin(), {"--data-dir", dir.Path().string()});
        return RunRaw(std::move(args));
    }
    // This has to name the same file the tool creates, or the checks that no store exists would
    // pass for the wrong reason.
    std::filesystem::path StorePath() const { return dir / "prefs.db"; }

    TempDir dir;
};

TEST_F(PrefsCommandLine, SetGetDumpDeleteReset) {
    // The type option is accepted before, between or after the operands. "-5" is taken as a value
    // and not as an option, while text that starts with two dashes needs "--" in front of it.
    EXPECT_EQ(Run({"prefs", "set", "idMap", "3", "--int"}).status, 0);
    EXPECT_EQ(Run({"prefs", "set", "--float", "SFX_VOLUME_KEY", "0.1"}).status, 0);
    EXPECT_EQ(Run({"prefs", "set", "AdsSetting", "{\"inter\": 30}", "--string"}).status, 0);
    EXPECT_EQ(Run({"prefs", "set", "CheckPoint", "-5", "--int"}).status, 0);
    EXPECT_EQ(Run({"prefs", "set", "Offset", "+7", "--int"}).status, 0);
    EXPECT_EQ(Run({"prefs", "set", "--string", "Note", "--", "--not-an-option"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(StorePath()));

    struct Read {
        const char* key;
        const char* printed;
    };
    // "+7" comes back as "7" because the parsed integer is stored and not the text. 0.1 must print
    // in its short form, not as the widened double 0.10000000149.
    const Read reads[] = {
        {"idMap", "3\n"},       {"SFX_VOLUME_KEY", "0.1\n"}, {"AdsSetting", "{\"inter\": 30}\n"},
        {"CheckPoint", "-5\n"}, {"Offset", "7\n"},           {"Note", "--not-an-option\n"}};
    for (const Read& read : reads) {
        const Outcome got = Run({"prefs", "get", read.key});
        EXPECT_EQ(got.status, 0) << read.key;
        EXPECT_EQ(got.out, read.printed) << read.key;
        EXPECT_EQ(got.err, "") << read.key;
    }

    const Outcome dump = Run({"prefs", "dump"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const auto parsed = ParseJson(dump.out, "dump");
    ASSERT_TRUE(parsed);
    // The 0.1 here is a double, so the comparison holds only if dump writes the float as 0.1; the
    // float's exact value would parse to a different double.
    const Json expected = {
        {"AdsSetting", {{"type", "string"}, {"value", "{\"inter\": 30}"}}},
        {"CheckPoint", {{"type", "int"}, {"value", -5}}},
        {"Note", {{"type", "string"}, {"value", "--not-an-option"}}},
        {"Offset", {{"type", "int"}, {"value", 7}}},
        {"SFX_VOLUME_KEY", {{"type", "float"}, {"value", 0.1}}},
        {"idMap", {{"type", "int"}, {"value", 3}}},
    };
    // The parsed values are compared, so the layout of the dump is free to change.
    EXPECT_EQ(*parsed, expected) << dump.out;

    EXPECT_EQ(Run({"prefs", "delete", "idMap"}).status, 0);
    EXPECT_EQ(Run({"prefs", "delete", "idMap"}).status, 0);  // absent already: fine
    const Outcome missing = Run({"prefs", "get", "idMap"});
    // A missing key gives status 1 and prints nothing, which lets a script tell it from a usage
    // error (status 2) and from a stored empty string (status 0).
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "");

    EXPECT_EQ(Run({"prefs", "reset"}).status, 0);
    EXPECT_EQ(Run({"prefs", "dump"}).out, "{}\n");
}

TEST_F(PrefsCommandLine, TheGameSeesWhatTheToolWroteAndTheOtherWayRound) {
    ASSERT_EQ(Run({"prefs", "set", "IS_MUSIC_ON_KEY", "0", "--int"}).status, 0);
    {
        // The inner block closes this store before the tool opens the file again.
        auto store = OpenPrefStore(StorePath());
        EXPECT_EQ(store->GetInt("IS_MUSIC_ON_KEY", 1), 0);
        store->SetString("weird", std::string("\xff\xfe", 2));  // not UTF-8
        // Infinity can get in only this way, since prefs set accepts finite numbers alone.
        store->SetFloat("huge", std::numeric_limits<float>::infinity());
    }
    const Outcome dump = Run({"prefs", "dump"});
    ASSERT_EQ(dump.status, 0);
    const auto parsed = ParseJson(dump.out, "dump");
    ASSERT_TRUE(parsed) << dump.out;
    // The bytes 0xff 0xfe cannot be written as JSON text, so only the type is checked, along with
    // the fact that the dump still parses.
    EXPECT_EQ((*parsed)["weird"]["type"], "string");
    // JSON has no infinity, so dump writes null; get prints plain text and can show "inf".
    EXPECT_TRUE((*parsed)["huge"]["value"].is_null());
    EXPECT_EQ(Run({"prefs", "get", "huge"}).out, "inf\n");
}

TEST_F(PrefsCommandLine, UsageErrorsAreOneLineStatusTwoAndTouchNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    // The range cases lie just outside: 2147483648 is 2^31, one more than the largest 32-bit
    // integer, and 1e39 is above the largest float, about 3.4e38. "1.5f" fails because the whole
    // text must be a number, not just its start.
    const Case cases[] = {
        {{"prefs"}, "fivetowers prefs: give a subcommand: dump, get, set, delete or reset"},
        {{"prefs", "frob"},
         "fivetowers prefs: unknown subcommand 'frob' (see fivetowers prefs --help)"},
        {{"prefs", "set", "k", "abc", "--int"}, "fivetowers prefs set: VALUE is not an integer"},
        {{"prefs", "set", "k", "1.5", "--int"}, "fivetowers prefs set: VALUE is not an integer"},
        {{"prefs", "set", "k", "", "--int"}, "fivetowers prefs set: VALUE is not an integer"},
        {{"prefs", "set", "k", "2147483648", "--int"},
         "fivetowers prefs set: VALUE is out of range for a 32-bit integer"},
        {{"prefs", "set", "k", "x1", "--float"}, "fivetowers prefs set: VALUE is not a number"},
        {{"prefs", "set", "k", "1.5f", "--float"}, "fivetowers prefs set: VALUE is not a number"},
        {{"prefs", "set", "k", "1e39", "--float"},
         "fivetowers prefs set: VALUE is out of range for a float"},
        {{"prefs", "set", "k", "nan", "--float"},
         "fivetowers prefs set: VALUE must be a finite number"},
        {{"prefs", "set", "k", "-inf", "--float"},
         "fivetowers prefs set: VALUE must be a finite number"},
        {{"prefs", "set", "k", "v"},
         "fivetowers prefs set: give the type of VALUE: --int, --float or --string"},
        {{"prefs", "set", "k", "1", "--int", "--string"},
         "fivetowers prefs set: give only one of --int, --float, --string"},
        {{"prefs", "set", "k", "1", "--int", "--bool"},
         "fivetowers prefs set: unknown option --bool"},
        {{"prefs", "set", "k", "--int"}, "fivetowers prefs set: missing VALUE"},
        {{"prefs", "get"}, "fivetowers prefs get: missing KEY"},
        {{"prefs", "get", "a", "b"}, "fivetowers prefs get: unexpected argument 'b'"},
        {{"prefs", "dump", "--int"}, "fivetowers prefs dump: unknown option --int"},
        {{"prefs", "reset", "now"}, "fivetowers prefs reset: unexpected argument 'now'"},
        {{"frob"}, "fivetowers: unknown command 'frob' (see fivetowers --help)"},
        {{"--verbose", "prefs", "dump"}, "fivetowers: unknown option --verbose"},
    };
    for (const Case& c : cases) {
        const Outcome got = Run(c.args);
        EXPECT_EQ(got.status, 2) << c.line;
        EXPECT_EQ(got.err, std::string(c.line) + "\n");
        EXPECT_EQ(got.out, "") << c.line;
    }
    // All the cases share one directory, so this single check covers them all: arguments are
    // rejected before a store is created.
    EXPECT_FALSE(std::filesystem::exists(StorePath()));

    // RunRaw is needed because Run would put its own valid --data-dir in front. One case leaves
    // the value out, the other gives an empty one.
    for (const auto& args : {std::vector<std::string>{"--data-dir"},
                             std::vector<std::string>{"--data-dir=", "prefs", "dump"}}) {
        const Outcome got = RunRaw(args);
        EXPECT_EQ(got.status, 2);
        EXPECT_EQ(got.err, "fivetowers: --data-dir needs a directory\n");
    }
}

TEST_F(PrefsCommandLine, HelpEverywhereGoesToStandardOutputWithStatusZero) {
    // An empty command line counts as a request for help, and --help wins over operands that are
    // still missing, as in "set k --help".
    const std::vector<std::string> cases[] = {
        {},
        {"--help"},
        {"prefs", "--help"},
        {"prefs", "-h"},
        {"prefs", "dump", "--help"},
        {"prefs", "get", "--help"},
        {"prefs", "set", "k", "--help"},
        {"prefs", "delete", "-h"},
        {"prefs", "reset", "--help"},
    };
    for (const auto& args : cases) {
        const Outcome got = RunRaw(args);
        // back() on an empty vector is undefined, hence the separate label.
        const std::string shown = args.empty() ? "(none)" : args.back();
        EXPECT_EQ(got.status, 0) << shown;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(got.out.rfind("Usage: fivetowers", 0), 0u) << got.out;
        EXPECT_EQ(got.err, "") << shown;
    }
    EXPECT_NE(RunRaw({}).out.find("  prefs  read and change the saved preferences"),
              std::string::npos);
    EXPECT_NE(RunRaw({"prefs", "set", "--help"}).out.find("--int | --float | --string"),
              std::string::npos);
}

TEST_F(PrefsCommandLine, AnUnusableStoreIsAFailureAndStaysUntouched) {
    prefstest::WriteFile(StorePath(), "idMap=3, saved by hand\n");
    const std::string before = ReadFile(StorePath());
    // A write, a read and a wipe must all fail. The tool reports the bad file instead of carrying
    // on in memory as OpenPrefStore does, because a change kept in memory would be lost when the
    // command ends.
    for (const auto& args :
         {std::vector<std::string>{"prefs", "set", "idMap", "4", "--int"},
          std::vector<std::string>{"prefs", "dump"}, std::vector<std::string>{"prefs", "reset"}}) {
        const Outcome got = Run(args);
        EXPECT_EQ(got.status, 1) << args[1];
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.err, "fivetowers prefs " + args[1] + ": " + StorePath().string() +
                               ": file is not a database\n");
    }
    EXPECT_EQ(ReadFile(StorePath()), before);
}

TEST_F(PrefsCommandLine, OutputThatCannotBeWrittenIsAFailure) {
    ASSERT_EQ(Run({"prefs", "set", "k", "1", "--int"}).status, 0);
    std::vector<std::string_view> args = {"--data-dir", dir.Path().c_str(), "prefs", "dump"};
    std::ostringstream out, err;
    // With badbit set, every later insertion fails, as it would on a closed pipe or a full disk.
    // The dump itself works, so status 1 can come only from checking the stream.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(app::RunFivetowers(args, kCommands, out, err), 1);
    EXPECT_EQ(err.str(), "fivetowers: cannot write the output\n");
}

}  // namespace
}  // namespace engine
