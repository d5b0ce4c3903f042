/*
 * Forwards to the current engine's services, so the store and generation seen here depend on which
 * engine is current.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/EngineServices.h"

namespace engine {

void Prefs::SetStore(PrefStore* store) {
    EngineServices::Current().SetPrefStore(store);
}

PrefStore& Prefs::Store() {
    return EngineServices::Current().prefStore();
}

std::uint64_t Prefs::StoreGeneration() {
    return EngineServices::Current().prefGeneration();
}

}  // namespace engine
