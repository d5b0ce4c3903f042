/*
 * Remembers a given name and copies it to whichever labels exist.
 */
#include "Scripts/Player/S_SetOrder.h"

#include "engine/ui/Graphic.h"

void S_SetOrder::SetNameAI(const std::string& name) {
    nameAI = name;
    if (nameWorld) nameWorld->text = name;
    if (nameUi) nameUi->text = name;
}
