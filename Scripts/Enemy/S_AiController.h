#pragma once
// An enemy racer's controller. Animation events only keep a reference to it so far;
// the rest of the class comes later.
#include "Scripts/ControlPlayer/S_CharactorController.h"

class S_AiController : public S_CharactorController {};
