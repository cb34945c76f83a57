/*
 * Simulates a player who acts after random pauses and picks a target by kind. act() counts frames
 * down and, when a tap is due inside the level, goes to tapToward() or falls back to
 * tapRandomly(). Pauses and random positions draw from the same generator, so adding or reordering
 * a draw changes the rest of a seeded run.
 */
#include "NaivePolicy.h"

#include <limits>
#include <vector>

#include "GameRunner.h"

namespace {

// A careless player taps every third of a second to a second.
constexpr int kShortestGap = 20;
constexpr int kLongestGap = 60;
constexpr int kTapTries = 8;
constexpr float kShortestHop = 4.0f;

// `points` must not be empty, as front() needs an element; act() checks this first. Of equally
// near points the first is kept.
mv::Vec2 nearest(const std::vector<mv::Vec2>& points, const mv::Vec2& from) {
    mv::Vec2 best = points.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (const mv::Vec2& p : points) {
        if (p.distance(from) < bestDistance) {
            bestDistance = p.distance(from);
            best = p;
        }
    }
    return best;
}

}  // namespace

const char* NaivePolicy::name(Kind kind) {
    switch (kind) {
        case Kind::RandomTaps:
            return "random taps";
        case Kind::NearestCoin:
            return "nearest coin";
        case Kind::TowardZombie:
            return "toward zombie";
    }
    return "?";
}

NaivePolicy::NaivePolicy(Kind kind, uint32_t seed) : _kind(kind), _random(seed) {
    // Without this first pause the player would tap on the very first call inside the level.
    _untilNext = nextGap();
}

int NaivePolicy::nextGap() {
    return std::uniform_int_distribution<int>(kShortestGap, kLongestGap)(_random);
}

void NaivePolicy::act(GameRunner& game) {
    // The countdown runs outside the level too, so a tap that fell due there happens on the first
    // call inside it.
    if (--_untilNext > 0 || !game.inLevel())
        return;
    _untilNext = nextGap();
    if (_kind == Kind::NearestCoin) {
        const std::vector<mv::Vec2> coins = game.coinPoints();
        // With no coins left, control falls through to the random tap at the end; an empty zombie
        // list does the same.
        if (!coins.empty()) {
            tapToward(game, nearest(coins, game.heroPosition()));
            return;
        }
    } else if (_kind == Kind::TowardZombie) {
        std::vector<mv::Vec2> zombies;
        for (const ZombieView& z : game.zombies())
            zombies.push_back(z.position);
        if (!zombies.empty()) {
            tapToward(game, nearest(zombies, game.heroPosition()));
            return;
        }
    }
    tapRandomly(game);
}

void NaivePolicy::tapRandomly(GameRunner& game) {
    // The distribution includes both ends, hence the - 1.
    std::uniform_int_distribution<int> x(0, game.width() - 1);
    std::uniform_int_distribution<int> y(0, game.height() - 1);
    for (int i = 0; i < kTapTries; ++i) {
        const int px = x(_random);
        const int py = y(_random);
        // A refused position is drawn again, up to kTapTries times, and then the turn passes
        // without a tap.
        if (game.tapPixel(px, py))
            return;
    }
}

void NaivePolicy::tapToward(GameRunner& game, const mv::Vec2& point) {
    // A target off screen is tapped where the screen still shows the way to it.
    const mv::Vec2 from = game.heroPosition();
    mv::Vec2 goal = point;
    // Each refusal halves the way to the hero: from 100 away it tries 100, 50, 25, 12.5 and 6.25,
    // then stops since 3.125 is under kShortestHop. The point itself is tried even when it is
    // nearer than that.
    while (!game.tapAt(goal)) {
        goal = from + (goal - from) * 0.5f;
        if (goal.distance(from) < kShortestHop)
            return;
    }
}
