#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPrefStore.h"

namespace engine {
namespace {

PrefStore*& Current() {
    static PrefStore* store = nullptr;
    return store;
}

PrefStore& Fallback() {
    static MemoryPrefStore store;
    return store;
}

}  // namespace

void Prefs::SetStore(PrefStore* store) {
    Current() = store;
}

PrefStore& Prefs::Store() {
    PrefStore* store = Current();
    return store ? *store : Fallback();
}

}  // namespace engine
