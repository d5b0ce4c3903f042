// The behaviour every preference store shares, run on the in-memory store and
// on the SQLite file store alike.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

#include "PrefsTestSupport.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {
namespace {

using prefstest::LogCapture;
using prefstest::TempDir;

struct MemoryStoreMaker {
    std::unique_ptr<PrefStore> Make() { return std::make_unique<MemoryPrefStore>(); }
};

// The directory belongs to the maker rather than to Make(), because prefs.db has to stay in place
// for as long as the returned store is in use.
struct SqliteStoreMaker {
    TempDir dir;
    std::unique_ptr<PrefStore> Make() {
        std::string problem;
        auto store = SqlitePrefStore::Open(dir / "prefs.db", &problem);
        // A fatal ASSERT is allowed only in functions returning void, so a failed open is recorded
        // with EXPECT, along with the reason Open gave.
        EXPECT_TRUE(store) << problem;
        return store;
    }
};

// googletest builds a new fixture for each test, so each test starts with a store of its own, and
// for SQLite with a scratch directory of its own.
template <class Maker>
class PrefStoreContract : public ::testing::Test {
protected:
    PrefStoreContract() : store(maker.Make()) {}
    // The maker must be declared before the store. Members are built in this order, and the
    // constructor calls maker.Make(); they are destroyed in reverse, so the SQLite store is closed
    // before its directory goes away.
    Maker maker;
    std::unique_ptr<PrefStore> store;
};

using StoreKinds = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// Each TYPED_TEST below runs once per maker in StoreKinds, so a new kind of store joins the
// contract by adding its maker there.
TYPED_TEST_SUITE(PrefStoreContract, StoreKinds);

TYPED_TEST(PrefStoreContract, MissingKeyYieldsTheCallersDefault) {
    // The fixture is a template base here, so its members are found only through this->.
    PrefStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("idMap"));
    EXPECT_EQ(s.GetInt("idMap", 7), 7);
    EXPECT_EQ(s.GetFloat("idMap", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("idMap", "O"), "O");
    EXPECT_EQ(s.GetInt("idMap"), 0);
    EXPECT_EQ(s.GetString("idMap"), "");
    // Asking for a key, with or without a default, must not create it.
    EXPECT_TRUE(s.Entries().empty());
}

TYPED_TEST(PrefStoreContract, ReadOfAnotherTypeYieldsTheDefault) {
    PrefStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("count", 5));
    ASSERT_TRUE(s.SetFloat("whole", 3.0f));
    ASSERT_TRUE(s.SetString("digits", "5"));

    EXPECT_EQ(s.GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("count", "none"), "none");
    // A float with an integral value is still a float, and text is never parsed.
    EXPECT_EQ(s.GetInt("whole", -1), -1);
    EXPECT_EQ(s.GetString("whole", "none"), "none");
    EXPECT_EQ(s.GetInt("digits", -1), -1);
    EXPECT_EQ(s.GetFloat("digits", -1.0f), -1.0f);

    // The mismatched reads above must not have converted or dropped anything: each key still
    // answers to its own type.
    EXPECT_EQ(s.GetInt("count", -1), 5);
    EXPECT_EQ(s.GetFloat("whole", -1.0f), 3.0f);
    EXPECT_EQ(s.GetString("digits", "none"), "5");
    EXPECT_TRUE(s.HasKey("count") && s.HasKey("whole") && s.HasKey("digits"));
}

TYPED_TEST(PrefStoreContract, WritingAnotherTypeReplacesTheValue) {
    PrefStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("AdsSetting", 1));
    ASSERT_TRUE(s.SetString("AdsSetting", "{\"inter\":30}"));
    EXPECT_EQ(s.GetInt("AdsSetting", -1), -1);
    EXPECT_EQ(s.GetString("AdsSetting"), "{\"inter\":30}");
    ASSERT_TRUE(s.SetFloat("AdsSetting", 0.5f));
    EXPECT_EQ(s.GetString("AdsSetting", "gone"), "gone");

    auto entries = s.Entries();
    // Three writes of three types leave one entry, so a key is unique across types and not once
    // per type.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "AdsSetting");
    EXPECT_EQ(entries[0].value, PrefValue(0.5f));
}

