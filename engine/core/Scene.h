#pragma once
// Scenes: registered with a build index, a name and a builder. One scene is loaded
// at a time, beside the persistent scene that holds objects kept across loads.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent)
        : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool persistent() const { return persistent_; }

private:
    std::string name_;
    int buildIndex_;
    bool persistent_;
};

using SceneBuilder = std::function<void(Engine&)>;

// A scene being loaded: progress rises to 0.9 and stays there while activation is
// held back; activation happens at the end of a frame and sets isDone.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace engine
