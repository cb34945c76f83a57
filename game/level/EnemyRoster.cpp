#include "level/EnemyRoster.h"

#include <algorithm>
#include <array>

namespace {

// Rows 1 to 6 stand in every level; after them the rows come in pairs, the
// first pair from level 2, the next from level 3, and so on up to level 14.
constexpr int kAlwaysPlaced = 6;
constexpr int kFirstPairedLevel = 2;

constexpr std::array<EnemyRoster::Row, 32> kRoster = {{
    {"Enemy0Position", 1},   {"Enemy00Position", 2},  {"Enemy1Position", 3},
    {"Enemy2Position", 1},   {"Enemy3Position", 2},   {"Enemyx1Position", 3},
    {"Enemy4Position", 1},   {"Enemyx2Position", 3},  {"Enemy5Position", 2},
    {"Enemyx3Position", 5},  {"Enemy6Position", 3},   {"Enemyx4Position", 4},
    {"Enemy7Position", 4},   {"Enemyx5Position", 4},  {"Enemy8Position", 5},
    {"Enemyx6Position", 5},  {"Enemy9Position", 6},   {"Enemyx7Position", 6},
    {"Enemy10Position", 1},  {"Enemyx8Position", 6},  {"Enemy11Position", 6},
    {"Enemyx9Position", 4},  {"Enemy12Position", 4},  {"Enemyx10Position", 5},
    {"Enemy13Position", 4},  {"Enemyx11Position", 6}, {"Enemy14Position", 5},
    {"Enemyx12Position", 4}, {"Enemy15Position", 6},  {"Enemyx13Position", 5},
    {"Enemy16Position", 5},  {"Enemyx14Position", 6},
}};

constexpr int kPairCount = (static_cast<int>(kRoster.size()) - kAlwaysPlaced) / 2;

}  // namespace

int EnemyRoster::zombieCount(int level) {
    return 2 * level + 4;
}

std::span<const EnemyRoster::Row> EnemyRoster::rowsForLevel(int level) {
    const int pairs = std::clamp(level - kFirstPairedLevel + 1, 0, kPairCount);
    return std::span<const Row>(kRoster).first(static_cast<size_t>(kAlwaysPlaced + 2 * pairs));
}
