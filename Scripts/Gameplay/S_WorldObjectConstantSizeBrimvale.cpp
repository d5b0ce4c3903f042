/*
 * Turns the object along the line from the camera to it and scales it by that distance.
 */
#include "Scripts/Gameplay/S_WorldObjectConstantSizeBrimvale.h"

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"

void S_WorldObjectConstantSizeBrimvale::Start() {
    if (!camera) camera = engine::Camera::main();
}

void S_WorldObjectConstantSizeBrimvale::FixedUpdate() {
    if (!camera) return;
    const engine::Vector3 eye = camera->transform().position();
    const engine::Vector3 away = transform().position() - eye;
    const float distance = glm::length(away);
    if (distance > 1e-5f) transform().SetForward(away / distance);
    // At distance 10, FixedSize 0.005 and a field of view of 60 the scale is 3; from 50 units on
    // the last scale stays.
    if (isScale && distance < kScaleRange)
        transform().SetLocalScale(engine::Vector3(distance * FixedSize * camera->fieldOfView));
}
