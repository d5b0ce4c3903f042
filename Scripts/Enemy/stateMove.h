#pragma once
// The kind of an authored movement order.
enum class stateMove : int {
    FollowPath = 0,
    ToMove = 1,
    Jump = 2,
};
