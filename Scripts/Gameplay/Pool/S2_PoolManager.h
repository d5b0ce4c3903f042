#pragma once
// A pool per template, warmed at start one template per frame so the set-up cost is
// spread out, and the parking place of every switched-off poolable object.
#include <vector>

#include "Scripts/Gameplay/Pool/PoolObjectSettingDaddyN.h"
#include "engine/core/Engine.h"

class S_PoolableObjectController;

class S2_PoolManager : public engine::Component {
public:
    static inline S2_PoolManager* Ins = nullptr;

    bool Inited = false;
    std::vector<PoolObjectSettingDaddyN> poolObjectTemplates;  // scene content
    // One list per template, same order.
    std::vector<std::vector<engine::Ref<S_PoolableObjectController>>> objectsPool;

    // A free object of template `id`, switched on; or a new copy when all are out.
    S_PoolableObjectController* GetPoolObject(int id);
    // Switches every pooled object off.
    void RecycleAll();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Ie_InitPool();
    S_PoolableObjectController* MakeCopy(int id);
    void EnsureLists();
};
