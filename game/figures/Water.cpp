/*
 * Builds a node sized by its tile image and gives it two child waves, each running its own endless
 * loop of moves, so nothing needs updating after construction.
 */
#include "figures/Water.h"

#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/Sequence.h"

namespace {

constexpr const char* kTileImage = "TileGameResources/empty_92.png";
constexpr const char* kWaveImage = "TileGameResources/wave.png";
constexpr float kSlideSeconds = 1.5f;
constexpr double kLeft = 0.38;
constexpr double kRight = 0.62;
constexpr double kLow = 0.3;
constexpr double kHigh = 0.7;

}  // namespace

Water::~Water() = default;

Water* Water::create() {
    auto* water = new Water();
    if (!water->initWithFile(kTileImage)) {
        delete water;
        return nullptr;
    }
    water->autorelease();
    water->initOptions();
    return water;
}

void Water::initOptions() {
    const double w = getContentSize().width;
    const double h = getContentSize().height;
    auto at = [](double x, double y) {
        return mv::Vec2(static_cast<float>(x), static_cast<float>(y));
    };
    // On a tile of 100 by 100 the lower wave starts at (38, 30) and heads for (62, 30), while the
    // upper one starts at (62, 70) and heads for (38, 70).
    addWave(at(kLeft * w, kLow * h), at(kRight * w, kLow * h));
    addWave(at(kRight * w, kHigh * h), at(kLeft * w, kHigh * h));
}

void Water::addWave(const mv::Vec2& from, const mv::Vec2& to) {
    mv::Sprite* wave = mv::Sprite::create(kWaveImage);
    if (!wave)
        return;
    // The wave starts where the loop's second move ends, so the repeats join without a jump.
    wave->setPosition(from);
    addChild(wave, 0);
    wave->runAction(mv::RepeatForever::create(mv::Sequence::create(
        {mv::MoveTo::create(kSlideSeconds, to), mv::MoveTo::create(kSlideSeconds, from)})));
}
