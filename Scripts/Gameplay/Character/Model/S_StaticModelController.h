#pragma once
// A model without animation: the object form a hider can take.
#include <string>

#include "Scripts/Gameplay/Character/Model/S_BaseModelController.h"

namespace engine {
class MeshRenderer;
}

class S_StaticModelController : public S_BaseModelController {
public:
    engine::MeshRenderer* meshFilter = nullptr;

    // Takes the mesh of that name.
    void SetMesh(const std::string& mesh);
    void Setup(int) override {}
    void ExtraSetting(int) override {}
};
