#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
thread_local Engine* gCurrent = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 16;
constexpr int kMaxTeardownRounds = 16;
}  // namespace

Engine* Engine::Current() { return gCurrent; }
void Engine::MakeCurrent() {
    gCurrent = this;
    services_.MakeCurrent();
}

Engine::Engine(EngineConfig config)
    : config_(config), targetFrameRate_(config.targetFrameRate), random_(config.seed) {
    time_.fixedDeltaTime = config.fixedDeltaTime;
    activeScene_ = std::make_unique<Scene>("Untitled", -1, false);
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    previousCurrent_ = gCurrent;
    gCurrent = this;
}

Engine::~Engine() {
    MakeCurrent();
    // Everything goes, persistent objects too; OnDestroy runs for woken components,
    // also of objects made by other components' OnDestroy.
    for (int round = 0; round <= kMaxTeardownRounds; ++round) {
        for (auto& o : objects_)
            if (!o->destroying_) QueueDestroy(*o);
        if (destroyQueue_.empty()) break;
        DrainDestroyQueue();
    }
    objects_.clear();
    routines_.StopAll();
    subsystems_.clear();
    gCurrent = previousCurrent_ == this ? nullptr : previousCurrent_;
}

Object& Engine::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : activeScene_.get();
    auto owned = std::make_unique<Object>(*this, scene, std::move(name));
    Object& o = *owned;
    objects_.push_back(std::move(owned));
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

void Engine::QueueWake(Object& o) {
    if (o.wakeQueued_) return;
    o.wakeQueued_ = true;
    wakeQueue_.push_back(&o);
}

void Engine::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Objects queued while waking others are woken in the same pass.
    for (std::size_t i = 0; i < wakeQueue_.size(); ++i) {
        Object* o = wakeQueue_[i];
        o->wakeQueued_ = false;
        if (o->activeInHierarchy() && !o->destroying()) Wake(*o);
    }
    wakeQueue_.clear();
}

void Engine::Wake(Object& o) {
    auto& list = o.components_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (!o.activeInHierarchy_ || o.destroying_) return;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.live_ && o.activeInHierarchy_) {
            c.live_ = true;
            c.OnEnable();
            QueueStart(c);
        }
    }
}

void Engine::RegisterComponent(Component& c) {
    components_.push_back(&c);
    if (c.phases_ & kFixedUpdatePhase) fixedUpdaters_.push_back(&c);
    if (c.phases_ & kUpdatePhase) updaters_.push_back(&c);
    if (c.phases_ & kLateUpdatePhase) lateUpdaters_.push_back(&c);
}

void Engine::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Engine::QueueDestroy(Object& o) {
    if (o.destroying_) return;
    o.destroying_ = true;
    destroyQueue_.push_back(&o);
    for (Transform* child : o.transform().children()) QueueDestroy(child->gameObject());
}

Object* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

Object* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------- subsystems

void Engine::AddSubsystem(const std::type_info& type, std::unique_ptr<Subsystem> system) {
    Subsystem* raw = system.get();
    subsystems_.push_back({&type, std::type_index(type), std::move(system)});
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        if (!(raw->phases() & PhaseBit(static_cast<FramePhase>(p)))) continue;
        auto& list = phaseLists_[p];
        auto at = std::upper_bound(list.begin(), list.end(), raw,
                                   [](const Subsystem* a, const Subsystem* b) { return a->order() < b->order(); });
        list.insert(at, raw);
    }
}

void Engine::RunPhase(FramePhase phase) {
    auto& list = phaseLists_[static_cast<int>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->RunPhase(phase);
}

// ---------------------------------------------------------------- frame loop

void Engine::Tick() { Tick(config_.frameLength); }

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Tick();
}

void Engine::Tick(float realSeconds) {
    MakeCurrent();
    // 1. clocks
    float dt = config_.headless ? realSeconds : std::clamp(realSeconds, 0.0f, 0.1f);
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;
    float scaled = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;
    ++time_.frameCount;
    routines_.BeginFrame(time_.frameCount);

    // 2. physics steps from scaled time
    physicsAccumulator_ += scaled;
    int steps = 0;
    const double step = time_.fixedDeltaTime;
    while (step > 0 && physicsAccumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        RunFixedStep();
    }
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min(physicsAccumulator_, step);

    // 3. input
    RunPhase(FramePhase::Input);
    // 4. starts and updates
    RunStartsAndUpdates();
    // 5. routines whose wait is over
    routines_.ResumeFrame(time_.time, time_.unscaledTime);
    // 6. delayed calls
    invokes_.RunDue(time_.time);
    // 7. tweens, 8. animation
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    // 9. late updates
    RunLateUpdates();
    // 10. render and audio
    RunPhase(FramePhase::Present);
    // 11. end of frame
    routines_.ResumeEndOfFrame();
    // 12. destroys and scene activation
    EndOfFrame();
}

void Engine::RunFixedStep() {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunEach(fixedUpdaters_, &Component::FixedUpdate);
    routines_.ResumePhysicsStep();
    RunPhase(FramePhase::PhysicsStep);
    time_.inFixedStep = false;
}

void Engine::RunStartsAndUpdates() {
    // Starts queued during this pass wait for the next frame.
    startScratch_.swap(startQueue_);
    startQueue_.clear();
    // One switched off again before its Start leaves the queue: switching it back on queues
    // it anew, so a pooled or hidden thing costs nothing per frame while it waits.
    for (Component* c : startScratch_) {
        if (!c) continue;
        c->startQueued_ = false;
        if (c->live_) {
            c->started_ = true;
            c->Start();
        }
    }
    startScratch_.clear();
    RunEach(updaters_, &Component::Update);
}

