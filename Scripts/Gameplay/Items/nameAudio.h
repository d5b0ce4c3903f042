#pragma once
// Item sounds; a value's name is its key in the gameplay sound dictionary.
#include <string_view>

enum class nameAudio {
    none = 0,
    explo_wall = 1,
    explo_metal = 2,
    interact = 3,
    door_metal_open = 4,
    door_slide = 5,
    door_lift = 6,
    item_pickup = 7,
    box = 8,
};

// The dictionary key of a sound; empty for none.
constexpr std::string_view NameOf(nameAudio name) {
    switch (name) {
        case nameAudio::explo_wall: return "explo_wall";
        case nameAudio::explo_metal: return "explo_metal";
        case nameAudio::interact: return "interact";
        case nameAudio::door_metal_open: return "door_metal_open";
        case nameAudio::door_slide: return "door_slide";
        case nameAudio::door_lift: return "door_lift";
        case nameAudio::item_pickup: return "item_pickup";
        case nameAudio::box: return "box";
        case nameAudio::none: break;
    }
    return {};
}

// Plays a sound through the gameplay audio manager; none plays nothing.
void PlayItemAudio(nameAudio name);
