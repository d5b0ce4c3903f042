#pragma once
// One button of the shop's grid: the skin's picture, the selection frame and the lock.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine

class S_DataShop : public engine::Component {
public:
    engine::Image* avatarUi = nullptr;
    engine::Object* Selected = nullptr;
    engine::Object* lockSkinUi = nullptr;
    engine::Button* button = nullptr;
    int idSkin = -1;

    void SetSelected(bool selected);
    void SetLocked(bool locked);
    bool IsLocked() const;
};
