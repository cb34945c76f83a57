/*
 * Reduces a map's meta layer to one kind per tile and plans walks on it. The constructor fills the
 * table once, and later reads go through the bounds-checked lookup. Tile distances come from a
 * breadth-first flood; a route follows them and then drops the turning points that a straight
 * clear stretch can skip.
 */
#include "WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "core/base/Value.h"
#include "tilemap/TileMap.h"
#include "tilemap/TileMapLayer.h"

namespace {

// Half the side of the square the hero must keep clear: its probes reach a
// third of its 72-unit figure, plus a margin for rounding and sliding.
constexpr float kClearance = 30.0f;
constexpr float kSampleStep = 6.0f;

const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

WalkGrid::WalkGrid(const mv::TileMap& map, const mv::TileMapLayer& meta) {
    const mv::Size size = map.getMapSize();
    _columns = static_cast<int>(size.width);
    _rows = static_cast<int>(size.height);
    _tile = map.getTileSize().width;
    // Tiles with no meta tile, or with one that is not Collidable, keep this Open, even if they
    // carry a hazard property.
    _kinds.assign(static_cast<size_t>(_columns * _rows), Kind::Open);
    for (int r = 0; r < _rows; ++r) {
        for (int c = 0; c < _columns; ++c) {
            const uint32_t gid =
                meta.getTileGIDAt(mv::Vec2(static_cast<float>(c), static_cast<float>(r)));
            if (gid == 0)
                continue;
            const mv::ValueMap& p = map.getPropertiesForGID(gid);
            if (!p.get("Collidable").asBool())
                continue;
            // A blocking tile without a hazard property stays a Wall; with several, Water wins
            // over Fire and Fire over Spikes.
            Kind k = Kind::Wall;
            if (p.get("Water").asBool())
                k = Kind::Water;
            else if (p.get("Fire").asBool())
                k = Kind::Fire;
            else if (p.get("Spikes").asBool())
                k = Kind::Spikes;
            _kinds[static_cast<size_t>(index({c, r}))] = k;
        }
    }
}

WalkGrid::Kind WalkGrid::kind(const TileCell& c) const {
    // Outside counts as Wall, so callers may ask about neighbours past the edge; index() itself
    // checks nothing.
    if (c.column < 0 || c.row < 0 || c.column >= _columns || c.row >= _rows)
        return Kind::Wall;
    return _kinds[static_cast<size_t>(index(c))];
}

bool WalkGrid::open(const TileCell& c) const {
    return kind(c) == Kind::Open;
}

bool WalkGrid::hazard(const TileCell& c) const {
    const Kind k = kind(c);
    return k == Kind::Water || k == Kind::Fire || k == Kind::Spikes;
}

// Level points count y upwards but rows count down, hence the flip: with 10 rows of 100 points, y
// = 950 is row 0. Rounding down puts x = -5 in column -1, outside the map, where a plain cast
// would give column 0.
TileCell WalkGrid::cellOf(const mv::Vec2& p) const {
    const float height = static_cast<float>(_rows) * _tile;
    return {static_cast<int>(std::floor(p.x / _tile)),
            static_cast<int>(std::floor((height - p.y) / _tile))};
}

mv::Vec2 WalkGrid::centreOf(const TileCell& c) const {
    const float height = static_cast<float>(_rows) * _tile;
    return mv::Vec2((static_cast<float>(c.column) + 0.5f) * _tile,
                    height - (static_cast<float>(c.row) + 0.5f) * _tile);
}

std::vector<int> WalkGrid::distancesFrom(const TileCell& start) const {
    std::vector<int> dist(_kinds.size(), -1);
    if (!open(start))
        return dist;
    std::deque<TileCell> queue{start};
    dist[static_cast<size_t>(index(start))] = 0;
    while (!queue.empty()) {
        const TileCell c = queue.front();
        queue.pop_front();
        for (const auto& s : kSteps) {
            const TileCell n{c.column + s[0], c.row + s[1]};
            // The open test must come first, as it keeps the index inside the table. A distance of
            // 0 or more marks a tile already reached, by a walk at least as short.
            if (!open(n) || dist[static_cast<size_t>(index(n))] >= 0)
                continue;
            dist[static_cast<size_t>(index(n))] = dist[static_cast<size_t>(index(c))] + 1;
            queue.push_back(n);
        }
    }
    return dist;
}

int WalkGrid::distance(const TileCell& from, const TileCell& to) const {
    if (!open(to))
        return -1;
    return distancesFrom(from)[static_cast<size_t>(index(to))];
}

// Tests nine points: the square's corners, edge middles and centre. In a 100-point tile, x = 80
// reaches 110 and so needs the next tile open too.
bool WalkGrid::clearPoint(const mv::Vec2& p) const {
    for (float dx : {-kClearance, 0.0f, kClearance})
        for (float dy : {-kClearance, 0.0f, kClearance})
            if (!open(cellOf(mv::Vec2(p.x + dx, p.y + dy))))
                return false;
    return true;
}

bool WalkGrid::clearLine(const mv::Vec2& a, const mv::Vec2& b) const {
    const float length = a.distance(b);
    // A length of 100 gives 17 intervals of about 5.9 points; the minimum of 1 avoids dividing by
    // zero when both ends coincide.
    const int samples = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        if (!clearPoint(a + (b - a) * t))
            return false;
    }
    return true;
}

std::vector<mv::Vec2> WalkGrid::route(const mv::Vec2& from, const TileCell& to) const {
    const TileCell start = cellOf(from);
    // Walk back from the goal along falling distances to list the tiles.
    const std::vector<int> dist = distancesFrom(to);
    if (!open(start) || dist[static_cast<size_t>(index(start))] < 0)
        return {};
    std::vector<mv::Vec2> tiles{from};
    TileCell c = start;
    // Ends because a tile at distance d > 0 has a neighbour at d - 1; among several, the first in
    // kSteps order is taken.
    while (!(c == to)) {
        for (const auto& s : kSteps) {
            const TileCell n{c.column + s[0], c.row + s[1]};
            if (open(n) &&
                dist[static_cast<size_t>(index(n))] == dist[static_cast<size_t>(index(c))] - 1) {
                c = n;
                break;
            }
        }
        tiles.push_back(centreOf(c));
    }
    // Keep only the turning points that straight clear stretches need.
    std::vector<mv::Vec2> points;
    size_t at = 0;
    while (at + 1 < tiles.size()) {
        // Falling back to the next tile makes each pass advance.
        size_t far = at + 1;
        // Searches from the far end, so the first clear hit skips the most tiles.
        for (size_t j = tiles.size() - 1; j > at + 1; --j) {
            if (clearLine(tiles[at], tiles[j])) {
                far = j;
                break;
            }
        }
        points.push_back(tiles[far]);
        at = far;
    }
    return points;
}
