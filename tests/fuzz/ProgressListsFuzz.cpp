// The progress store's lists, as stored texts: numbers split on a separator,
// and the list of played maps, which is never empty.
#include <vector>

#include "FuzzSupport.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/S_ConstName.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    if (size == 0) return 0;
    const char separator = static_cast<char>(data[0]);
    const std::string_view text = FuzzText(data + 1, size - 1);
    std::vector<int> list;
    S_SavePref::AppendIntList(text, separator, list, "fuzz list");
    std::string written;
    for (int value : list) written += std::to_string(value) + ",";
    std::vector<int> again;
    S_SavePref::AppendIntList(written, ',', again, "fuzz list round trip");
    FUZZ_CHECK(again == list);

    engine::MemoryPrefStore store;
    engine::Prefs::SetStore(&store);
    engine::Prefs::SetString(S_ConstName::DataMap, text);
    FUZZ_CHECK(!S_SavePref::GetDataMap().empty());
    (void)S_SavePref::GetDataListMapUnlocked();
    engine::Prefs::SetStore(nullptr);
    return 0;
}
