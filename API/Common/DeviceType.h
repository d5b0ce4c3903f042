#pragma once
// Screen shape, for the interface's scaling.

enum class DeviceType : int {
    Normal = 0,
    Long = 1,
    Tablet = 2,
};
