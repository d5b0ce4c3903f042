#pragma once
// What a launcher does to the player: throw it up, push it along, or nothing.
enum class typeFly { Jump = 0, Fly = 1, MoveSpeed = 2 };
