// The preference file opened from any bytes: a file it refuses is left byte for
// byte (the player's progress may still be saved from it); one it opens answers
// reads and takes writes.
#include "FuzzSupport.h"
#include "engine/prefs/SqlitePrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view bytes = FuzzText(data, size);
    const std::string path = FuzzFile("prefs.db", bytes);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
    std::string problem;
    auto store = engine::SqlitePrefStore::Open(path, &problem);
    if (!store) {
        FUZZ_CHECK(!problem.empty());
        FUZZ_CHECK(FuzzReadFile(path) == bytes);
        return 0;
    }
    (void)store->GetInt("IdSkin", 0);
    (void)store->GetFloat("Booster", 0.0f);
    (void)store->GetString("DataMap", "");
    FUZZ_CHECK(store->SetInt("IdSkin", 3) && store->GetInt("IdSkin", 0) == 3);
    return 0;
}
