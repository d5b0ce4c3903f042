#pragma once
// Which mixer group a kit player is routed to.
enum class AudioMixerGroupType : int {
    Master = 0,
    BgMusic = 1,
    SFX = 2,
};
