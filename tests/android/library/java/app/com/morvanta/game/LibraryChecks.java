package com.morvanta.game;

import static com.morvanta.game.NativeTestHost.check;

import java.util.Collections;

// The library with its activity class: start, headless frames, the six ads calls from the
// game thread and from a thread the library attached itself, rewards in and out of the shop,
// and the lifecycle calls.
public final class LibraryChecks {
    // Enough rounds that a leaked local reference per call overflows the checked capacity.
    private static final int ROUNDS = 20;
    private static final int REWARD = 5;

    private LibraryChecks() {}

    // `orderly`: the game is ended by hand at the end; else the process exits while the
    // level still runs, as a killed app's does.
    public static int run(String assetsDir, String dataDir, boolean orderly) {
        // As the app's activity does before anything else of the game runs.
        System.loadLibrary("morvanta");
        AppActivity.setGameThread(Thread.currentThread());
        // The situation the cached class exists for: a native thread sees no app class.
        check(!NativeTestHost.attachedThreadFindsClass("com/morvanta/game/AppActivity"),
              "an attached native thread should not find the activity class by name");
        AppActivity.nativeStart();
        AppActivity.nativeSetFolders(assetsDir, dataDir);
        check(NativeTestHost.launchHeadless(1280, 720), "the game should launch headless");
        NativeTestHost.runFrames(10);
        check(NativeTestHost.storedCoins() == 0, "a first launch should store a balance of 0");
        AppActivity.takeCalls();
        adsCalls();
        rewards();
        lifecycle();
        if (orderly) {
            NativeTestHost.shutdown();
        }
        return NativeTestHost.failures();
    }

    private static String oneRound(String thread) {
        String[] names = {"showInterstitialAd", "setAdMobVisible", "setAdMobHidden",
                          "isRewardedReady", "showRewarded", "showPrivacyPolicy"};
        StringBuilder round = new StringBuilder();
        for (String name : names) {
            round.append(round.length() > 0 ? "," : "").append(name).append(thread);
        }
        return round.toString();
    }

    private static void adsCalls() {
        for (boolean onNewThread : new boolean[] {false, true}) {
            String where = onNewThread ? "a thread the library attached" : "the game thread";
            String expected = String.join(
                ",", Collections.nCopies(ROUNDS, oneRound(onNewThread ? "@other" : "@game")));
            for (boolean ready : new boolean[] {true, false}) {
                AppActivity.rewardedReady = ready;
                int answers = NativeTestHost.callAds(onNewThread, ROUNDS);
                check(answers == (ready ? ROUNDS : 0),
                      "isRewardedReady from " + where + " answered true " + answers + " times, "
                          + "the activity said " + ready);
                String calls = AppActivity.takeCalls();
                check(calls.equals(expected),
                      "the six calls from " + where + " should reach Java, got: " + calls);
            }
            // Exceptions thrown by the activity are cleared by the library, call by call.
            AppActivity.rewardedReady = true;
            AppActivity.failing = true;
            int answers = NativeTestHost.callAds(onNewThread, 1);
            AppActivity.failing = false;
            check(answers == 0, "a throwing isRewardedReady from " + where + " should be false");
            String calls = AppActivity.takeCalls();
            check(calls.equals(oneRound(onNewThread ? "@other" : "@game")),
                  "every throwing call from " + where + " should still be made, got: " + calls);
        }
    }

    private static void rewards() {
        check(NativeTestHost.showScene(NativeTestHost.SHOP) && NativeTestHost.shopRunning(),
              "the shop should run");
        int before = NativeTestHost.storedCoins();
        AppActivity.rewardPlayerAndroid();
        check(NativeTestHost.storedCoins() == before + REWARD, "a reward in the shop adds 5");
        AppActivity.rewardPlayerAndroid();
        check(NativeTestHost.storedCoins() == before + 2 * REWARD, "a second reward adds 5 more");
        for (int scene : new int[] {NativeTestHost.MAIN_MENU, NativeTestHost.LEVEL}) {
            check(NativeTestHost.showScene(scene) && !NativeTestHost.shopRunning(),
                  "scene " + scene + " should replace the shop");
            NativeTestHost.runFrames(2);
            int coins = NativeTestHost.storedCoins();
            AppActivity.rewardPlayerAndroid();
            NativeTestHost.runFrames(2);
            check(NativeTestHost.storedCoins() == coins,
                  "a reward outside the shop (scene " + scene + ") should change nothing");
        }
    }

    // Runs while the level of rewards() is on the screen.
    private static void lifecycle() {
        AppActivity.takeCalls();
        AppActivity.nativeOnPause();
        NativeTestHost.runFrames(3);
        check(AppActivity.takeCalls().equals("setAdMobVisible@game"),
              "going to the background in a level should open its pause menu (banner shown)");
        AppActivity.nativeOnResume();
        NativeTestHost.runFrames(3);
        AppActivity.nativeOnPause();
        check(AppActivity.takeCalls().isEmpty(),
              "a level already in its pause menu should stay as it is");
        AppActivity.nativeOnResume();
        NativeTestHost.runFrames(3);
    }
}
