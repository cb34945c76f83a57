package com.morvanta.game;

import static com.morvanta.game.NativeTestHost.check;

import java.io.File;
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
        // As the app's activity does before anything else of the game runs (the JVM test's
        // build of the library: the shipped one with the test entries added).
        System.loadLibrary("morvanta_jvmtest");
        AppActivity.setGameThread(Thread.currentThread());
        // The situation the cached class exists for: a native thread sees no app class.
        check(!NativeTestHost.attachedThreadFindsClass("com/morvanta/game/AppActivity"),
              "an attached native thread should not find the activity class by name");
        AppActivity.nativeStart();
        // A folder name outside the Basic Multilingual Plane (U+1F600) must reach the
        // file system as itself, not as the two surrogates of modified UTF-8.
        File settingsFolder = new File(dataDir, "d\uD83D\uDE00ta");
        check(settingsFolder.mkdirs(), "the test should make " + settingsFolder);
        AppActivity.nativeSetFolders(assetsDir, settingsFolder.getPath());
        check(NativeTestHost.launchHeadless(1280, 720), "the game should launch headless");
        NativeTestHost.runFrames(10);
        check(NativeTestHost.storedCoins() == 0, "a first launch should store a balance of 0");
        check(new File(settingsFolder, "settings.json").isFile(),
              "the first-run settings should be in " + settingsFolder);
        File[] made = new File(dataDir).listFiles();
        check(made != null && made.length == 1,
              "nothing but the given folder should appear beside it");
        AppActivity.takeCalls();
        adsCalls();
        rewardsFromAnotherThread();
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

    // Rewards are handed to the game thread and credited at its next frame.
    private static void rewards() {
        check(NativeTestHost.showScene(NativeTestHost.SHOP) && NativeTestHost.shopRunning(),
              "the shop should run");
        int before = NativeTestHost.storedCoins();
        AppActivity.rewardPlayerAndroid();
        NativeTestHost.runFrames(1);
        check(NativeTestHost.storedCoins() == before + REWARD, "a reward in the shop adds 5");
        AppActivity.rewardPlayerAndroid();
        AppActivity.rewardPlayerAndroid();
        NativeTestHost.runFrames(1);
        check(NativeTestHost.storedCoins() == before + 3 * REWARD,
              "two rewards before one frame add 10 more");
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

    // An ad network reports rewards on a thread of its own while the game draws: each call
    // credits five coins, none is lost or doubled, and the frames log nothing (the test's
    // runner fails on any warning or error line between the two markers).
    private static void rewardsFromAnotherThread() {
        final int calls = 50;
        check(NativeTestHost.showScene(NativeTestHost.SHOP) && NativeTestHost.shopRunning(),
              "the shop should run again");
        int before = NativeTestHost.storedCoins();
        Thread callbacks = new Thread(() -> {
            for (int i = 0; i < calls; ++i) {
                AppActivity.rewardPlayerAndroid();
            }
        }, "ad-network-callbacks");
        System.err.println("BEGIN rewards from another thread");
        callbacks.start();
        while (callbacks.isAlive()) {
            NativeTestHost.runFrames(1);
        }
        try {
            callbacks.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        NativeTestHost.runFrames(1);
        System.err.println("END rewards from another thread");
        System.err.flush();
        int got = NativeTestHost.storedCoins() - before;
        check(got == calls * REWARD,
              calls + " rewards from another thread should add " + calls * REWARD + ", added "
                  + got);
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
