#include "Scripts/Player/S_ChangeSkinEnemy.h"

void S_ChangeSkinEnemy::ChangeSkinBot(int idSkin, bool isGirl, const std::string& text) {
    // Nothing to dress yet: the hair models, bases and shared material come later.
}
