// The soak's record of confirmed progress: what a restart must find in the store, the one
// write a kill may leave in doubt, and flags that must never be taken back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "Scenes/soak/SoakChannel.h"
#include "Scenes/soak/SoakLedger.h"
#include "Scenes/soak/SoakReportingStore.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace {

using engine::PrefValue;

// Records a write as a child would report it when all goes well: the intent first, then its
// confirmation. A failed ASSERT leaves only this helper, not the calling test.
void Confirmed(SoakLedger& ledger, const std::string& key, const PrefValue& value) {
    ASSERT_TRUE(ledger.Take(SoakLedger::IntentLine(key, value)));
    ASSERT_TRUE(ledger.Take(SoakLedger::DoneLine(true)));
}

}  // namespace

TEST(SoakLedger, ARestartMustFindEveryConfirmedWriteAndMayFindEitherSideOfTheOneInDoubt) {
    struct Case {
        const char* name;
        // After a confirmed checkpoint 3 of map 2: what the child announced last (or nothing),
        // whether it was confirmed, and what the store holds.
        std::optional<int> announced;
        // Means something only when a value was announced; without an announcement the loop never
        // reads it.
        bool confirmed;
        int stored;
        const char* failure;  // a fragment of the expected failure, or "" for none
    };
    // Each case starts from a confirmed 3. With 4 announced but unconfirmed, the store may hold 3
    // or 4, while 7 is neither and fails. Once a reset to 0 is confirmed, the earlier 3 is no
    // longer accepted.
    const Case cases[] = {
        {"store as confirmed", std::nullopt, false, 3, ""},
        {"confirmed write missing", std::nullopt, false, 2, "checkpoint of map 2 lost"},
        {"in doubt, old value kept", 4, false, 3, ""},
        {"in doubt, new value in", 4, false, 4, ""},
        {"in doubt, a third value", 4, false, 7, "the last saved was \"3\""},
        {"confirmed reset to 0 missing", 0, true, 3, "checkpoint of map 2 lost"},
        {"confirmed reset to 0 found", 0, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoakLedger ledger;
        Confirmed(ledger, "mapid_2IdOrder", PrefValue(3));
        if (c.announced) {
            // Without the confirmation below, the ledger is left as a kill between announcing and
            // confirming would leave it.
            ledger.Take(SoakLedger::IntentLine("mapid_2IdOrder", PrefValue(*c.announced)));
            if (c.confirmed) ledger.Take(SoakLedger::DoneLine(true));
        }
        engine::MemoryPrefStore store;
        // Filled by hand, apart from the ledger, to stand for what a restart finds.
        store.SetInt("mapid_2IdOrder", c.stored);
        const std::string failure = ledger.Check(store);
        if (*c.failure == '\0') EXPECT_EQ(failure, "");
        else EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
}

TEST(SoakLedger, ADeletedKeyMustStayGoneAndARefusedWriteLeavesTheOldValue) {
    SoakLedger ledger;
    Confirmed(ledger, "idMap", PrefValue(2));
    ledger.Take(SoakLedger::IntentLine("idMap", PrefValue(4)));
    // false reports that the store refused the write, so the ledger goes on expecting 2 and not
    // the announced 4.
    ledger.Take(SoakLedger::DoneLine(false));
    engine::MemoryPrefStore store;
    store.SetInt("idMap", 2);
    EXPECT_EQ(ledger.Check(store), "");

    // An intent without a value announces a deletion. Once it is confirmed, finding the old 2
    // still in the store counts as a loss.
    ledger.Take(SoakLedger::IntentLine("idMap", std::nullopt));
    ledger.Take(SoakLedger::DoneLine(true));
    EXPECT_NE(ledger.Check(store).find("saved map lost"), std::string::npos);
    store.DeleteKey("idMap");
    EXPECT_EQ(ledger.Check(store), "");
}

TEST(SoakLedger, UnlockedMapsAndOwnedSkinsNeverLoseAFlagFromOneConfirmedValueToTheNext) {
    struct Case {
        const char* key;
        const char* before;
        const char* after;
        bool backwards;
    };
    // Flags are compared by position. A shorter text is fine when only a 0 is dropped, as from
    // "1|1|0" to "1|1", but "1|1" to "1" loses the second flag and an empty text loses them all.
    const Case cases[] = {
        {"MapUnlocked", "1|0|0", "1|1|0", false},
        {"MapUnlocked", "1|1|0", "1|1", false},
        {"MapUnlocked", "1|1|0", "1|0|0", true},
        {"MapUnlocked", "1|1", "1", true},
        {"DataSkin", "1|1|0|1", "1|1|1|1", false},
        {"DataSkin", "1|1|0|1", "1|1|0|0", true},
        {"DataSkin", "1|1", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.before + " -> " + c.after);
        SoakLedger ledger;
        Confirmed(ledger, c.key, PrefValue(std::string(c.before)));
        Confirmed(ledger, c.key, PrefValue(std::string(c.after)));
        EXPECT_EQ(!ledger.regression().empty(), c.backwards) << ledger.regression();
    }
}

TEST(SoakLedger, TheReportingStoreAnnouncesAndConfirmsProgressWritesOnlyAndTheLedgerFollowsThem) {
    // The channel writes into one end of the pipe and the test reads the other. Everything is
    // written before the first read, which works because ten short lines fit in the pipe's buffer;
    // much more output would block the writer.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    engine::MemoryPrefStore inner;
    SoakChannel channel(fds[1]);
    SoakReportingStore store(inner, channel);
    store.SetInt("idMap", 3);
    store.SetInt("mapid_4IdOrder", 5);
    store.SetString("MapUnlocked", "1|1|1|1");
    store.SetString("DataSkin", "1|1|0|1");
    store.SetFloat("Sensitivity", 1.5f);  // a setting, not progress
    store.DeleteKey("mapid_4IdOrder");
    ::close(fds[1]);
    std::string text;
    char chunk[4096];
    // The loop ends when read returns 0, which needs the write end closed first; with it open,
    // read would wait forever.
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
    ::close(fds[0]);

    SoakLedger ledger;
    int lines = 0;
    // Cuts the text at each newline and parses every line as JSON of its own; the count goes up
    // per line taken.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++lines)
        EXPECT_TRUE(ledger.Take(engine::Json::parse(text.substr(start, end - start))));
    EXPECT_EQ(lines, 10);  // five progress writes, each announced and confirmed
    // The deletion counts as a write too, next to the two integers and two strings.
    EXPECT_EQ(ledger.writes(), 5);
    EXPECT_EQ(text.find("Sensitivity"), std::string::npos);
    EXPECT_EQ(ledger.Check(inner), "");
    // Goes straight to the inner store, past the reporting one, so the ledger hears nothing and
    // still expects 3.
    inner.SetInt("idMap", 0);
    EXPECT_NE(ledger.Check(inner).find("saved map lost"), std::string::npos);
}
