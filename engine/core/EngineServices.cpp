#include "engine/core/EngineServices.h"

#include <algorithm>
#include <atomic>

#include "engine/prefs/MemoryPrefStore.h"

namespace engine {
namespace {

// The registries alive on this thread, oldest first, and the current one. Only
// bookkeeping: what they hold lives in the registries themselves.
thread_local std::vector<EngineServices*> tLive;
thread_local EngineServices* tCurrent = nullptr;

std::uint64_t NextPrefGeneration() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace

EngineServices::EngineServices(Kind kind) : kind_(kind), prefGeneration_(NextPrefGeneration()) {
    if (kind_ == Kind::Engine) TakeOverFromRun();
    previous_ = tCurrent;
    tLive.push_back(this);
    tCurrent = this;
}

EngineServices::EngineServices(FallbackTag)
    : kind_(Kind::Run), prefGeneration_(NextPrefGeneration()), listed_(false) {}

EngineServices::~EngineServices() {
    // A service may reach the registry while it goes (to unsubscribe, say): the
    // others are still there, the newest goes first.
    while (!slots_.empty()) {
        Owned value = std::move(slots_.back().value);
        slots_.pop_back();
        value.reset();
    }
    if (!listed_) return;
    tLive.erase(std::remove(tLive.begin(), tLive.end(), this), tLive.end());
    if (tCurrent != this) return;
    // As the engine does: the one current before this one, else the newest alive.
    const bool previousAlive = std::find(tLive.begin(), tLive.end(), previous_) != tLive.end();
    tCurrent = previousAlive ? previous_ : (tLive.empty() ? nullptr : tLive.back());
}

EngineServices& EngineServices::Current() {
    if (tCurrent) return *tCurrent;
    static EngineServices outside{FallbackTag{}};
    return outside;
}

void EngineServices::MakeCurrent() {
    if (listed_) tCurrent = this;
}

// An engine made by a command runs with the command's options and the store it opened.
void EngineServices::TakeOverFromRun() {
    for (auto it = tLive.rbegin(); it != tLive.rend(); ++it) {
        if ((*it)->kind_ != Kind::Run) continue;
        runOptions_ = (*it)->runOptions_;
        prefStore_ = (*it)->prefStore_;
        return;
    }
}

void EngineServices::Put(std::type_index type, Owned value) {
    auto slot =
        std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.type == type; });
    if (slot == slots_.end()) {
        if (value) slots_.push_back({type, std::move(value)});
        return;
    }
    // The old value goes after the slot holds the new one, as with a unique_ptr.
    std::swap(slot->value, value);
    if (!slot->value) slots_.erase(slot);
    value.reset();
}

void EngineServices::SetPrefStore(PrefStore* store) {
    prefStore_ = store;
    prefGeneration_ = NextPrefGeneration();
}

PrefStore& EngineServices::prefStore() {
    if (prefStore_) return *prefStore_;
    if (!ownPrefs_) ownPrefs_ = std::make_unique<MemoryPrefStore>();
    return *ownPrefs_;
}

}  // namespace engine
