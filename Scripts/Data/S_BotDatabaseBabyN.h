#pragma once
// The racers' display names, a data asset read from content/bot_names.json.
#include <string>
#include <string_view>
#include <vector>

struct MC_BotDataBabyN {
    std::string BotName;
};

class S_BotDatabaseBabyN {
public:
    std::vector<MC_BotDataBabyN> Data;

    // A uniformly chosen name; "bot" when the list is empty.
    std::string GetNameRandom() const;

    // Names from a JSON file holding an array of texts (or {"names": [...]}); a missing
    // or damaged file gives a logged line and an empty list.
    static S_BotDatabaseBabyN Load(const std::string& path);
    // The shipped list, content/bot_names.json.
    static S_BotDatabaseBabyN LoadShipped();
};
