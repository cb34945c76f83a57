/*
 * Plays one level by stepping a GameRunner frame by frame, with taps either from a NaivePolicy or
 * from a recorded replay. Both loops give the input first, then step, then look at the result.
 */
#include "LevelTrial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Takes the larger of the two axis gaps: 46 and 92 pixels with a tile of 92 give 1.0. Without
// zombies the result is the largest float, which leaves a running minimum unchanged.
float closestZombie(const GameRunner& game, float tile) {
    float best = std::numeric_limits<float>::max();
    const mv::Vec2 hero = game.heroPosition();
    for (const ZombieView& z : game.zombies()) {
        const float gap =
            std::max(std::abs(z.position.x - hero.x), std::abs(z.position.y - hero.y));
        best = std::min(best, gap / tile);
    }
    return best;
}

}  // namespace

NaiveOutcome LevelTrial::playNaive(const GameRunner::Setup& setup, NaivePolicy::Kind kind,
                                   uint32_t seed, int frames) {
    GameRunner game(setup);
    game.step();  // the level scene replaces the menu in the first frame
    NaivePolicy policy(kind, seed);
    NaiveOutcome out;
    while (static_cast<int>(game.frame()) < frames) {
        policy.act(game);
        game.step();
        if (game.caught() || game.won())
            break;
    }
    out.lost = game.caught();
    // A run that is both caught and won counts as lost.
    out.won = game.won() && !out.lost;
    out.frames = game.frame();
    return out;
}

ReplayMargin LevelTrial::playReplay(const GameRunner::Setup& setup,
                                    const std::vector<ReplayTap>& taps, int grace) {
    GameRunner game(setup);
    ReplayMargin out;
    // The default of 0 would win every std::min below.
    out.closestTiles = std::numeric_limits<float>::max();
    const uint64_t last = (taps.empty() ? 0 : taps.back().frame) + static_cast<uint64_t>(grace);
    size_t next = 0;
    while (game.frame() <= last && !game.won() && !(game.inLevel() && game.caught())) {
        // The taps must be sorted by frame: `next` moves on only at an exact match, so one tap
        // with a frame already past would hold back all later ones. Taps of the same frame are all
        // given before the step.
        for (; next < taps.size() && taps[next].frame == game.frame(); ++next)
            game.tapPixel(taps[next].x, taps[next].y);
        game.step();
        if (game.inLevel() && !game.won())
            out.closestTiles = std::min(out.closestTiles, closestZombie(game, game.tileSize()));
    }
    out.won = game.won() && !game.caught();
    out.winFrame = game.winFrame();
    return out;
}
