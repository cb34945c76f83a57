#include "level/EnemyRoster.h"

#include <algorithm>
#include <array>

namespace {

// Rows 1 to 6 stand in every level; after them the rows come in pairs, the
// first pair from level 2, the next from level 3, and so on up to level 14.
constexpr int kAlwaysPlaced = 6;
constexpr int kFirstPairedLevel = 2;

// The rows of enemy_roster.txt, compiled in.
constexpr std::array kRoster = std::to_array<EnemyRoster::Row>({
#include "EnemyRosterRows.inc"
});
static_assert(kRoster.size() >= kAlwaysPlaced && (kRoster.size() - kAlwaysPlaced) % 2 == 0,
              "enemy_roster.txt: six rows for every level, then whole pairs");

constexpr int kPairCount = (static_cast<int>(kRoster.size()) - kAlwaysPlaced) / 2;

}  // namespace

int EnemyRoster::zombieCount(int level) {
    return 2 * level + 4;
}

std::span<const EnemyRoster::Row> EnemyRoster::rowsForLevel(int level) {
    const int pairs = std::clamp(level - kFirstPairedLevel + 1, 0, kPairCount);
    return std::span<const Row>(kRoster).first(static_cast<size_t>(kAlwaysPlaced + 2 * pairs));
}
