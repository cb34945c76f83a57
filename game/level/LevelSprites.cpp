/*
 * Builds the sprites that dress a level and hands them to the layer it is given, keeping no state
 * between calls. The hazard sprites stay where they are put, while the start circles and the flame
 * burst carry actions that fade them out and then take them off the layer. A sprite that can't be
 * created is left out.
 */
#include "level/LevelSprites.h"

#include <utility>

#include "core/actions/FadeTo.h"
#include "core/actions/RemoveSelf.h"
#include "core/actions/RotateBy.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/nodes/Sprite.h"
#include "figures/Fire.h"
#include "figures/Water.h"
#include "tilemap/TileMapLayer.h"

namespace {
constexpr int kWaterZ = 2;
constexpr int kCircleZ = 2;
constexpr int kFireZ = 6;
constexpr int kFlameBurstZ = 10;

// Lays a hazard sprite over a tile, its lower-left corner on the tile's.
void cover(mv::Node& layer, mv::Sprite* sprite, const mv::Vec2& corner, int z) {
    if (!sprite)
        return;
    // With the anchor at the lower-left, the position set next names that corner and not the
    // sprite's middle.
    sprite->setAnchorPoint(mv::Vec2(0, 0));
    sprite->setPosition(corner);
    layer.addChild(sprite, z);
}
}  // namespace

void LevelSprites::addHazards(mv::Node& layer, const MetaGrid& grid, const mv::TileMapLayer& meta) {
    const mv::Size size = grid.mapTiles();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            const mv::Vec2 tile(static_cast<float>(x), static_cast<float>(y));
            // The loops run over the map's size, but rules exist only for the meta layer's cells,
            // and `rulesAt` asserts on a cell outside it. With 40 map columns and 30 meta columns,
            // columns 30 to 39 are skipped here.
            if (!grid.inside(GridCell{x, y}))
                continue;
            const TileRules& rules = grid.rulesAt(GridCell{x, y});
            if (rules.water)
                cover(layer, Water::create(), meta.getPositionAt(tile), kWaterZ);
            // Tested apart from water, so a cell with both rules gets both sprites, the fire above
            // the water (6 against 2).
            if (rules.fire)
                cover(layer, Fire::create(), meta.getPositionAt(tile), kFireZ);
        }
    }
}

void LevelSprites::addStartCircles(mv::Node& layer, const mv::Vec2& at) {
    constexpr float kCircleTime = 2.0f;
    constexpr float kCircleTurn = 359.0f;
    const std::pair<const char*, float> circles[] = {
        {"TileGameResources/circle_1.png", kCircleTurn},
        {"TileGameResources/circle_2.png", -kCircleTurn}};
    // The opposite signs of the turn make the two circles rotate against each other.
    for (const auto& [file, turn] : circles) {
        mv::Sprite* circle = mv::Sprite::create(file);
        if (!circle)
            continue;
        circle->setPosition(at);
        layer.addChild(circle, kCircleZ);
        // Turn and fade run side by side for the same two seconds; the removal waits for the fade,
        // so no invisible circle is left in the layer.
        circle->runAction(mv::RotateBy::create(kCircleTime, turn));
        circle->runAction(
            mv::Sequence::create({mv::FadeOut::create(kCircleTime), mv::RemoveSelf::create()}));
    }
}

void LevelSprites::addFlameBurst(mv::Node& layer, const mv::Vec2& position) {
    constexpr uint8_t kStartOpacity = 50;
    constexpr uint8_t kPeakOpacity = 250;
    constexpr float kPhase = 1.0f;
    Fire* burst = Fire::create();
    if (!burst)
        return;
    burst->setPosition(position);
    burst->setOpacity(kStartOpacity);
    layer.addChild(burst, kFlameBurstZ);
    // Opacity climbs from 50 to 250 in the first second and falls to 0 in the next; only then is
    // the burst removed.
    burst->runAction(mv::Sequence::create({mv::FadeTo::create(kPhase, kPeakOpacity),
                                           mv::FadeOut::create(kPhase), mv::RemoveSelf::create()}));
    // Runs beside the fade in the same two phases: it grows to 1.75 while brightening and shrinks
    // to 0.25 while fading, ending as the burst goes.
    burst->runAction(mv::Sequence::create(
        {mv::ScaleTo::create(kPhase, 1.75f), mv::ScaleTo::create(kPhase, 0.25f)}));
}
