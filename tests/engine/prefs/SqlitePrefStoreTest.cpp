// The file store: what survives a reopen and a killed process, and what happens
// to files that are not a sound store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {
namespace {

using prefstest::LogCapture;
using prefstest::ReadFile;
using prefstest::TempDir;
using prefstest::WriteFile;

// Straight SQLite, independent of the code under test: read-only so that
// looking never changes what is looked at.
std::string RawQuery(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result = "<cannot open>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "<error>";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return result;
}

void RawExec(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
}

std::unique_ptr<SqlitePrefStore> OpenOrFail(const std::filesystem::path& path) {
    std::string problem;
    auto store = SqlitePrefStore::Open(path, &problem);
    EXPECT_TRUE(store) << problem;
    return store;
}

// A real store with enough in it to span several pages, closed cleanly.
void WriteHealthyStore(const std::filesystem::path& path) {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(
            store->SetString("mapid_" + std::to_string(i) + "IdOrder", std::string(60, 'p')));
    }
}

TEST(SqlitePrefStore, EverythingSurvivesAReopen) {
    TempDir dir;
    const auto path = dir / "prefs.db";
    {
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetInt("idMap", 3));
        ASSERT_TRUE(store->SetFloat("SFX_VOLUME_KEY", 0.35f));
        ASSERT_TRUE(store->SetString("AdsSetting", "O"));
        ASSERT_TRUE(store->SetInt("gone", 1));
        ASSERT_TRUE(store->DeleteKey("gone"));
    }
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("idMap"), 3);
    EXPECT_EQ(store->GetFloat("SFX_VOLUME_KEY"), 0.35f);
    EXPECT_EQ(store->GetString("AdsSetting"), "O");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("idMap", "typed"), "typed");  // the type survives too
}

TEST(SqlitePrefStore, EveryWriteIsVisibleToAnotherConnectionAtOnce) {
    // The game and the command-line tool may hold the file together; no write
    // waits in a buffer for a later save.
    TempDir dir;
    auto game = OpenOrFail(dir / "prefs.db");
    auto tool = OpenOrFail(dir / "prefs.db");
    ASSERT_TRUE(game && tool);
    ASSERT_TRUE(game->SetInt("NumShowRate", 2));
    EXPECT_EQ(tool->GetInt("NumShowRate"), 2);
    ASSERT_TRUE(tool->SetInt("NumShowRate", 3));
    EXPECT_EQ(game->GetInt("NumShowRate"), 3);
    ASSERT_TRUE(tool->DeleteAll());
    EXPECT_FALSE(game->HasKey("NumShowRate"));
    EXPECT_EQ(RawQuery(dir / "prefs.db", "PRAGMA journal_mode"), "wal");
}

TEST(SqlitePrefStore, TheStoreAndItsLogAreThePlayersOnly) {
    TempDir dir;
    WriteFile(dir / "old.db", "");
    std::filesystem::permissions(dir / "old.db", std::filesystem::perms(0644));
    for (const char* name : {"new.db", "old.db"}) {
        auto store = OpenOrFail(dir / name);
        ASSERT_TRUE(store && store->SetInt("x", 1)) << name;
        for (const std::string suffix : {"", "-wal"}) {
            const auto perms = std::filesystem::status(dir / (name + suffix)).permissions();
            EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms(0600))
                << name << suffix;
        }
    }
}

TEST(SqlitePrefStore, AMissingOrEmptyFileBecomesAStore) {
    TempDir dir;
    WriteFile(dir / "empty.db", "");
    for (const char* name : {"new.db", "empty.db"}) {
        LogCapture log;
        auto store = OpenPrefStore(dir / name);
        EXPECT_NE(dynamic_cast<SqlitePrefStore*>(store.get()), nullptr) << name;
        EXPECT_TRUE(log.lines.empty()) << name;
        EXPECT_TRUE(store->SetInt("x", 1));
    }
}

struct Unusable {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;  // part of the logged line
    friend void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }
};

void CorruptPage(const std::filesystem::path& path, int page) {
    std::string bytes = ReadFile(path);
    const int pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(pageSize * page));
    for (int i = 0; i < pageSize; ++i)
        bytes[pageSize * (page - 1) + i] = static_cast<char>(0x5a ^ i);
    WriteFile(path, bytes);
}

