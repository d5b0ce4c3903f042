/*
 * Hands out copies of templates and takes them back for reuse. Both spawn calls get an object from
 * Take, which prefers a returned one to a new copy, then place it and tell it that it has spawned.
 * DestroyObject queues it under the name Take gave it, which is how a later spawn finds it.
 */
#include "TqExtension/Scripts/Common/Pool/S_PoolObjects.h"

#include "TqExtension/Scripts/Common/Pool/RecylableObject.h"
#include "engine/core/Log.h"

using engine::Object;
using engine::Prefab;

RecylableObject* S_PoolObjects::Take(const Prefab& prefab) {
    if (!prefab) return nullptr;
    auto registered = templatePool.find(prefab.name);
    if (registered == templatePool.end())
        registered = templatePool.emplace(prefab.name, prefab).first;

    if (auto queued = instantiatedObjects.find(prefab.name); queued != instantiatedObjects.end()) {
        auto& queue = queued->second;
        while (!queue.empty()) {
            RecylableObject* r = queue.front().get();
            queue.pop_front();
            if (!r) continue;  // destroyed while it waited
            // Must be cleared on leaving the queue, or DestroyObject would not queue the object
            // when it next comes back.
            r->inQueue = false;
            r->gameObject().SetActive(true);
            return r;
        }
    }

    // Copies always come from the template registered first under this name.
    Object& made = registered->second.Instantiate();
    auto* r = made.GetComponent<RecylableObject>();
    if (!r) r = made.AddComponent<RecylableObject>();
    // This name is the key DestroyObject queues under, so it has to match the one Take looks up.
    r->SetOriginalName(prefab.name);
    return r;
}

Object* S_PoolObjects::SpawnObject(const Prefab& prefab, engine::Transform* parent) {
    RecylableObject* r = Take(prefab);
    if (!r) return nullptr;
    Object& o = r->gameObject();
    if (parent) o.transform().SetParent(parent, false);
    o.SetActive(true);
    o.transform().SetLocalPosition(engine::vec3::zero);
    r->OnSpawn();
    return &o;
}

Object* S_PoolObjects::SpawnObject(const Prefab& prefab, const engine::Vector3& position) {
    RecylableObject* r = Take(prefab);
    if (!r) return nullptr;
    Object& o = r->gameObject();
    o.SetActive(true);
    o.transform().SetPosition(position);
    r->OnSpawn();
    return &o;
}

void S_PoolObjects::DestroyObject(Object* object) {
    if (!object) return;
    auto* r = object->GetComponent<RecylableObject>();
    if (!r) {
        engine::LogWarning("S_PoolObjects: {} is not a pooled object, switched off", object->name);
        object->SetActive(false);
        return;
    }
    r->isAvailabe = false;
    // An object returned twice keeps a single entry; a second one would let Take hand the same
    // object to two callers.
    if (!r->inQueue) {
        instantiatedObjects[r->OriginalName()].emplace_back(r);
        r->inQueue = true;
    }
    object->SetActive(false);
    object->transform().SetParent(&transform(), false);
}
