#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPrefStore.h"

namespace engine {
namespace {

PrefStore*& Current() {
    static PrefStore* store = nullptr;
    return store;
}

std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

PrefStore& Fallback() {
    static MemoryPrefStore store;
    return store;
}

}  // namespace

void Prefs::SetStore(PrefStore* store) {
    Current() = store;
    ++Generation();
}

PrefStore& Prefs::Store() {
    PrefStore* store = Current();
    return store ? *store : Fallback();
}

std::uint64_t Prefs::StoreGeneration() {
    return Generation();
}

}  // namespace engine
