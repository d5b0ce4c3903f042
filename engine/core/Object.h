#pragma once
// A scene object: name, tag, layer, active flag, one Transform and an ordered list
// of components. Objects are created by the engine (Engine::CreateObject or a
// Prefab) and destroyed at the end of the frame (Object::Destroy).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class Scene;

class Object {
public:
    Object(Engine& engine, Scene* scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy has been asked for; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), PhasesOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth-first from this object; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* c : transform_.children()) c->gameObject().CollectInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler registered under `message` on this object's components.
    void SendMessage(std::string_view message, const MessageArg& arg = {});

    // Ends this object (and its children) at the end of the frame.
    static void Destroy(Object* object);
    // Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(Object* object);

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

private:
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, std::uint8_t phases);
    void OnParentChanged();
    void MoveToScene(Scene* scene);
    void RefreshActiveInHierarchy();
    void ApplyActivation(bool nowActive);

    Engine* engine_;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool wakeQueued_ = false;  // waits for the open batch to close
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
