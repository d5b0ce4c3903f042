#pragma once
// One engine instance: objects, scenes, the frame loop, clocks, routines, delayed
// calls, random numbers and the subsystems. Game code reaches the current instance
// through the static facades (Time, Random, ...) and Engine::Current().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/EngineServices.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

struct EngineConfig {
    // Headless: every frame is exactly frameLength long. Windowed: the caller passes the
    // real frame time to Tick(seconds).
    bool headless = true;
    float frameLength = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;
    std::uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Current();
    void MakeCurrent();
    const EngineConfig& config() const { return config_; }

    // --- frame loop ---
    void Tick();                     // one headless frame of the configured length
    void Tick(float realSeconds);    // one frame of the given real length (capped at 0.1 s)
    void RunFrames(int count);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // What this engine holds that would otherwise be process-wide: preferences,
    // services, the run's options. Dropped with the engine.
    EngineServices& services() { return services_; }

    RandomGenerator& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    // --- objects ---
    // A new active object in the scene being built or the loaded scene.
    Object& CreateObject(std::string name, Transform* parent = nullptr);
    // While a batch is open, new components do not wake; closing the outermost batch
    // wakes everything created in it, in order. Scene builders and prefabs run inside
    // one, so configured fields are set before Awake, as with authored scenes.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    bool batching() const { return batchDepth_ > 0; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            o->GetComponents(out);
        }
        return out;
    }
    // First active object with the name, or null.
    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // --- scenes ---
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Reload (or load) at the end of this frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    // --- application ---
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // --- subsystems ---
    // The subsystem of type T, created on first use (T needs a constructor taking Engine&).
    template <class T>
    T& GetSubsystem() {
        if (T* existing = FindSubsystem<T>()) return *existing;
        auto owned = std::make_unique<T>(*this);
        T* raw = owned.get();
        AddSubsystem(typeid(T), std::move(owned));
        return *raw;
    }
    template <class T>
    T* FindSubsystem() const {
        // Asked many times a frame: the type record's address settles it without comparing
        // names, which only a record from another library needs.
        const std::type_info& type = typeid(T);
        for (const auto& s : subsystems_)
            if (s.info == &type) return static_cast<T*>(s.system.get());
        for (const auto& s : subsystems_)
            if (s.type == std::type_index(type)) return static_cast<T*>(s.system.get());
        return nullptr;
    }

private:
    friend class Object;
    friend class Component;

    struct SubsystemEntry {
        const std::type_info* info;
        std::type_index type;
        std::unique_ptr<Subsystem> system;
    };
    struct SceneEntry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };

    void AddSubsystem(const std::type_info& type, std::unique_ptr<Subsystem> system);
    void RunPhase(FramePhase phase);
    void RunFixedStep();
    void RunEach(const std::vector<Component*>& list, void (Component::*method)());
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void EndOfFrame();
    void DestroyNow(Object& object);
    void DrainDestroyQueue();
    void RemoveDestroyed();
    void ActivateScene(const SceneEntry& entry);
    const SceneEntry* FindScene(int buildIndex) const;

    // Called by Object and Component.
    void RegisterComponent(Component& c);
    void QueueStart(Component& c);
    void QueueWake(Object& o);
    void QueueDestroy(Object& o);
    void Wake(Object& o);

    // First, so it goes last: objects and subsystems may reach services as they go.
    EngineServices services_{EngineServices::Kind::Engine};
    EngineConfig config_;
    TimeState time_;
    int targetFrameRate_;
    double physicsAccumulator_ = 0.0;
    RandomGenerator random_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    // The components whose class overrides FixedUpdate, Update or LateUpdate, in creation
    // order: the thousands of colliders of a level are walked by none of them.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startScratch_;
    std::vector<Object*> wakeQueue_;
    std::vector<Object*> destroyQueue_;
    std::vector<Object*> destroyScratch_;
    bool componentsRemoved_ = false;
    int batchDepth_ = 0;

    std::vector<SubsystemEntry> subsystems_;
    std::vector<Subsystem*> phaseLists_[static_cast<int>(FramePhase::Count)];

    std::vector<SceneEntry> sceneEntries_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    int pendingAsyncIndex_ = -1;
    int pendingLoadIndex_ = -1;

    bool applicationPaused_ = false;
    Engine* previousCurrent_ = nullptr;
};

// A template object: a builder that makes a fresh object tree. Pools call it.
struct Prefab {
    std::string name;
    std::function<Object&(Engine&, Transform* parent)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
    // Builds the tree inside one batch, so its components wake configured.
    Object& Instantiate(Transform* parent = nullptr) const;
    Object& Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;
};

}  // namespace engine
