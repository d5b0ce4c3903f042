#pragma once
// The app's own store page: an address prefix and the app's identifier, both
// settings of the platform (the app sets them from its configuration).
#include <string>

namespace platform {

struct StorePage {
    std::string urlPrefix = "https://store.example.com/apps/details?id=";
    std::string appId = "com.fivetowers.game";
};

void SetStorePage(StorePage page);
const StorePage& GetStorePage();
// urlPrefix + appId.
std::string StorePageUrl();

}  // namespace platform
