#pragma once
// Small text helpers for values that come from the services.
#include <string>
#include <string_view>

class MyAPIExtention {
public:
    // The text without carriage returns (remote texts may carry Windows line ends).
    static std::string CheckCorrect(std::string_view text);
};
