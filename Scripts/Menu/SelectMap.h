#pragma once
// One entry of the map list: the map's picture, title and lock; a tap hands its map id
// to the list's callback.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class SelectMap : public engine::Component {
public:
    int idMap = -1;
    engine::Image* uiMap = nullptr;
    engine::Text* nameMap = nullptr;
    engine::Object* lockUi = nullptr;
    engine::Button* buttonClick = nullptr;
    std::function<void(int)> action;

    void InitMap(int id, const std::string& ui, const std::string& name, bool isLock, std::function<void(int)> actionClick);
    void UpdateMap(bool isLock);
    void OnClick();
    bool IsLocked() const;
};
