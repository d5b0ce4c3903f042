#pragma once
// Exposed volume parameters of the kit's mixer, in decibels.
class AudioVolumnParamName {
public:
    static constexpr const char* MasterVolume = "MasterVolume";
    static constexpr const char* SfxVolume = "SfxVolume";
    static constexpr const char* MusicVolume = "MusicVolume";
};
