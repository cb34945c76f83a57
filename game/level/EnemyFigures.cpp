/*
 * Turns the rules' figure numbers into sprites and passes changes on to them. Zombies are numbered
 * by their place in the list, so a removal renumbers those behind it.
 */
#include "level/EnemyFigures.h"

#include <cassert>

Enemy* EnemyFigures::figure(int who) const {
    if (who == kHero)
        return _hero;
    assert(who >= 0 && static_cast<size_t>(who) < _zombies.size() && "no zombie of that index");
    return _zombies[static_cast<size_t>(who)].get();
}

void EnemyFigures::setPosition(int who, const mv::Vec2& position) {
    figure(who)->setPosition(position);
}

void EnemyFigures::setRotation(int who, float degrees) {
    figure(who)->setRotation(degrees);
}

void EnemyFigures::setGoal(size_t z, const mv::Vec2& goal) {
    zombie(z)->setDesiredLocation(goal);
}

// The indices must be ascending and without duplicates: for 1 and 3, zombie 3 goes first and 1
// still names the same zombie.
void EnemyFigures::forgetZombies(const std::vector<size_t>& dead) {
    // From the back, so that the earlier indices stay valid.
    for (auto it = dead.rbegin(); it != dead.rend(); ++it)
        _zombies.erase(_zombies.begin() + static_cast<std::ptrdiff_t>(*it));
}
