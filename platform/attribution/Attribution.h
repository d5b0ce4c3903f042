#pragma once
// The attribution service: install attribution and, through its ad-revenue
// module, the revenue of each advertisement shown. One is installed for the
// run; the game reaches it through Current().
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct AdRevenueReport {
    std::string networkName;
    std::string mediationNetwork;  // which mediation service served the advertisement
    double revenue = 0.0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> extras;  // in the order given
};

class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void Initialize(std::string_view appKey, std::string_view appId) = 0;
    // Collection of the consent data of the IAB Transparency and Consent Framework.
    virtual void EnableTcfDataCollection(bool enabled) = 0;
    virtual void Start() = 0;
    virtual void StartAdRevenue() = 0;
    virtual void LogAdRevenue(const AdRevenueReport& report) = 0;

    static Attribution* Current();
    // Replaces the installed service (nullptr uninstalls); returns it.
    static Attribution* Install(std::unique_ptr<Attribution> service);
};

}  // namespace platform