TYPED_TEST(PrefStoreContract, ValuesComeBackExactly) {
    PrefStore& s = *this->store;
    const std::int32_t ints[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t value : ints) {
        ASSERT_TRUE(s.SetInt("i", value));
        EXPECT_EQ(s.GetInt("i", 42), value);
    }
    // These are edge values of the format: 1e-45f rounds to the smallest subnormal, and 16777217
    // is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before the store
    // sees it.
    const float floats[] = {0.1f,    -0.0f,    1e-45f,      FLT_MIN,
                            FLT_MAX, -FLT_MAX, 16777217.0f, std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        ASSERT_TRUE(s.SetFloat("f", value));
        const float back = s.GetFloat("f", 42.0f);
        EXPECT_EQ(back, value);
        // -0.0f == 0.0f is true, so only the sign bit shows whether the minus sign was kept.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    // The length 10 counts "nul", the zero byte and "inside" (3 + 1 + 6). Without it the string
    // would end at the zero byte and the case would test nothing.
    const std::string strings[] = {"",
                                   "thanks you!!!",
                                   "caf\xc3\xa9 \xe2\x9c\x93",
                                   std::string("nul\0inside", 10),
                                   "\xff\xfe not utf-8",
                                   std::string(20000, 'x')};
    for (const std::string& value : strings) {
        ASSERT_TRUE(s.SetString("s", value));
        EXPECT_EQ(s.GetString("s", "default"), value);
    }
    // An empty string is a value, not an absence.
    ASSERT_TRUE(s.SetString("s", ""));
    EXPECT_TRUE(s.HasKey("s"));
    EXPECT_EQ(s.GetString("s", "default"), "");
}

TYPED_TEST(PrefStoreContract, AnyTextIsAKey) {
    PrefStore& s = *this->store;
    // "a\0b" and "a" are both here on purpose: a store that cut keys at the zero byte would let
    // index 5 overwrite index 4.
    const std::string keys[] = {"",
                                "mapid_3IdOrder",
                                "it's \"quoted\"; DROP TABLE prefs;--",
                                "\xe5\xa1\x94",
                                std::string("a\0b", 3),
                                "a"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        ASSERT_TRUE(s.SetInt(keys[i], static_cast<std::int32_t>(i)));
    }
    // Reading starts only after all keys are written, so two keys that collide show up as a wrong
    // index.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(s.HasKey(keys[i])) << i;
        EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << i;
    }
    EXPECT_EQ(s.Entries().size(), std::size(keys));
    // A default view has no data pointer at all; it still names the empty key.
    ASSERT_TRUE(s.SetInt(std::string_view(), 99));
    EXPECT_EQ(s.GetInt(""), 99);
}

TYPED_TEST(PrefStoreContract, NanIsRefusedAndTheOldValueKept) {
    PrefStore& s = *this->store;
    ASSERT_TRUE(s.SetFloat("Booster", 4.0f));
    // The capture starts after the valid write, and the count is checked before the second
    // refusal, so exactly one error belongs to the first NaN.
    LogCapture log;
    EXPECT_FALSE(s.SetFloat("Booster", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(log.errors, 1);
    EXPECT_EQ(s.GetFloat("Booster"), 4.0f);
    EXPECT_FALSE(s.SetFloat("Fresh", std::nanf("")));
    // A refused write must not leave a new key behind either.
    EXPECT_FALSE(s.HasKey("Fresh"));
}

TYPED_TEST(PrefStoreContract, DeleteKeyRemovesOnlyThatKey) {
    PrefStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("Shield", 1));
    ASSERT_TRUE(s.SetString("MoreGame", "https://example.org"));
    ASSERT_TRUE(s.DeleteKey("Shield"));
    EXPECT_FALSE(s.HasKey("Shield"));
    EXPECT_EQ(s.GetInt("Shield", 9), 9);
    EXPECT_TRUE(s.HasKey("MoreGame"));
    EXPECT_TRUE(s.DeleteKey("Shield"));  // already gone: nothing to do, not a failure
    EXPECT_TRUE(s.DeleteKey("never-there"));
    ASSERT_TRUE(s.SetInt("Shield", 2));
    EXPECT_EQ(s.GetInt("Shield"), 2);
}

TYPED_TEST(PrefStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    PrefStore& s = *this->store;
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(s.SetInt("k" + std::to_string(i), i));
    ASSERT_TRUE(s.SetString("name", "x"));
    ASSERT_TRUE(s.DeleteAll());
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_FALSE(s.HasKey("k7"));
    EXPECT_EQ(s.GetString("name", "d"), "d");
    // 70 differs from the 7 stored before, so a leftover value could not pass for the new one.
    ASSERT_TRUE(s.SetInt("k7", 70));
    EXPECT_EQ(s.GetInt("k7"), 70);
    EXPECT_TRUE(s.Save());
}

TYPED_TEST(PrefStoreContract, EntriesAreSortedAndTyped) {
    // The keys are written in the order b, c, a, B, so a store that returned them in insertion
    // order would fail.
    PrefStore& s = *this->store;
    ASSERT_TRUE(s.SetString("b", "two"));
    ASSERT_TRUE(s.SetFloat("c", 0.25f));
    ASSERT_TRUE(s.SetInt("a", -3));
    ASSERT_TRUE(s.SetInt("B", 1));  // upper case sorts first in byte order
    const auto entries = s.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "B");
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_EQ(entries[1].value, PrefValue(std::int32_t{-3}));
    EXPECT_EQ(entries[2].key, "b");
    EXPECT_EQ(entries[2].value, PrefValue(std::string("two")));
    EXPECT_EQ(entries[3].key, "c");
    EXPECT_EQ(TypeOf(entries[3].value), PrefType::Float);
    EXPECT_EQ(PrefTypeName(TypeOf(entries[3].value)), "float");
}

}  // namespace
}  // namespace engine
