#include "TqExtension/Scripts/Common/TqExtensionsManager.h"

TqExtensionsManager* TqExtensionsManager::Instance() {
    if (TqExtensionsManager* live = Singleton::Instance()) return live;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    // One made while a scene is being built has not woken (and recorded itself) yet.
    if (auto* waiting = e->FindObjectOfType<TqExtensionsManager>()) return waiting;
    return e->CreateObject("TqExtensionsManager").AddComponent<TqExtensionsManager>();
}
