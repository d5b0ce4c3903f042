#pragma once
// The analytics service the game talks to: a collection switch, user
// properties, the session timeout, and events with string or number
// parameters. One is installed for the run; the game reaches it through Current().
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// The user property that tells how the user signed up.
inline constexpr std::string_view kUserPropertySignUpMethod = "sign_up_method";

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;

    AnalyticsParameter(std::string name, std::string value)
        : name(std::move(name)), value(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value)
        : name(std::move(name)), value(std::string(value)) {}
    AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}

    bool IsNumber() const { return value.index() == 1; }
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name,
                          std::span<const AnalyticsParameter> parameters) = 0;

    static Analytics* Current();
    // Replaces the installed service (nullptr uninstalls); returns it.
    static Analytics* Install(std::unique_ptr<Analytics> service);
};

}  // namespace platform
