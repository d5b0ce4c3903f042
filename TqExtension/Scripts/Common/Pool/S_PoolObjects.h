#pragma once
// The kit's pool, keyed by template name: objects handed out carry a RecylableObject
// and come back through DestroyObject into a queue per name; the oldest is reused first.
#include <deque>
#include <map>
#include <string>

#include "TqExtension/Scripts/Common/Singleton.h"
#include "engine/core/Engine.h"

class RecylableObject;

class S_PoolObjects : public Singleton<S_PoolObjects> {
public:
    // Template name -> the first template registered under it.
    std::map<std::string, engine::Prefab, std::less<>> templatePool;
    // Template name -> objects waiting to be reused, oldest first.
    std::map<std::string, std::deque<engine::Ref<RecylableObject>>, std::less<>>
        instantiatedObjects;

    // A free or new object of the template under `parent` (when given) at its origin;
    // null for an empty template.
    engine::Object* SpawnObject(const engine::Prefab& prefab, engine::Transform* parent = nullptr);
    // The same at a world position, parent unchanged.
    engine::Object* SpawnObject(const engine::Prefab& prefab, const engine::Vector3& position);

    template <class T>
    T* SpawnObject(const engine::Prefab& prefab, engine::Transform* parent = nullptr) {
        engine::Object* o = SpawnObject(prefab, parent);
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* SpawnObject(const engine::Prefab& prefab, const engine::Vector3& position) {
        engine::Object* o = SpawnObject(prefab, position);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Takes the object back: queued under its template name, switched off, under the pool.
    void DestroyObject(engine::Object* object);

private:
    RecylableObject* Take(const engine::Prefab& prefab);
};
