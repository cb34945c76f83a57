package com.morvanta.game;

// An activity that offers only some of the ads methods.
public class BareActivity {
    public static int bannerCalls = 0;

    public static void setAdMobVisible() { bannerCalls++; }
}
