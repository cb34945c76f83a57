package com.morvanta.game;

import android.app.Activity;

/**
 * What the activity needs of an ad network. Every method but isRewardedReady is called on
 * the UI thread; isRewardedReady comes from the game's thread and must answer at once.
 */
public interface AdNetwork {
    /** The activity exists: load the first ads, place the banner's view. */
    void attach(Activity activity);

    void showInterstitial();

    void setBannerVisible(boolean visible);

    boolean isRewardedReady();

    /** Shows a rewarded video; runs {@code earned} once per reward the user earned. */
    void showRewarded(Runnable earned);
}
