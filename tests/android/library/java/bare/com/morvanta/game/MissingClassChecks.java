package com.morvanta.game;

import static com.morvanta.game.NativeTestHost.check;

// A copy of the library loaded by a class loader without the activity class: loading works,
// and every ads call does nothing (rewarded-ready false) on both kinds of thread.
public final class MissingClassChecks {
    private MissingClassChecks() {}

    public static int run(String libraryCopy) {
        System.load(libraryCopy);
        check(NativeTestHost.callAds(false, 3) == 0,
              "without the activity class, isRewardedReady on the game thread should be false");
        check(NativeTestHost.callAds(true, 3) == 0,
              "without the activity class, isRewardedReady on an attached thread should be false");
        return NativeTestHost.failures();
    }
}
