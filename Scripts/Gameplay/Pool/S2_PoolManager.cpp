/*
 * Serves ready-made copies of scene templates by index, so callers reuse switched-off objects
 * instead of creating new ones. Start runs a routine that fills one list per template, and
 * GetPoolObject hands out the first entry that is switched off. Being inactive is the sole mark of
 * a free object: no separate record of use is kept. Requests may arrive before warming ends, so
 * both paths size the lists first and create through MakeCopy.
 */
#include "Scripts/Gameplay/Pool/S2_PoolManager.h"

#include <algorithm>

#include "Scripts/Gameplay/Character/S_PoolableObjectController.h"
#include "engine/core/Log.h"

void S2_PoolManager::Awake() {
    Ins = this;
}

void S2_PoolManager::Start() {
    StartRoutine(Ie_InitPool());
}

void S2_PoolManager::OnDestroy() {
    // A manager that has since taken over Ins must not be cleared by the old one's destruction.
    if (Ins == this) Ins = nullptr;
}

void S2_PoolManager::EnsureLists() {
    // Grows only, so lists already holding objects keep them.
    if (objectsPool.size() < poolObjectTemplates.size())
        objectsPool.resize(poolObjectTemplates.size());
}

engine::Routine S2_PoolManager::Ie_InitPool() {
    co_await engine::NextFrame();
    EnsureLists();
    for (std::size_t id = 0; id < poolObjectTemplates.size(); ++id) {
        const int count = poolObjectTemplates[id].InitNum;
        // A negative InitNum counts as zero here; converted to an unsigned size it would ask for
        // an enormous reserve.
        objectsPool[id].reserve(objectsPool[id].size() + std::max(count, 0));
        for (int i = 0; i < count; ++i)
            if (S_PoolableObjectController* made = MakeCopy(static_cast<int>(id)))
                made->TurnOffObject();
        co_await engine::NextFrame();
    }
    Inited = true;
}

S_PoolableObjectController* S2_PoolManager::MakeCopy(int id) {
    const PoolObjectSettingDaddyN& setting = poolObjectTemplates[id];
    if (!setting.Template) {
        engine::LogWarning("S2_PoolManager: template {} is empty", id);
        return nullptr;
    }
    engine::Object& made = setting.Template.Instantiate(&transform());
    auto* controller = made.GetComponent<S_PoolableObjectController>();
    if (!controller) {
        engine::LogWarning("S2_PoolManager: template {} has no S_PoolableObjectController",
                           setting.Template.name);
        // Without a controller the copy cannot be recycled, so it stays off and out of the list.
        made.SetActive(false);
        return nullptr;
    }
    objectsPool[id].emplace_back(controller);
    return controller;
}

S_PoolableObjectController* S2_PoolManager::GetPoolObject(int id) {
    if (id < 0 || id >= static_cast<int>(poolObjectTemplates.size())) {
        engine::LogWarning("S2_PoolManager: no template {}", id);
        return nullptr;
    }
    // Asked before warming reached this template: serve it all the same.
    EnsureLists();
    for (const auto& entry : objectsPool[id]) {
        S_PoolableObjectController* c = entry.get();
        // Empty references are skipped, and the first inactive entry wins.
        if (c && !c->gameObject().activeSelf()) {
            c->gameObject().SetActive(true);
            return c;
        }
    }
    return MakeCopy(id);
}

void S2_PoolManager::RecycleAll() {
    for (const auto& list : objectsPool)
        for (const auto& entry : list)
            if (S_PoolableObjectController* c = entry.get()) c->TurnOffObject();
}
