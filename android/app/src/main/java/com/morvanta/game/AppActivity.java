package com.morvanta.game;

import android.app.AlertDialog;
import android.os.Bundle;
import android.webkit.WebView;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity on SDL's Android model. SDLActivity owns the surface, the input and
 * the game's thread, loads the libraries named below and calls SDL_main in the last of
 * them (libmorvanta.so), which runs the whole game. This class adds the game's side of
 * the activity: the six static methods the game's ads bridge calls, the reward native the
 * ad network's callback calls, and the privacy-policy page.
 *
 * The ad network itself stays behind {@link AdNetwork}: {@link NoAdNetwork} until an app
 * plugs in its SDK (see docs/android.md).
 */
public class AppActivity extends SDLActivity {
    private static volatile AppActivity current;
    private static volatile AdNetwork ads = new NoAdNetwork();

    /** SDL and its three companions first, the game last: SDL_main is looked up there. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "morvanta"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        ads.attach(this);
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
        }
        super.onDestroy();
    }

    /** Installs the app's ad network; call before the activity is created. */
    public static void setAdNetwork(AdNetwork network) {
        ads = network != null ? network : new NoAdNetwork();
    }

    // --- into the library ------------------------------------------------------------

    /**
     * One earned rewarded-video reward: five coins when the shop is on the screen. May be
     * called on any thread (the library credits it at the game's next frame).
     */
    public static native void rewardPlayerAndroid();

    // --- out of the library: the ads bridge calls these on the game's thread ------------

    public static void showInterstitialAd() {
        onUiThread(() -> ads.showInterstitial());
    }

    public static void setAdMobVisible() {
        onUiThread(() -> ads.setBannerVisible(true));
    }

    public static void setAdMobHidden() {
        onUiThread(() -> ads.setBannerVisible(false));
    }

    /** Must answer at once, from what the network already knows. */
    public static boolean isRewardedReady() {
        return ads.isRewardedReady();
    }

    public static void showRewarded() {
        onUiThread(() -> ads.showRewarded(AppActivity::rewardPlayerAndroid));
    }

    public static void showPrivacyPolicy() {
        onUiThread(() -> {
            AppActivity activity = current;
            if (activity == null) {
                return;
            }
            WebView page = new WebView(activity);
            page.loadUrl("file:///android_asset/privacy.html");
            new AlertDialog.Builder(activity).setView(page)
                .setPositiveButton(android.R.string.ok, null)
                .show();
        });
    }

    private static void onUiThread(Runnable work) {
        AppActivity activity = current;
        if (activity != null) {
            activity.runOnUiThread(work);
        }
    }
}
