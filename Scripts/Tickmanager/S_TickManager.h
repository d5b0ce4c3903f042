#pragma once
// Drives the per-frame work of many tick components from one place. Kept across scene
// loads; a scene's ticks leave when their objects are destroyed.
#include <vector>

#include "engine/core/Engine.h"

class S_Tick;

class S_TickManager : public engine::Component {
public:
    // The manager: the one found in the scene the first time it is asked for, or a new one.
    static S_TickManager* Ins();
    // The same without making one.
    static S_TickManager* FindIns();

    void AddTick(S_Tick* tick);
    void RemoveTick(S_Tick* tick);

    std::vector<engine::Ref<S_Tick>> arrayTickOnUpdate;
    int countTickOnUpdate = 0;
    std::vector<engine::Ref<S_Tick>> arrayTickOnFixedUpdate;
    int countTickOnFixedUpdate = 0;
    std::vector<engine::Ref<S_Tick>> arrayTickOnLateUpdate;
    int countTickOnLateUpdate = 0;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    static inline engine::Ref<S_TickManager> ins;

    void Add(std::vector<engine::Ref<S_Tick>>& array, int& count, S_Tick* tick);
    void Remove(std::vector<engine::Ref<S_Tick>>& array, int& count, S_Tick* tick);
    template <class Call>
    void Run(std::vector<engine::Ref<S_Tick>>& array, Call call);

    // While a list is being walked, removals leave a hole that is closed afterwards.
    int walking = 0;
    bool holes = false;
};
