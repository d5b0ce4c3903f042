// The static access to the current store, and where the store file lives.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

#include "PrefsTestSupport.h"
#include "engine/core/EngineServices.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

using prefstest::TempDir;

TEST(Prefs, UsesTheStoreItIsGivenAndAStandInOtherwise) {
    EngineServices services;
    ASSERT_TRUE(Prefs::SetInt("idMap", 1));  // no store given yet: the stand-in keeps it
    EXPECT_EQ(Prefs::GetInt("idMap"), 1);

    MemoryPrefStore store;
    Prefs::SetStore(&store);
    EXPECT_FALSE(Prefs::HasKey("idMap"));
    ASSERT_TRUE(Prefs::SetInt("idMap", 2));
    ASSERT_TRUE(Prefs::SetFloat("Booster", 1.5f));
    ASSERT_TRUE(Prefs::SetString("MoreGame", "link"));
    EXPECT_EQ(store.GetInt("idMap"), 2);
    EXPECT_EQ(Prefs::GetFloat("Booster"), 1.5f);
    EXPECT_EQ(Prefs::GetString("MoreGame"), "link");
    EXPECT_EQ(Prefs::GetString("idMap", "typed"), "typed");
    ASSERT_TRUE(Prefs::DeleteKey("Booster"));
    EXPECT_FALSE(store.HasKey("Booster"));
    ASSERT_TRUE(Prefs::DeleteAll());
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(&Prefs::Store(), &store);

    Prefs::SetStore(nullptr);
    EXPECT_EQ(Prefs::GetInt("idMap"), 1);
}

// Sets or clears environment variables for one test and puts them back.
class Environment {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. The fixture clears XDG_DATA_HOME and a
        // test then sets it several times, yet the value from before the test is the one put back.
        if (!saved_.count(name)) {
            const char* old = getenv(name);
            // The text is copied because a later setenv may invalidate the pointer from getenv.
            // nullopt means the variable was unset, which differs from set but empty.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class DataDirectoryChoice : public ::testing::Test {
protected:
    DataDirectoryChoice() {
        // HOME points into the scratch directory so that no test touches the real home.
        env.Set("HOME", (dir / "home").c_str());
        env.Set("XDG_DATA_HOME", nullptr);
    }
    EngineServices services;  // the override ends with it
    TempDir dir;
    Environment env;
};

TEST_F(DataDirectoryChoice, FollowsTheOverrideThenXdgThenHome) {
    const auto xdg = dir / "xdg";
    struct Case {
        const char* xdgValue;
        std::filesystem::path overrideDir;
        std::filesystem::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset. The name "fivetowers" is appended to the
    // XDG and home locations, but an override is used exactly as given.
    const Case cases[] = {
        {nullptr, {}, dir / "home/.local/share/fivetowers"},
        {"", {}, dir / "home/.local/share/fivetowers"},
        {"relative/ignored", {}, dir / "home/.local/share/fivetowers"},
        {xdg.c_str(), {}, xdg / "fivetowers"},
        {xdg.c_str(), dir / "chosen", dir / "chosen"},
    };
    for (const Case& c : cases) {
        env.Set("XDG_DATA_HOME", c.xdgValue);
        // An empty path means no override, so the first four cases fall through to the
        // environment.
        SetDataDirectoryOverride(c.overrideDir);
        EXPECT_EQ(DataDirectory(), c.expected) << (c.xdgValue ? c.xdgValue : "(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));  // created on demand
    }
    // The override from the last case is still in force here.
    EXPECT_EQ(DefaultPrefStorePath(), dir / "chosen" / "prefs.db");
}

TEST_F(DataDirectoryChoice, TheDirectoryIsThePlayersOnly) {
    const auto data = dir / "made" / "fivetowers";
    SetDataDirectoryOverride(data);
    ASSERT_EQ(DataDirectory(), data);
    EXPECT_EQ(std::filesystem::status(data).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(DataDirectoryChoice, ARelativeOverrideIsFixedWhenGiven) {
    const auto start = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is restored before any check can
    // end the test.
    std::filesystem::current_path(dir.Path());
    SetDataDirectoryOverride("saves");
    std::filesystem::current_path(start);
    EXPECT_EQ(DataDirectory(), dir / "saves");
}

TEST_F(DataDirectoryChoice, ADirectoryThatCannotBeMadeIsReportedAndTheStoreFallsBack) {
    // A regular file as the parent makes creation fail for every user; permission bits would not
    // stop root.
    prefstest::WriteFile(dir / "file", "not a directory");
    SetDataDirectoryOverride(dir / "file" / "data");
    prefstest::LogCapture log;
    auto store = OpenPrefStore(DefaultPrefStorePath());
    EXPECT_NE(dynamic_cast<MemoryPrefStore*>(store.get()), nullptr);
    // At least one, because the directory and the store may each log an error.
    EXPECT_GE(log.errors, 1);
    EXPECT_TRUE(store->SetInt("x", 1));
}

}  // namespace
}  // namespace engine
