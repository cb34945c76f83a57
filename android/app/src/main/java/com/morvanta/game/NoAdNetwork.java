package com.morvanta.game;

import android.app.Activity;

/** No ads: no banner, no interstitial, never a rewarded video (the shop hides its offer). */
public final class NoAdNetwork implements AdNetwork {
    @Override
    public void attach(Activity activity) {}

    @Override
    public void showInterstitial() {}

    @Override
    public void setBannerVisible(boolean visible) {}

    @Override
    public boolean isRewardedReady() {
        return false;
    }

    @Override
    public void showRewarded(Runnable earned) {}
}
