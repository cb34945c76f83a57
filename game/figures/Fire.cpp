/*
 * Builds a node sized by its tile image and keeps child flames moving around its centre.
 * Construction adds the flames and takes the first step. Each step picks new random targets,
 * starts the moves and fades, and schedules the next step through a delayed callback run on the
 * fire itself. The flames are looked up by tag every time, so no pointers to them are kept.
 */
#include "figures/Fire.h"

#include <cstdint>

#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeTo.h"
#include "core/actions/MoveTo.h"
#include "core/actions/Sequence.h"
#include "system/Random.h"

namespace {

constexpr const char* kTileImage = "TileGameResources/empty_92.png";
constexpr const char* kFlameImage = "TileGameResources/fire.png";
constexpr int kFlameZOrder = 1;
constexpr float kStepSeconds = 1.0f;
constexpr uint32_t kDriftSteps = 10;  // drift of 0 to 9 per cent of the width
constexpr uint32_t kFlickerRange = 50;
constexpr double kPercent = 0.01;

// -1 when a fresh random value's lowest bit is set, else +1.
int randomSign() {
    return (mv::Random::next() & 1u) ? -1 : 1;
}

}  // namespace

Fire::~Fire() = default;

Fire* Fire::create() {
    auto* fire = new Fire();
    if (!fire->initWithFile(kTileImage)) {
        delete fire;
        return nullptr;
    }
    fire->autorelease();
    fire->initOptions();
    return fire;
}

void Fire::initOptions() {
    const mv::Size& size = getContentSize();
    for (int tag : {kFlame1Tag, kFlame2Tag, kFlame3Tag}) {
        mv::Sprite* flame = mv::Sprite::create(kFlameImage);
        if (!flame)
            continue;
        flame->setPosition(static_cast<float>(0.5 * size.width),
                           static_cast<float>(0.5 * size.height));
        flame->setOpacity(kFlameOpacity);
        addChild(flame, kFlameZOrder, tag);
    }
    burnFlame();
}

void Fire::burnFlame() {
    const double w = getContentSize().width;
    const double h = getContentSize().height;
    {
        // Flame 11 drifts in any direction.
        const uint32_t r = mv::Random::next() % kDriftSteps;
        const int sx = randomSign();
        const int sy = randomSign();
        // The target is measured from the centre, not from the flame's present place, so drifts do
        // not add up. With a width of 100, r = 7 and sx = -1, x becomes 50 - 7 = 43.
        const mv::Vec2 target(static_cast<float>(0.5 * w + sx * w * kPercent * r),
                              static_cast<float>(0.5 * h + sy * w * kPercent * r));
        moveFlame(getChildByTag(kFlame1Tag), target);
    }
    for (int tag : {kFlame2Tag, kFlame3Tag}) {
        // Flames 22 and 33 only rise, and lean left three times in four.
        const uint32_t r = mv::Random::next() % kDriftSteps;
        // Both values are drawn before the test, because || would skip the second draw and shift
        // the random sequence.
        const uint32_t u = mv::Random::next();
        const uint32_t v = mv::Random::next();
        const int sx = ((u & 1u) || (v & 1u)) ? -1 : 1;
        const mv::Vec2 target(static_cast<float>(0.5 * w + sx * w * kPercent * r),
                              static_cast<float>(0.5 * h + w * kPercent * r));
        moveFlame(getChildByTag(tag), target);
    }
    // The delay equals the length of the moves, so one step starts as the last ends. Calling this
    // again while it runs would start a second loop.
    runAction(mv::Sequence::create(
        {mv::DelayTime::create(kStepSeconds), mv::CallFunc::create([this] { burnFlame(); })}));
}

void Fire::moveFlame(mv::Node* flame, const mv::Vec2& target) {
    // The fade value is drawn even for a missing flame so the draw order holds.
    const auto t = static_cast<int>(mv::Random::next() % kFlickerRange);
    const int s = randomSign();
    if (!flame)
        return;
    flame->runAction(mv::MoveTo::create(kStepSeconds, target));
    // t is at most 49, so the opacity stays between 79 and 177 and fits the byte.
    flame->runAction(mv::FadeTo::create(kStepSeconds, static_cast<uint8_t>(kFlameOpacity + s * t)));
}
