#pragma once
// Where each level's zombies stand: a cumulative table of map objects and
// zombie types. Level 1 uses the first six rows, every further level two more.

#include <span>

/// The zombie roster shared by all levels.
class EnemyRoster {
  public:
    /// One placed zombie: the map object it stands at and its figure type.
    struct Row {
        /// Name of the object in the map's "Objects" group.
        const char* objectName;
        /// Figure type of the zombie (1 to 6).
        int type;
    };

    /// Number of zombies a level counts as its total: 2 × level + 4.
    static int zombieCount(int level);
    /// The rows placed for a level, in placement order. Levels below 1 place
    /// the six rows of level 1, levels above 14 the 32 rows of level 14.
    static std::span<const Row> rowsForLevel(int level);
};