void Engine::RunLateUpdates() { RunEach(lateUpdaters_, &Component::LateUpdate); }

void Engine::RunEach(const std::vector<Component*>& list, void (Component::*method)()) {
    // Components added during the pass wait for the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->live_ && c->started_) (c->*method)();
    }
}

void Engine::DestroyNow(Object& o) {
    // By index: OnDisable / OnDestroy may add components to the object on its way out.
    auto& list = o.components_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        routines_.StopAllOf(&c);
        invokes_.CancelAll(&c);
        if (c.live_) {
            c.live_ = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->awoken_) list[i]->OnDestroy();
    for (auto& s : subsystems_) s.system->OnObjectDestroyed(o);
    o.life_->alive = false;
}

void Engine::DrainDestroyQueue() {
    // OnDisable / OnDestroy may destroy more: those join the next round, not this one.
    while (!destroyQueue_.empty()) {
        destroyScratch_.swap(destroyQueue_);
        destroyQueue_.clear();
        for (Object* o : destroyScratch_) DestroyNow(*o);
        destroyScratch_.clear();
    }
}

void Engine::EndOfFrame() {
    bool removed = !destroyQueue_.empty();
    DrainDestroyQueue();

    // Scene activation: a pending async load that may activate, or a plain reload.
    int activate = -1;
    if (pendingAsync_) {
        if (pendingAsync_->progress < 0.9f) {
            pendingAsync_->progress = std::min(0.9f, pendingAsync_->progress + 0.3f);
        } else if (pendingAsync_->allowSceneActivation) {
            activate = pendingAsyncIndex_;
        }
    }
    if (pendingLoadIndex_ >= 0) activate = pendingLoadIndex_;
    if (activate >= 0) {
        // The request being served is settled before the new scene is built, so that a
        // load asked for by the new scene's Awake stays pending for a later frame.
        std::shared_ptr<AsyncOperation> finished;
        if (pendingAsync_ && (pendingAsyncIndex_ == activate || pendingLoadIndex_ >= 0)) {
            finished = std::move(pendingAsync_);
            pendingAsync_.reset();
            pendingAsyncIndex_ = -1;
        }
        pendingLoadIndex_ = -1;
        if (const SceneEntry* entry = FindScene(activate)) {
            // Until nothing of the old scene is left: its teardown callbacks may make
            // objects, which would otherwise outlive the scene they point to.
            for (int round = 0;; ++round) {
                for (auto& o : objects_)
                    if (!o->destroying_ && !o->scene_->persistent()) QueueDestroy(*o);
                if (destroyQueue_.empty()) break;
                if (round == kMaxTeardownRounds) {
                    // Teardown that keeps spawning: the last ones go at the next frame's end.
                    LogError("scene change: objects keep being made while the old scene goes");
                    break;
                }
                DrainDestroyQueue();
            }
            removed = true;
            RemoveDestroyed();
            for (auto& sub : subsystems_) sub.system->OnSceneUnloaded();
            ActivateScene(*entry);
        }
        if (finished) {
            finished->progress = 1.0f;
            finished->isDone = true;
        }
    }
    if (removed) RemoveDestroyed();
}

void Engine::RemoveDestroyed() {
    // Components first (their owners are still alive), then the objects themselves.
    auto gone = [](const Component* c) { return !c || !c->object_->life_->alive; };
    for (std::vector<Component*>* list :
         {&components_, &startQueue_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
        std::erase_if(*list, gone);
    for (auto& o : objects_)
        if (!o->life_->alive) {
            o->transform_.DetachFromParent();
            for (Transform* child : o->transform_.children_) child->parent_ = nullptr;
            o->transform_.children_.clear();
        }
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->life_->alive; });
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    sceneEntries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

const Engine::SceneEntry* Engine::FindScene(int buildIndex) const {
    for (const auto& s : sceneEntries_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!FindScene(buildIndex)) {
        LogError("LoadSceneAsync: no scene with build index {}", buildIndex);
        return op;  // never completes, like a load of a scene that is not in the build
    }
    pendingAsync_ = op;
    pendingAsyncIndex_ = buildIndex;
    return op;
}

void Engine::LoadScene(int buildIndex) {
    if (!FindScene(buildIndex)) {
        LogError("LoadScene: no scene with build index {}", buildIndex);
        return;
    }
    pendingLoadIndex_ = buildIndex;
}

void Engine::LoadScene(std::string_view name) {
    for (const auto& s : sceneEntries_)
        if (s.name == name) {
            pendingLoadIndex_ = s.buildIndex;
            return;
        }
    LogError("LoadScene: no scene named {}", name);
}

void Engine::ActivateScene(const SceneEntry& entry) {
    activeScene_ = std::make_unique<Scene>(entry.name, entry.buildIndex, false);
    BeginBatch();
    if (entry.builder) entry.builder(*this);
    EndBatch();
}

// ---------------------------------------------------------------- application

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]; c && c->live_) c->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- prefabs

namespace {
// Builds the tree inside one batch; `place` runs before the batch wakes it.
template <class Place>
Object& BuildPrefab(const Prefab& prefab, Transform* parent, Place place) {
    Engine& e = *Engine::Current();
    e.BeginBatch();
    Object& o = prefab.build ? prefab.build(e, parent) : e.CreateObject(prefab.name, parent);
    place(o);
    e.EndBatch();
    return o;
}
}  // namespace

Object& Prefab::Instantiate(Transform* parent) const {
    return BuildPrefab(*this, parent, [](Object&) {});
}

Object& Prefab::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    return BuildPrefab(*this, parent, [&](Object& o) { o.transform().SetPositionAndRotation(position, rotation); });
}

}  // namespace engine
