/*
 * Generates the level 14 map as a TMX file, next to copies of the images it names. isWall decides
 * the visible walls, the meta layer's walls and the free tiles, so the three agree. zombieTiles
 * shuffles the free tiles with a fixed seed, and both the map's objects and the point lists index
 * into that order, so index i means the same tile in each. Rows count down from the top in the
 * file, while tileCentre turns them into points whose y grows upwards.
 */
#include "StressMapWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "level/EnemyRoster.h"

namespace mv::bench {

namespace {
constexpr int kGround = 1;
constexpr int kWallTile = 7;
// The first gid of the meta tile set, so it selects tile id 0 there, which is collidable and has
// its other flags off.
constexpr int kMetaWall = 17;
// Must equal the number of rows EnemyRoster gives for level 14, or the extra points no longer
// match the numbered StressZombie objects.
constexpr int kRosterSize = 32;

// Ids here are local to the set: with firstgid 17, id 3 is gid 20 in a layer.
const char* kMetaTileset = R"(  <tile id="0"><properties>
   <property name="Collidable" type="bool" value="true"/><property name="Collectable" type="bool" value="false"/>
   <property name="Water" type="bool" value="false"/><property name="Fire" type="bool" value="false"/>
   <property name="Spikes" type="bool" value="false"/></properties></tile>
  <tile id="1"><properties>
   <property name="Collidable" type="bool" value="true"/><property name="Collectable" type="bool" value="false"/>
   <property name="Water" type="bool" value="true"/><property name="Fire" type="bool" value="false"/>
   <property name="Spikes" type="bool" value="false"/></properties></tile>
  <tile id="2"><properties>
   <property name="Collidable" type="bool" value="true"/><property name="Collectable" type="bool" value="false"/>
   <property name="Water" type="bool" value="false"/><property name="Fire" type="bool" value="true"/>
   <property name="Spikes" type="bool" value="false"/></properties></tile>
  <tile id="3"><properties>
   <property name="Collidable" type="bool" value="true"/><property name="Collectable" type="bool" value="false"/>
   <property name="Water" type="bool" value="false"/><property name="Fire" type="bool" value="false"/>
   <property name="Spikes" type="bool" value="true"/></properties></tile>
  <tile id="4"><properties>
   <property name="Collidable" type="bool" value="false"/><property name="Collectable" type="bool" value="true"/>
   <property name="Water" type="bool" value="false"/><property name="Fire" type="bool" value="false"/>
   <property name="Spikes" type="bool" value="false"/></properties></tile>
)";

// cell is a plain function pointer, so the lambdas passed for the layers cannot capture anything.
std::string csv(int (*cell)(int column, int row)) {
    std::string out;
    for (int r = 0; r < StressMapWriter::kSide; ++r) {
        for (int c = 0; c < StressMapWriter::kSide; ++c) {
            out += std::to_string(cell(c, r));
            // Each value but the very last is followed by a comma, also at the end of a row, as
            // TMX's CSV data expects.
            if (r != StressMapWriter::kSide - 1 || c != StressMapWriter::kSide - 1)
                out += ',';
        }
        out += '\n';
    }
    return out;
}

void writeLayer(std::ofstream& out, int id, const char* name, int (*cell)(int, int)) {
    out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << StressMapWriter::kSide
        << "\" height=\"" << StressMapWriter::kSide << "\">\n  <data encoding=\"csv\">\n"
        << csv(cell) << "</data>\n </layer>\n";
}

// Turns tile coordinates into the file's pixels: column 3, row 5 becomes x 276, y 460.
void writeObject(std::ofstream& out, int id, const std::string& name, int column, int row) {
    int t = StressMapWriter::kTile;
    out << "  <object id=\"" << id << "\" name=\"" << name << "\" x=\"" << column * t << "\" y=\""
        << row * t << "\" width=\"" << t << "\" height=\"" << t << "\"/>\n";
}

// Makes dir and copies the shipped tile images into it; false when a copy fails.
bool makeFolderWithImages(const std::filesystem::path& dir) {
    std::error_code error;
    // An error here is not tested by itself: if the folder is missing, the first copy fails and
    // reports it.
    std::filesystem::create_directories(dir, error);
    for (const char* image : {"tiles.png", "meta_tiles.png"}) {
        std::filesystem::copy_file(
            std::filesystem::path(MORVANTA_ASSETS_DIR) / "TileGameResources" / image, dir / image,
            std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            return false;
    }
    return true;
}

// The map element's opening tag and the two tile sets.
void writeMapHeader(std::ofstream& out) {
    const int side = StressMapWriter::kSide, tile = StressMapWriter::kTile;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" "
           "orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\""
        << side << "\" height=\"" << side << "\" tilewidth=\"" << tile << "\" tileheight=\"" << tile
        << "\" infinite=\"0\">\n";
    // 736 × 184 pixels hold 8 × 2 tiles of 92, which take gids 1 to 16; the meta set therefore
    // starts at 17.
    out << " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"92\" tileheight=\"92\" "
           "tilecount=\"16\" columns=\"8\">\n  <image source=\"tiles.png\" width=\"736\" "
           "height=\"184\"/>\n </tileset>\n";
    out << " <tileset firstgid=\"17\" name=\"meta\" tilewidth=\"92\" tileheight=\"92\" "
           "tilecount=\"5\" columns=\"5\">\n  <image source=\"meta_tiles.png\" width=\"460\" "
           "height=\"92\"/>\n"
        << kMetaTileset << " </tileset>\n";
}

// The zombie objects on the first `zombies` of tiles, ids from 2: the level's
// roster names first, then numbered extras.
void writeZombies(std::ofstream& out, const std::vector<std::pair<int, int>>& tiles, int zombies) {
    auto rows = EnemyRoster::rowsForLevel(14);
    // Asking for more zombies than there are free tiles writes one per tile and no more.
    for (int i = 0; i < zombies && i < static_cast<int>(tiles.size()); ++i) {
        std::string name = i < static_cast<int>(rows.size())
                               ? std::string(rows[static_cast<size_t>(i)].objectName)
                               : "StressZombie" + std::to_string(i);
        auto [c, r] = tiles[static_cast<size_t>(i)];
        // Id 1 belongs to the SpawnPoint object, so the zombies start at 2.
        writeObject(out, i + 2, name, c, r);
    }
}

}  // namespace

// The border is solid. Inside, wall rows and columns lie at 8, 24, 40 and so on, open where the
// other coordinate modulo 12 is 0 to 3. On row 8, column 20 is wall (20 % 12 is 8) and column 13
// is open (13 % 12 is 1). Column 24 would fall in that row's gap, but a wall column crosses there,
// so it is solid.
bool StressMapWriter::isWall(int column, int row) {
    if (column == 0 || row == 0 || column == kSide - 1 || row == kSide - 1)
        return true;
    // Walls every 16 tiles with a gap of four tiles every 12.
    bool line = (row % 16 == 8 && column % 12 > 3) || (column % 16 == 8 && row % 12 > 3);
    return line;
}

std::vector<std::pair<int, int>> StressMapWriter::zombieTiles() {
    std::vector<std::pair<int, int>> tiles;
    int centre = kSide / 2;
    // Steps of two keep a free tile between neighbours. Each axis has 47 odd positions, 2209 tiles
    // in all; the hero's area, 41 to 55 on both axes, removes 8 × 8, which leaves 2145 as the most
    // zombies a map can hold.
    for (int r = 1; r < kSide - 1; r += 2) {
        for (int c = 1; c < kSide - 1; c += 2) {
            bool nearHero = std::abs(c - centre) < 8 && std::abs(r - centre) < 8;
            if (!isWall(c, r) && !nearHero)
                tiles.emplace_back(c, r);
        }
    }
    // The seed must stay fixed: each caller builds the list anew and relies on getting the same
    // order. std::shuffle may give another order with another standard library.
    std::mt19937 shuffle(2024);
    std::shuffle(tiles.begin(), tiles.end(), shuffle);
    return tiles;
}

Vec2 StressMapWriter::tileCentre(std::pair<int, int> tile) {
    auto [c, r] = tile;
    // Flips the row, so tile (0, 0) at the top left has its centre at (46, 8786), from 95 * 92 +
    // 46.
    return {static_cast<float>(c * kTile + kTile / 2),
            static_cast<float>((kSide - 1 - r) * kTile + kTile / 2)};
}

std::vector<Vec2> StressMapWriter::extraZombiePoints(int zombies) {
    std::vector<std::pair<int, int>> tiles = zombieTiles();
    std::vector<Vec2> points;
    // 40 zombies give the tiles 32 to 39; 32 or fewer give no points.
    for (int i = kRosterSize; i < zombies && i < static_cast<int>(tiles.size()); ++i)
        points.push_back(tileCentre(tiles[static_cast<size_t>(i)]));
    return points;
}

std::vector<Vec2> StressMapWriter::extraZombiePointsOutside(int zombies, Vec2 centre,
                                                            Vec2 halfExtent) {
    std::vector<std::pair<int, int>> tiles = zombieTiles();
    std::vector<Vec2> points;
    // Clamped before the cast, since a negative difference would become a huge unsigned count.
    const size_t wanted = static_cast<size_t>(std::max(0, zombies - kRosterSize));
    for (size_t i = kRosterSize; i < tiles.size() && points.size() < wanted; ++i) {
        Vec2 p = tileCentre(tiles[i]);
        // Being beyond the rectangle on one axis is enough, and a point exactly on its edge counts
        // as inside. Rejected tiles are replaced by later ones in the shuffled order until the
        // list runs out.
        if (std::fabs(p.x - centre.x) > halfExtent.x || std::fabs(p.y - centre.y) > halfExtent.y)
            points.push_back(p);
    }
    return points;
}

bool StressMapWriter::write(const std::filesystem::path& folder, int zombies) {
    std::filesystem::path dir = folder / "TileGameResources";
    if (!makeFolderWithImages(dir))
        return false;
    // If the file cannot be opened, the stream stays failed through the writes below and the final
    // return gives false.
    std::ofstream out(dir / "TileMap_14.tmx");
    writeMapHeader(out);
    writeLayer(out, 1, "Background",
               [](int c, int r) { return isWall(c, r) ? kWallTile : kGround; });
    // Gid 0 means no tile, so this layer is present but empty.
    writeLayer(out, 2, "Foreground", [](int, int) { return 0; });
    writeLayer(out, 3, "Meta", [](int c, int r) { return isWall(c, r) ? kMetaWall : 0; });
    out << " <objectgroup id=\"4\" name=\"Objects\">\n";
    int centre = kSide / 2;
    // Tile (48, 48) is clear of walls, since 48 % 16 is 0; the point is the tile's top left
    // corner, at 4416 on both axes.
    out << "  <object id=\"1\" name=\"SpawnPoint\" x=\"" << centre * kTile << "\" y=\""
        << centre * kTile << "\">\n   <point/>\n  </object>\n";
    writeZombies(out, zombieTiles(), zombies);
    out << " </objectgroup>\n</map>\n";
    return static_cast<bool>(out);
}

}  // namespace mv::bench
