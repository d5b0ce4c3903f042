#pragma once
// Generic animation states of a character; each is played by firing the trigger of
// the same name.
enum class AnimGenericStateBabyN { Idle = 0, Run = 1, Hit = 2, Win = 3, Jump = 4, Die = 5 };
