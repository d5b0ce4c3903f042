#include "Scripts/Enemy/S_AiController.h"
