#pragma once
// Group names of the kit's mixer.
class AudioGroupName {
public:
    static constexpr const char* Master = "Master";
    static constexpr const char* Music = "Music";
    static constexpr const char* SFX = "SFX";
};
