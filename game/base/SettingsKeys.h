#pragma once
// The keys of the persistent settings store, and the values a fresh
// installation starts with. Every screen reads and writes settings through
// these names only.

namespace SettingsKeys {

/// Marker that the first-run values have been written (bool).
inline constexpr const char* kNotFirstRead = "not_first_read";
/// The player's coin balance (int).
inline constexpr const char* kCoins = "coins";
/// The coins picked up in the last won level (int).
inline constexpr const char* kCoinsCollected = "coinsCollected";
/// The chosen hero model, 1 to 3 (int).
inline constexpr const char* kTank = "tank";
/// Outcome of the last finished level (bool).
inline constexpr const char* kWon = "won";
/// Alternation flag for interstitial ads after lost levels (bool).
inline constexpr const char* kShowAd = "showAd";
/// Hero model 2 has been bought (bool).
inline constexpr const char* kTank2 = "tank2";
/// Hero model 3 has been bought (bool).
inline constexpr const char* kTank3 = "tank3";
/// The radar has been bought (bool).
inline constexpr const char* kRadar = "radar";
/// Sound effects on (bool).
inline constexpr const char* kSound = "sound";
/// Background music on (bool).
inline constexpr const char* kMusic = "music";
/// The level to be played next (int).
inline constexpr const char* kLevel = "level";
/// The highest level the level select lets the player enter (int).
inline constexpr const char* kUnlocked = "unlocked";

/// One setting and the value a fresh installation gives it.
struct FirstRunValue {
    /// The key written.
    const char* key;
    /// True for a bool key, false for an int key.
    bool isBool;
    /// The value (bools as 0 or 1).
    int value;
};

/// The first-run values in the order they are written; "not_first_read"
/// follows them, then one flush.
inline constexpr FirstRunValue kFirstRunValues[] = {
    {kCoins, false, 0}, {kCoinsCollected, false, 0}, {kTank, false, 1},  {kWon, true, 0},
    {kShowAd, true, 0}, {kTank2, true, 0},           {kTank3, true, 0},  {kRadar, true, 0},
    {kSound, true, 1},  {kMusic, true, 1},           {kLevel, false, 1}, {kUnlocked, false, 1},
};

}  // namespace SettingsKeys
