#pragma once
// The game state a replay's fingerprint is made of (`morvanta --state-hash`):
// in every frame of a level, each figure's place, turn and state of mind, the
// zombies alive, the coins taken and whether the hero is caught; at the end,
// every stored setting. The camera, drawing and sound are left out, so that a
// change to them keeps the fingerprints, while any change to the rules'
// arithmetic on any CPU shows.

namespace mv {
class SettingsStore;
class StateHash;
}  // namespace mv
class LevelFigures;
class LevelModel;

/// Adds the game's state to a fingerprint, through the game's public interface.
class GameStateHash {
  public:
    /// The hero, then every live zombie in list order: kind, speed, place and
    /// rotation, and for a zombie its goal, chase, block, wait, swim and bite.
    static void addFigures(mv::StateHash& hash, const LevelFigures& figures);
    /// The figures and the level's own state: the hero's goal, the coins
    /// taken and whether the hero is caught.
    static void addLevel(mv::StateHash& hash, const LevelModel& model);
    /// The level of the running scene, when one is shown; false (nothing
    /// added) on every other screen.
    static bool addRunningLevel(mv::StateHash& hash);
    /// Every setting of the game by name, with its value.
    static void addStore(mv::StateHash& hash, const mv::SettingsStore& store);
};
