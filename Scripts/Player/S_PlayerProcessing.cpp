#include "Scripts/Player/S_PlayerProcessing.h"

void S_PlayerProcessing::SetGround(bool value) {
    ground = value;
}
