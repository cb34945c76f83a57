/*
 * Defines the process-wide values and resets them; a variable added here needs its start value
 * repeated in reset, since only the two audio flags share a constant with it.
 */
#include "base/SharedValues.h"

namespace {
constexpr bool kSoundAtStart = true;
constexpr bool kMusicAtStart = true;
}  // namespace

bool walking = false;
int viso_priesu = 0;
int sunaikinta_priesu = 0;
mv::Size visibleSize2;
int backgroundSoundId = 0;
bool _radar = false;
bool sound = kSoundAtStart;
bool music = kMusicAtStart;
mv::Size visibleSize;
int _coins = 0;

void SharedValues::reset() {
    walking = false;
    viso_priesu = 0;
    sunaikinta_priesu = 0;
    visibleSize2 = mv::Size();
    backgroundSoundId = 0;
    _radar = false;
    sound = kSoundAtStart;
    music = kMusicAtStart;
    visibleSize = mv::Size();
    _coins = 0;
}
