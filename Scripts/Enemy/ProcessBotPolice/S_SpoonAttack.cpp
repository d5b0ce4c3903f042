#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"

void S_SpoonAttack::SetAttack(bool status) {
    canAttack = status;
}
