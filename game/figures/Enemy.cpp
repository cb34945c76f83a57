/*
 * Builds a figure from a body sprite and tagged part sprites, and animates it with engine actions.
 * create calls initOptions, which adds the parts and starts a zombie's walk. walk and eatPlayer
 * each queue their own next cycle, until resetLayers stops the actions or a part is missing.
 * setEatingPlayer switches between these two loops, and the death effects fade the parts or cover
 * them with images.
 */
#include "figures/Enemy.h"

#include <cstdio>
#include <string>

#include "base/Progress.h"
#include "base/SharedValues.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeTo.h"
#include "core/actions/MoveBy.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RemoveSelf.h"
#include "core/actions/RotateBy.h"
#include "core/actions/RotateTo.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "storage/SettingsStore.h"

namespace {

// Both tables are indexed by Part: the feet lie lowest, then the two layers of arms, with the head
// on top.
constexpr int kPartZOrder[Enemy::kPartCount] = {1, 1, 2, 2, 3, 3, 4};
constexpr const char* kPartNames[Enemy::kPartCount] = {
    "right_foot", "left_foot", "right_arm", "left_arm", "right_arm1", "left_arm1", "head"};
constexpr int kHeroSpeed = 100;
constexpr int kHeroSpeedStep = 20;
constexpr int kZombieSpeed = 40;
constexpr int kFastZombieType = 5;
constexpr int kFastZombieSpeed = 80;
constexpr double kWalkStride = 40.0;
constexpr double kBiteStride = 20.0;
constexpr float kRestGlide = 0.3f;
constexpr float kWaitSeconds = 3.0f;
constexpr uint8_t kOpaque = 255;
constexpr float kSwimFadeOut = 1.0f;
constexpr float kSwimFadeIn = 0.5f;
constexpr float kPartFade = 0.4f;
constexpr float kSinkSeconds = 1.5f;
constexpr float kSunkScale = 0.5f;
constexpr float kCorpseFadeIn = 1.0f;
constexpr float kOverBloodDelay = 0.8f;

// Indices into the part table, in tag order.
enum Part { RightFoot, LeftFoot, RightArm, LeftArm, RightArm1, LeftArm1, Head };

// Only the hero's feet depend on tank: the left foot of model 2 is player_left_foot_2.png, while
// zombie type 5 has zombie5_left_foot.png whatever tank is.
std::string partImage(int type, int part, int tank) {
    char name[96];
    if (type != Enemy::kHeroType) {
        std::snprintf(name, sizeof name, "TileGameResources/zombie%i_%s.png", type,
                      kPartNames[part]);
    } else if (part == RightFoot || part == LeftFoot) {
        std::snprintf(name, sizeof name, "TileGameResources/player_%s_%i.png", kPartNames[part],
                      tank);
    } else {
        std::snprintf(name, sizeof name, "TileGameResources/player_%s.png", kPartNames[part]);
    }
    return name;
}

// The steps add up: models 0 and 1 give 100, model 2 gives 120 and model 3 gives 140.
int heroSpeed(int tank) {
    int result = kHeroSpeed;
    if (tank > 1)
        result += kHeroSpeedStep;
    if (tank > 2)
        result += kHeroSpeedStep;
    return result;
}

// Two steps of b seconds: one there, one back.
mv::Sequence* swingBy(float b, float dx) {
    return mv::Sequence::create(
        {mv::MoveBy::create(b, mv::Vec2(dx, 0.0f)), mv::MoveBy::create(b, mv::Vec2(-dx, 0.0f))});
}

// Relative like swingBy, and on rotation instead of position, so both can run on one part at once
// and each ends where it began.
mv::Sequence* turnBy(float b, float degrees) {
    return mv::Sequence::create(
        {mv::RotateBy::create(b, degrees), mv::RotateBy::create(b, -degrees)});
}

// A fraction of the figure's width, computed in double precision.
float ofWidth(double fraction, float width) {
    return static_cast<float>(fraction * width);
}

// RemoveSelf comes last, so the part is gone once faded; findParts then fails, which ends a walk
// or bite loop at its next cycle.
mv::Sequence* fadeAwayAfter(float delay) {
    if (delay <= 0.0f) {
        return mv::Sequence::create({mv::FadeOut::create(kPartFade), mv::RemoveSelf::create()});
    }
    return mv::Sequence::create(
        {mv::DelayTime::create(delay), mv::FadeOut::create(kPartFade), mv::RemoveSelf::create()});
}

}  // namespace

Enemy::Enemy() : desiredLocation(0.0f, 0.0f) {}

Enemy::~Enemy() = default;

