#pragma once
// A world-space arrow over the course that points the way to a target (the shovel), kept
// level: it turns only about the vertical.
#include "Scripts/Pattern/S_SingletonBaby.h"

namespace engine {
class Transform;
}

class S_ArrowTutorial : public S_SingletonBaby<S_ArrowTutorial> {
public:
    engine::Transform* arrow = nullptr;
    engine::Transform* target = nullptr;
    bool isShow = false;

    void SetTutorial(bool status, engine::Transform* target);

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void ShowArrow(bool on);
};
