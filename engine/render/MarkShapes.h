#pragma once
// The outlines of the interface's marks (SpriteMark), as tests of a point in a square
// from -1 to 1 (y up). The glyph atlas rasterises each once at start-up, so drawing a
// mark costs what drawing a letter does.
#include "engine/math/Math.h"
#include "engine/render/SpriteLooks.h"

namespace engine {

class MarkShapes {
public:
    static bool Covers(SpriteMark mark, Vector2 p);
};

}  // namespace engine
