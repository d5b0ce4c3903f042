/*
 * Turns places and skin ids into display text, and reads integer lists from remote configuration
 * through the parser in S_SavePref, which skips bad pieces with a warning.
 */
#include "Scripts/S_ConstName.h"

#include <fmt/format.h>

#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/S_SavePref.h"

std::string S_ConstName::ConverOrder(int id) {
    switch (id) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return fmt::format("{}th", id);
    }
}

void S_ConstName::GetData(std::vector<int>& listData, int idData) {
    const std::string& text = RemoteConfigManager::GetEntryData(idData);
    S_SavePref::AppendIntList(text, '|', listData, fmt::format("remote entry {}", idData));
}

std::string S_ConstName::GetNameSkin(int idSkin, int countOldSkin) {
    // Widened so that extreme arguments cannot overflow the subtraction.
    const long long index = static_cast<long long>(idSkin) - countOldSkin;
    // With 20 old skins, skin 22 gives index 2, "Fizzolo"; skin 19 gives -1 and skin 30 gives 10,
    // so both fall back to their number.
    if (index >= 0 && index < static_cast<long long>(SkinName.size()))
        return std::string(SkinName[static_cast<std::size_t>(index)]);
    return fmt::format("{}", idSkin);
}
