package com.morvanta.game;

// Stands in for the app's activity: records which static methods the native side calls.
public class AppActivity {
    private static final StringBuilder calls = new StringBuilder();

    // What isRewardedReady answers; set by the test.
    public static boolean rewardedReady = false;

    public static native void rewardPlayerAndroid();

    private static void record(String name) {
        if (calls.length() > 0) {
            calls.append(',');
        }
        calls.append(name);
    }

    // The recorded calls, comma-separated, in order; the record starts afresh.
    public static String takeCalls() {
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
