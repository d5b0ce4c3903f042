/*
 * Swaps the model's shape for a named mesh, clearing the primitive shape first; without a mesh
 * renderer nothing happens.
 */
#include "Scripts/Gameplay/Character/Model/S_StaticModelController.h"

#include "engine/graphics/MeshRenderer.h"

void S_StaticModelController::SetMesh(const std::string& mesh) {
    if (!meshFilter) return;
    meshFilter->SetShape(engine::PrimitiveShape::None);
    meshFilter->mesh = mesh;
}