// Gives null when the body image cannot be loaded; the object is deleted directly there because it
// has not been autoreleased yet.
Enemy* Enemy::create(int type) {
    auto* enemy = new Enemy();
    if (!enemy->initWithFile(kBodyImage)) {
        delete enemy;
        return nullptr;
    }
    enemy->autorelease();
    enemy->initOptions(type);
    return enemy;
}

void Enemy::initOptions(int type) {
    id = type;
    attacking = false;
    kliutis = false;
    timeToWait = 0.0f;
    swimming = false;
    eatingPlayer = false;
    desiredLocation = mv::Vec2(0.0f, 0.0f);
    // A type out of range leaves a bare body: no parts, no walk, and speed is not set here.
    if (type < kHeroType || type > kLastZombieType)
        return;
    addParts(type);
    if (type != kHeroType)
        walk();
}

// Sets speed as well as the parts, so it must run before walk, which divides by speed.
void Enemy::addParts(int type) {
    int tank = 0;
    if (type == kHeroType) {
        tank = Progress::tank(mv::SettingsStore::shared());
        speed = heroSpeed(tank);
    } else {
        speed = type == kFastZombieType ? kFastZombieSpeed : kZombieSpeed;
    }
    for (int part = 0; part < kPartCount; ++part) {
        // A part that cannot be loaded is logged by the engine; the figure goes
        // on without it, and its loops end at the first look-up.
        mv::Sprite* sprite = mv::Sprite::create(partImage(type, part, tank));
        if (!sprite)
            continue;
        sprite->setPosition(centre());
        addChild(sprite, kPartZOrder[part], kPartTags[part]);
    }
}

// True only on the change from off to on; repeating true gives false.
bool Enemy::setAttacking(bool on) {
    bool begins = !attacking && on;
    attacking = on;
    return begins;
}

void Enemy::setWaitingTime() {
    timeToWait = kWaitSeconds;
}

void Enemy::resetWaitingTime() {
    timeToWait = 0.0f;
}

// Stops at the first missing part and leaves the later entries unset, so the array may be used
// only after true.
bool Enemy::findParts(mv::Node* (&parts)[kPartCount]) const {
    for (int i = 0; i < kPartCount; ++i) {
        parts[i] = getChildByTag(kPartTags[i]);
        if (!parts[i])
            return false;
    }
    return true;
}

mv::Vec2 Enemy::centre() const {
    const mv::Size& size = getContentSize();
    return mv::Vec2(size.width * 0.5f, size.height * 0.5f);
}

// Runs one cycle and queues the next. Call it only when no loop is running, since a second call
// would start another loop beside the first.
void Enemy::walk() {
    mv::Node* parts[kPartCount];
    if (!findParts(parts))
        return;
    walking = true;
    // Seconds for one half of the swing: 40 / 40 = 1 for a slow zombie, so its cycle lasts 2
    // seconds; 40 / 100 = 0.4 for a hero of speed 100.
    auto b = static_cast<float>(kWalkStride / speed);
    // The repeat runs on the figure itself, so the stopAllActions in resetLayers cancels it.
    runAction(mv::Sequence::create(
        {mv::DelayTime::create(2 * b), mv::CallFunc::create([this] { walk(); })}));

    // The swings below are relative, so each cycle starts from exact rest; otherwise small
    // leftovers would add up.
    for (mv::Node* part : parts) {
        part->setPosition(centre());
        part->setRotation(0.0f);
    }
    const float w = getContentSize().width;
    const bool hero = id == kHeroType;
    // The feet move against each other, and each arm against the foot of its side: at width 100
    // the right foot goes 30 one way, the right arm 5 the other.
    parts[RightFoot]->runAction(swingBy(b, ofWidth(0.3, w)));
    parts[LeftFoot]->runAction(swingBy(b, ofWidth(-0.3, w)));
    parts[RightArm]->runAction(swingBy(b, ofWidth(-0.05, w)));
    if (hero)
        parts[RightArm]->runAction(turnBy(b, 10.0f));
    parts[RightArm1]->runAction(swingBy(b, ofWidth(-0.04, w)));
    parts[RightArm1]->runAction(turnBy(b, 10.0f));
    parts[LeftArm]->runAction(swingBy(b, ofWidth(0.05, w)));
    if (hero)
        parts[LeftArm]->runAction(turnBy(b, 10.0f));
    parts[LeftArm1]->runAction(swingBy(b, ofWidth(0.04, w)));
    parts[LeftArm1]->runAction(turnBy(b, 10.0f));
    parts[Head]->runAction(turnBy(b, 20.0f));
}

