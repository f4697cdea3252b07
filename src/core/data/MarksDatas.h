#pragma once

#include <cstdint>

#include "core/data/SaveClock.h"

/// The saved analytics and attribution markers: which have been sent, and the counters behind them.
struct MarksDatas {
    bool issStartGame = true;
    /// Install time: the moment this record was first built, unless the save file says otherwise.
    int64_t SignupTime = SaveClock::GetTimeStamp();
    bool loadingUser = false;
    bool mainUser = false;
    bool isOpenday1 = false;
    bool isOpenday2 = false;
    bool isOpenday3 = false;
    bool isOpenday4 = false;
    bool isOpenday5 = false;
    bool isOpenday6 = false;
    bool isOpenday7 = false;
    bool isOpenday15 = false;
    bool isOpenday30 = false;
    bool isFirstPlayGameOver10m = false;
    bool isFirstPlayGameOver20m = false;
    bool isFirstPlayGameOver30m = false;
    bool isPlayGameOver210m = false;
    bool isPlayGameOver420m = false;
    bool isPlayGameOver800m = false;
    // From here to `isReward`, and `adAmount` and `adnum`: cleared by the daily reset.
    bool isReward1Ad = false;
    bool isReward3Ad = false;
    bool isReward5Ad = false;
    bool isReward7Ad = false;
    bool isReward10Ad = false;
    bool isReward20Ad = false;
    bool isTop10Percent = false;
    bool isTop20Percent = false;
    bool isTop30Percent = false;
    bool isTop40Percent = false;
    bool isTop50Percent = false;
    bool isReward = false;
    /// True until the app is launched a second time.
    bool first = true;
    /// Today's ad revenue in USD.
    double adAmount = 0;
    /// Play time in seconds.
    float allTime = 0;
    /// Rewarded ads watched today, for the ad markers.
    int adnum = 0;
};