const Unusable kUnusable[] = {
    {"NotADatabase",
     [](const auto& path) { WriteFile(path, std::string(40, '#') + "\nidMap=3\nCheckPoint=12\n"); },
     "not a database"},
    {"DamagedTablePage",
     [](const auto& path) {
         WriteHealthyStore(path);
         CorruptPage(path, 2);
     },
     "damaged"},
    {"DamagedSchemaPage",
     [](const auto& path) {
         WriteHealthyStore(path);
         std::string bytes = ReadFile(path);
         for (int i = 100; i < 300; ++i) bytes[i] = '\x7f';
         WriteFile(path, bytes);
     },
     ""},
    {"Truncated",
     [](const auto& path) {
         WriteHealthyStore(path);
         std::string bytes = ReadFile(path);
         WriteFile(path, bytes.substr(0, bytes.size() / 2 + 1000));
     },
     ""},
    {"SomeoneElsesDatabase",
     [](const auto& path) { RawExec(path, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
     "not a preference store"},
    {"ForeignPrefsTable",
     [](const auto& path) { RawExec(path, "CREATE TABLE prefs (name TEXT, data BLOB)"); },
     "not a preference store"},
};

class UnusableStoreFile : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableStoreFile, IsReportedOnceLeftUntouchedAndReplacedInMemory) {
    TempDir dir;
    const auto path = dir / "prefs.db";
    GetParam().make(path);
    const std::string before = ReadFile(path);
    ASSERT_FALSE(before.empty());

    LogCapture log;
    auto store = OpenPrefStore(path);
    ASSERT_TRUE(store);
    EXPECT_NE(dynamic_cast<MemoryPrefStore*>(store.get()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.errors, 1);
    EXPECT_NE(log.lines[0].find(path.string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(GetParam().reason), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("in memory"), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];

    // The run goes on with a working store; the player's file is never written.
    ASSERT_TRUE(store->SetInt("CheckPoint", 4));
    EXPECT_EQ(store->GetInt("CheckPoint"), 4);
    ASSERT_TRUE(store->DeleteAll());
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableStoreFile, ::testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefStore, APathThatCannotHoldAFileIsReportedOnce) {
    TempDir dir;
    std::filesystem::create_directory(dir / "prefs.db");
    const std::filesystem::path paths[] = {dir / "prefs.db", dir / "missing" / "prefs.db"};
    for (const auto& path : paths) {
        LogCapture log;
        auto store = OpenPrefStore(path);
        EXPECT_NE(dynamic_cast<MemoryPrefStore*>(store.get()), nullptr) << path;
        EXPECT_EQ(log.errors, 1) << path;
        EXPECT_TRUE(store->SetString("k", "v"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// The killed writer. A child process, forked before anything touches the file,
// opens the store and writes key i = i for i = 0, 1, 2, ... without end,
// sending each index through a pipe only after the write call returned. The
// parent reads reports until the child is well into its loop, kills it with
// SIGKILL at an arbitrary point (inside a write, a checkpoint or the pipe
// write), collects the reports sent before death, and then checks that the
// file passes SQLite's integrity check, opens as a store without complaint,
// and holds every reported write. Three rounds on the same file kill it at
// different depths, so later rounds also start on a file left by a kill.
void RunWriter(const std::filesystem::path& path, int round, int reportFd) {
    std::string problem;
    auto store = SqlitePrefStore::Open(path, &problem);
    if (!store) _exit(3);
    const std::string prefix = "r" + std::to_string(round) + ".";
    const std::string filler(120, static_cast<char>('a' + round));
    for (std::int32_t i = 0;; ++i) {
        // A string beside each int fills pages faster, so the log is also
        // folded into the main file (auto-checkpoint) while the kill may land.
        if (!store->SetInt(prefix + std::to_string(i), i)) _exit(4);
        if (!store->SetString(prefix + "s" + std::to_string(i), filler)) _exit(4);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

bool ReadReport(int fd, std::int32_t* index) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(index);
    while (got < sizeof *index) {
        const ssize_t n = read(fd, bytes + got, sizeof *index - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(SqlitePrefStore, AKilledWriterKeepsEveryCompletedWriteAndASoundFile) {
    TempDir dir;
    const auto path = dir / "prefs.db";
    const int killAfter[] = {40, 700, 2500};
    std::vector<std::int32_t> lastReported;

    for (int round = 0; round < static_cast<int>(std::size(killAfter)); ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(path, round, fds[1]);
            _exit(6);
        }
        close(fds[1]);
        std::int32_t index = -1, last = -1;
        int reports = 0;
        while (reports < killAfter[round] && ReadReport(fds[0], &index)) {
            last = index;
            ++reports;
        }
        kill(child, SIGKILL);
        while (ReadReport(fds[0], &index)) last = index;  // sent before it died
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        ASSERT_GE(last, killAfter[round] - 1);
        lastReported.push_back(last);

        EXPECT_EQ(RawQuery(path, "PRAGMA integrity_check"), "ok") << "round " << round;
        EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), "wal");

        LogCapture log;
        auto store = OpenPrefStore(path);
        ASSERT_NE(dynamic_cast<SqlitePrefStore*>(store.get()), nullptr);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        for (int r = 0; r <= round; ++r) {
            const std::string prefix = "r" + std::to_string(r) + ".";
            int missing = 0;
            for (std::int32_t i = 0; i <= lastReported[r]; ++i) {
                if (store->GetInt(prefix + std::to_string(i), -1) != i) ++missing;
                if (!store->HasKey(prefix + "s" + std::to_string(i))) ++missing;
            }
            EXPECT_EQ(missing, 0) << "round " << r << " after the kill in round " << round
                                  << ", writes 0.." << lastReported[r];
        }
    }
}

}  // namespace
}  // namespace engine
