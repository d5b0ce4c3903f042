#pragma once
// What would otherwise be process-wide, held per engine: the preference store the Prefs
// facade reaches, type-keyed slots the platform layer and the game fill with their
// services, and the options of the command line. Each engine owns one, so two
// engines in one process share nothing and what an engine installed goes with it.
//
// A run that has no engine yet (the command line, a tool) makes a run registry of
// its own; an engine made while one lives takes over its options and preference
// store, so a command's engine sees the --data-dir and the store the command opened.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class PrefStore;
class MemoryPrefStore;

// The global options of a run.
struct RunOptions {
    std::filesystem::path dataDirectory;  // absolute; empty: the default place
    // The game's own global options by name ("--ads" -> "my.json").
    std::map<std::string, std::string, std::less<>> values;

    std::string_view Value(std::string_view name) const {
        auto found = values.find(name);
        return found == values.end() ? std::string_view() : std::string_view(found->second);
    }
};

class EngineServices {
public:
    enum class Kind { Run, Engine };

    // Becomes the current registry. Kind::Engine is the one an engine owns: it takes
    // over the options and store of the newest run registry alive, if any.
    explicit EngineServices(Kind kind = Kind::Run);
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;
    // Drops its slots, the newest first; the registry current before it is current again
    // (the newest alive if that one is gone).
    ~EngineServices();

    // The current registry: the engine or run made or made current last. With none at
    // all, one kept for code that runs outside any engine (nothing is handed down from it).
    static EngineServices& Current();
    void MakeCurrent();

    // --- slots, one per type ---
    template <class T>
    T* Find() const {
        for (const Slot& s : slots_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.value.get());
        return nullptr;
    }
    // Replaces what the slot holds (the old value is destroyed); nullptr empties it.
    template <class T>
    T* Install(std::unique_ptr<T> value) {
        T* raw = value.get();
        Put(std::type_index(typeid(T)),
            Owned(value.release(), [](void* p) { delete static_cast<T*>(p); }));
        return raw;
    }
    // The slot's value, default-made on first use.
    template <class T>
    T& Get() {
        if (T* existing = Find<T>()) return *existing;
        return *Install(std::make_unique<T>());
    }

    // --- the preference store (not owned; the owner clears it before destroying it) ---
    void SetPrefStore(PrefStore* store);
    // The store set, else an in-memory store of this registry's own.
    PrefStore& prefStore();
    // A new value at every SetPrefStore, unique in the process, so a cache of stored
    // values tells a new store even when it sits at the address of a destroyed one.
    std::uint64_t prefGeneration() const { return prefGeneration_; }

    RunOptions& runOptions() { return runOptions_; }
    const RunOptions& runOptions() const { return runOptions_; }

private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        std::type_index type;
        Owned value;
    };
    struct FallbackTag {};
    explicit EngineServices(FallbackTag);

    void Put(std::type_index type, Owned value);
    void TakeOverFromRun();

    Kind kind_;
    RunOptions runOptions_;
    PrefStore* prefStore_ = nullptr;
    std::uint64_t prefGeneration_;
    std::unique_ptr<MemoryPrefStore> ownPrefs_;
    std::vector<Slot> slots_;
    bool listed_ = true;
    EngineServices* previous_ = nullptr;
};

}  // namespace engine