// Ends every action on the figure, including those started elsewhere, and lets the parts glide to
// rest in 0.3 seconds. A new loop has to be queued after this call and wait out the glide.
void Enemy::resetLayers() {
    walking = false;
    stopAllActions();
    for (int i = 0; i < kPartCount; ++i) {
        mv::Node* part = getChildByTag(kPartTags[i]);
        if (!part)
            continue;
        part->stopAllActions();
        part->runAction(mv::MoveTo::create(kRestGlide, centre()));
        part->runAction(mv::RotateTo::create(kRestGlide, 0.0f));
        // Stopping a swim fade midway would leave the feet half visible.
        if (i == RightFoot || i == LeftFoot)
            part->setOpacity(kOpaque);
    }
}

// Repeats itself like walk, but does not put the parts back first, so it relies on resetLayers
// having brought them to rest. At speed 40 one bite cycle takes 2 * 20 / 40 = 1 second.
void Enemy::eatPlayer() {
    mv::Node* parts[kPartCount];
    if (!findParts(parts))
        return;
    auto b = static_cast<float>(kBiteStride / speed);
    runAction(mv::Sequence::create(
        {mv::DelayTime::create(2 * b), mv::CallFunc::create([this] { eatPlayer(); })}));

    const float w = getContentSize().width;
    parts[Head]->runAction(swingBy(b, ofWidth(0.1, w)));
    parts[RightArm]->runAction(turnBy(b, -20.0f));
    parts[RightArm1]->runAction(turnBy(b, -10.0f));
    parts[LeftArm]->runAction(turnBy(b, 20.0f));
    parts[LeftArm1]->runAction(turnBy(b, 10.0f));
}

// Acts only when the value changes, so repeating it does not restart the animation. True is
// returned only when a bite begins.
bool Enemy::setEatingPlayer(bool on) {
    bool begins = false;
    if (eatingPlayer && !on) {
        resetLayers();
        runAction(mv::Sequence::create(
            {mv::DelayTime::create(kRestGlide), mv::CallFunc::create([this] { walk(); })}));
    } else if (!eatingPlayer && on) {
        resetLayers();
        runAction(mv::Sequence::create(
            {mv::DelayTime::create(kRestGlide), mv::CallFunc::create([this] { eatPlayer(); })}));
        begins = true;
    }
    eatingPlayer = on;
    return begins;
}

// Does not compare with the old value: every call starts a new fade on each foot.
void Enemy::setSwimZombie(bool on) {
    swimming = on;
    for (int tag : {kRightFootTag, kLeftFootTag}) {
        mv::Node* foot = getChildByTag(tag);
        if (!foot)
            continue;
        if (on) {
            foot->runAction(mv::FadeOut::create(kSwimFadeOut));
        } else {
            foot->runAction(mv::FadeIn::create(kSwimFadeIn));
        }
    }
}

// The head starts to fade at 1.2 seconds and is gone at 1.6, just after the shrinking ends. The
// figure's own node is not removed here.
void Enemy::sinkZombie() {
    runAction(mv::ScaleTo::create(kSinkSeconds, kSunkScale));
    // The parts vanish from the feet up, one pair every 0.4 seconds.
    constexpr float kDelays[kPartCount] = {0.0f, 0.0f, 0.4f, 0.4f, 0.8f, 0.8f, 1.2f};
    for (int i = 0; i < kPartCount; ++i) {
        if (mv::Node* part = getChildByTag(kPartTags[i]))
            part->runAction(fadeAwayAfter(kDelays[i]));
    }
}

void Enemy::burstInFlames() {
    for (int tag : kPartTags) {
        if (mv::Node* part = getChildByTag(tag))
            part->runAction(fadeAwayAfter(0.0f));
    }
    // Z order 0 is below every part, so the image comes into view as the parts fade.
    addDeathImage("TileGameResources/zombie_burned.png", 0, 0.0f);
}

// The parts stay, at rest: the first image lies under them and the second, at 5, over the head's
// 4. The second is fully visible after 0.8 + 1 = 1.8 seconds.
void Enemy::spikeZombie() {
    resetLayers();
    addDeathImage("TileGameResources/zombie_blood.png", 0, 0.0f);
    addDeathImage("TileGameResources/zombie_blood1.png", 5, kOverBloodDelay);
}

void Enemy::addDeathImage(const char* file, int zOrder, float delay) {
    mv::Sprite* image = mv::Sprite::create(file);
    if (!image)
        return;
    image->setPosition(centre());
    // Without this a delayed image would show at full strength until its fade begins.
    image->setOpacity(0);
    addChild(image, zOrder);
    if (delay > 0.0f) {
        image->runAction(mv::Sequence::create(
            {mv::DelayTime::create(delay), mv::FadeIn::create(kCorpseFadeIn)}));
    } else {
        image->runAction(mv::FadeIn::create(kCorpseFadeIn));
    }
}
