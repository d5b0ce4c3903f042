#pragma once
// How a racer moves: a blind forward run, or authored movement orders.
enum class MC_typeAiMove : int {
    AutoMove = 0,
    MoveFromPoint = 1,
};
