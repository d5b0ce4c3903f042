/*
 * Calls the per-frame operations of registered ticks from separate lists for the update, fixed
 * update and late update phases. AddTick files a tick under the phases its class overrides, and
 * each engine callback passes its list to Run, which calls the entries that are active. A tick may
 * add or remove ticks during its own call, so Remove only empties the slot while a walk is on, and
 * Run closes the holes when the outermost walk ends.
 */
#include "Scripts/Tickmanager/S_TickManager.h"

#include <algorithm>

#include "Scripts/Tickmanager/S_Tick.h"

S_TickManager* S_TickManager::FindIns() {
    if (S_TickManager* live = ins.get()) return live;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    // The scene is searched only while the cached reference is empty; a find is kept for later
    // calls.
    if (S_TickManager* found = e->FindObjectOfType<S_TickManager>()) ins = found;
    return ins.get();
}

S_TickManager* S_TickManager::Ins() {
    if (S_TickManager* found = FindIns()) return found;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    S_TickManager* made = e->CreateObject("S_TickManager").AddComponent<S_TickManager>();
    ins = made;
    return made;
}

void S_TickManager::Awake() {
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void S_TickManager::AddTick(S_Tick* tick) {
    if (!tick) return;
    const unsigned overrides = tick->OverriddenTicks();
    if (overrides & S_Tick::kOnUpdate) Add(arrayTickOnUpdate, countTickOnUpdate, tick);
    if (overrides & S_Tick::kOnFixedUpdate)
        Add(arrayTickOnFixedUpdate, countTickOnFixedUpdate, tick);
    if (overrides & S_Tick::kOnLateUpdate) Add(arrayTickOnLateUpdate, countTickOnLateUpdate, tick);
}

void S_TickManager::RemoveTick(S_Tick* tick) {
    if (!tick) return;
    Remove(arrayTickOnUpdate, countTickOnUpdate, tick);
    Remove(arrayTickOnFixedUpdate, countTickOnFixedUpdate, tick);
    Remove(arrayTickOnLateUpdate, countTickOnLateUpdate, tick);
}

void S_TickManager::Add(std::vector<engine::Ref<S_Tick>>& array, int& count, S_Tick* tick) {
    // A tick listed twice would run twice a round, so a repeated registration leaves both list and
    // count unchanged.
    for (const auto& entry : array)
        if (entry.get() == tick) return;
    array.emplace_back(tick);
    ++count;
}

void S_TickManager::Remove(std::vector<engine::Ref<S_Tick>>& array, int& count, S_Tick* tick) {
    auto it = std::find_if(array.begin(), array.end(),
                           [tick](const engine::Ref<S_Tick>& r) { return r.get() == tick; });
    if (it == array.end()) return;
    // Erasing during a walk would shift later entries under Run's index: one tick would be skipped
    // and the index could pass the shortened end. The counter covers all the lists, so a removal
    // from a list not being walked leaves a hole too.
    if (walking > 0) {
        it->reset();
        holes = true;
    } else {
        array.erase(it);
    }
    --count;
}

template <class Call>
void S_TickManager::Run(std::vector<engine::Ref<S_Tick>>& array, Call call) {
    ++walking;
    // Ticks added by a tick wait for the next round.
    const std::size_t n = array.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Fetched by index each time, because an AddTick made during a call can reallocate the
        // vector.
        S_Tick* tick = array[i].get();
        if (tick && tick->isActiveAndEnabled()) call(*tick);
    }
    --walking;
    // A nested walk leaves the holes to the outer one, which still relies on the size it took at
    // its start.
    if (walking > 0 || !holes) return;
    holes = false;
    for (auto* list : {&arrayTickOnUpdate, &arrayTickOnFixedUpdate, &arrayTickOnLateUpdate})
        std::erase_if(*list, [](const engine::Ref<S_Tick>& r) { return !r; });
    // Taken afresh from the sizes, since the sweep drops every empty reference, not only those
    // Remove has counted down.
    countTickOnUpdate = static_cast<int>(arrayTickOnUpdate.size());
    countTickOnFixedUpdate = static_cast<int>(arrayTickOnFixedUpdate.size());
    countTickOnLateUpdate = static_cast<int>(arrayTickOnLateUpdate.size());
}

void S_TickManager::Update() {
    Run(arrayTickOnUpdate, [](S_Tick& t) { t.OnUpdate(); });
}

void S_TickManager::FixedUpdate() {
    Run(arrayTickOnFixedUpdate, [](S_Tick& t) { t.OnFixedUpdate(); });
}

void S_TickManager::LateUpdate() {
    Run(arrayTickOnLateUpdate, [](S_Tick& t) { t.OnLateUpdate(); });
}
