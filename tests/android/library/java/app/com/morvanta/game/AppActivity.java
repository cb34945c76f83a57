package com.morvanta.game;

// Stands in for the app's activity: loads the library, declares its natives, and offers
// the six static methods the library calls, each recorded with the thread it came on.
public class AppActivity {
    static {
        System.loadLibrary("morvanta");
    }

    private static final StringBuilder calls = new StringBuilder();
    private static Thread gameThread;

    // What isRewardedReady answers; set by the checks.
    public static volatile boolean rewardedReady = false;
    // When set, each of the six methods throws after it was recorded.
    public static volatile boolean failing = false;

    public static native void nativeStart();

    public static native void nativeSetFolders(String assetsDir, String dataDir);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void rewardPlayerAndroid();

    // The thread that runs the game; calls from any other are marked "@other".
    static synchronized void setGameThread(Thread thread) {
        gameThread = thread;
    }

    private static synchronized void record(String name) {
        if (calls.length() > 0) {
            calls.append(',');
        }
        calls.append(name).append(Thread.currentThread() == gameThread ? "@game" : "@other");
        if (failing) {
            throw new IllegalStateException(name + " failed in the activity");
        }
    }

    // The recorded calls, comma-separated, in order; the record starts afresh.
    static synchronized String takeCalls() {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }

    public static void showInterstitialAd() { record("showInterstitialAd"); }

    public static void setAdMobVisible() { record("setAdMobVisible"); }

    public static void setAdMobHidden() { record("setAdMobHidden"); }

    public static boolean isRewardedReady() {
        record("isRewardedReady");
        return rewardedReady;
    }

    public static void showRewarded() { record("showRewarded"); }

    public static void showPrivacyPolicy() { record("showPrivacyPolicy"); }
}
