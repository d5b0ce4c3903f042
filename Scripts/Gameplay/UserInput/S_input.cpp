/*
 * Answers whether a screen point lies in the area and converts it to local units; without a
 * rectangle, nothing hits and points pass through unchanged.
 */
#include "Scripts/Gameplay/UserInput/S_input.h"

#include "engine/ui/RectTransform.h"

bool S_input::CheckTouchRect(engine::Vector2 pos) const {
    return rect && rect->ContainsScreenPoint(pos);
}

engine::Vector2 S_input::LocalPoint(engine::Vector2 screenPos) const {
    return rect ? rect->ScreenToLocal(screenPos) : screenPos;
}
