#pragma once
// An authored list of calls a scene raises as one event (a device that has run, a part
// that has finished): scene assembly fills it, the owner raises it.
#include <functional>
#include <utility>
#include <vector>

class P_SceneEvent {
public:
    void AddListener(std::function<void()> call) { calls_.push_back(std::move(call)); }
    bool empty() const { return calls_.empty(); }
    // Copies first: a call may change the list it came from.
    void Invoke() const {
        const auto calls = calls_;
        for (const auto& call : calls)
            if (call) call();
    }

private:
    std::vector<std::function<void()>> calls_;
};
