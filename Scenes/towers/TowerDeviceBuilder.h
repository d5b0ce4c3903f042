#pragma once
// Builds a tower's puzzle devices under its map root: each device's used volume (layer
// "Item", tagged "Item" or "ItemClick") with its S_ItemController, its parts (a pivot with
// its turning, sliding or smashing component and the body it carries) and its hint, then
// wires partners and both event lists once every device and part exists.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scenes/towers/TowerData.h"

namespace engine {
class Engine;
class Material;
class Object;
class Transform;
}  // namespace engine
class S_ItemController;
class S_IStartinteractive;

struct TowerDeviceBuild {
    std::vector<S_ItemController*> devices;  // by file order
    // Every part by its id, with the body it moves or smashes.
    struct Part {
        std::string id;
        S_IStartinteractive* part = nullptr;
        engine::Object* body = nullptr;
    };
    std::vector<Part> parts;

    S_ItemController* Device(const std::string& id) const;
    const Part* FindPart(const std::string& id) const;
};

class TowerDeviceBuilder {
public:
    using MaterialLookup = std::function<std::shared_ptr<engine::Material>(const std::string&)>;

    static TowerDeviceBuild Build(engine::Engine& engine, const TowerData& tower, engine::Transform& root,
                                  const MaterialLookup& material);
};
