#pragma once
// The game's process-wide values, one each for the whole program: the copies
// and counters that one screen leaves for another. They all live here, under
// their names, so that one reset brings every one back to what a freshly
// started process has.

#include "core/base/Geometry.h"

/// The walk flag shared by all figures: every `walk` sets it, every
/// `resetLayers` clears it.
extern bool walking;
/// Number of zombies of the running level.
extern int viso_priesu;
/// Zombies killed in the running level.
extern int sunaikinta_priesu;
/// The visible size, stored when a level is built; read by the camera and the pause menu.
extern mv::Size visibleSize2;
/// Play id of the level's looping music; 0 while none has been started.
extern int backgroundSoundId;
/// Copy of the "radar" setting taken when a level starts.
extern bool _radar;
/// The main menu's copy of the "sound" setting (sound effects on).
extern bool sound;
/// The main menu's copy of the "music" setting (background music on).
extern bool music;
/// The visible size, stored by the level select when it is built.
extern mv::Size visibleSize;
/// The shop's copy of the "coins" setting: the player's balance.
extern int _coins;

/// The one reset of the process-wide values.
class SharedValues {
  public:
    /// Gives every value above the one it has when the process starts.
    static void reset();
};
