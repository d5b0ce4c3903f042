#pragma once
// Answers of a service waiting for their hand-over on the main thread: each is
// run by the first Pump at least its delay after it was queued and on a later
// clock reading than the one it was queued at, so an answer always comes in a
// later frame than the call (the clock moves once per frame). Same due time:
// queue order.
#include <functional>
#include <vector>

namespace platform {

class HandOverQueue {
public:
    // Seconds on the clock the delays are measured with.
    using Clock = std::function<double()>;

    explicit HandOverQueue(Clock clock) : clock(std::move(clock)) {}

    void Post(double delaySeconds, std::function<void()> call);
    // Runs what is due; answers posted meanwhile wait for the next Pump.
    void Pump();
    bool empty() const { return pending.empty(); }
    double Now() const { return clock ? clock() : 0.0; }

private:
    struct Item {
        double posted = 0.0;
        double due = 0.0;
        unsigned long long order = 0;
        std::function<void()> call;
    };

    Clock clock;
    std::vector<Item> pending;
    std::vector<Item> running;
    unsigned long long nextOrder = 0;
    bool pumping = false;
};

}  // namespace platform
