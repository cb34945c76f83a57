package com.morvanta.game;

// Stands in for the app's activity in the JVM tests: declares the natives the library
// registers and offers the six static methods the library calls, each recorded (with the
// thread it came on, once a test has named the game's thread). The library test loads the
// library before it first touches this class; the bridge test runs inside the game's own
// process and registers the natives it needs.
public class AppActivity {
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

    // The thread that runs the game; once set, each call is marked "@game" or "@other".
    static synchronized void setGameThread(Thread thread) {
        gameThread = thread;
    }

    private static synchronized void record(String name) {
        if (calls.length() > 0) {
            calls.append(',');
        }
        calls.append(name);
        if (gameThread != null) {
            calls.append(Thread.currentThread() == gameThread ? "@game" : "@other");
        }
        if (failing) {
            throw new IllegalStateException(name + " failed in the activity");
        }
    }

    // The recorded calls, comma-separated, in order; the record starts afresh.
    public static synchronized String takeCalls() {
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

    // Reports an earned reward the way the real activity does.
    public static void fireReward() { rewardPlayerAndroid(); }

    public static void throwingVoid() {
        record("throwingVoid");
        throw new IllegalStateException("void call failed");
    }

    public static boolean throwingBoolean() {
        record("throwingBoolean");
        throw new IllegalStateException("boolean call failed");
    }
}
