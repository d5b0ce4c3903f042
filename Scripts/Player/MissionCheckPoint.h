#pragma once
// The mission text a checkpoint marker shows; each value indexes S_ConstName::Mission.
enum class MissionCheckPoint : int {
    Overcome_obstacles = 0,
    Find_the_Key = 1,
    Find_a_way_out = 2,
    Defeat_the_boss = 3,
    Connect_the_box_into_the_correct_position = 4,
    none = 5,
    collect_valves = 6,
};
