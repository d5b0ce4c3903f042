#pragma once
// Delayed calls by name on the game clock. They belong to a component but outlive
// its deactivation; destruction of the component's object or cancelling drops them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class InvokeScheduler {
public:
    void Add(Component* owner, std::string_view name, double due, std::function<void()> call);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, std::string_view name) const;
    // Runs every call that is due, in order of due time, then of scheduling.
    void RunDue(double gameTime);
    int pendingCount() const { return pending_; }

private:
    struct Call {
        Component* owner = nullptr;
        std::string name;
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> call;
        bool active = false;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
    int pending_ = 0;
};

}  // namespace engine
