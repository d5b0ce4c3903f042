#pragma once
// Draws a character mesh bent by its animation; headless it is the mesh's name, its
// materials and a box around its pose.
#include <string>

#include "engine/graphics/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    std::string mesh;
};

}  // namespace engine
