package com.morvanta.game;

// The library's test-only entries: run the game headless and probe it.
public final class NativeTestHost {
    public static final int MAIN_MENU = 0;
    public static final int SHOP = 1;
    public static final int LEVEL = 2;

    private NativeTestHost() {}

    public static native boolean launchHeadless(int width, int height);

    public static native void runFrames(int count);

    public static native boolean showScene(int which);

    public static native boolean shopRunning();

    public static native int storedCoins();

    public static native int callAds(boolean onNewThread, int rounds);

    public static native boolean attachedThreadFindsClass(String name);

    public static native void shutdown();

    private static int failures = 0;

    // Counts and reports one failed expectation.
    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    static int failures() {
        return failures;
    }
}
