#pragma once
// Advertising counters of the current run, never stored. The click counts feed
// the caps; the show counts are kept for whoever looks.
struct AdsLogData {
    int RewardShowNum = 0;
    int InterstitialShowNum = 0;
    int AOAShowNum = 0;
    int RewardClickNum = 0;
    int InterstitialClickNum = 0;
    int AOAClickNum = 0;
    int BannerClickNum = 0;
};
