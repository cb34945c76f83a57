#pragma once
// The jointed figure used for the hero (type 0) and the six zombie kinds
// (types 1 to 6): a sprite with seven part sprites stacked on it, animated by
// self re-arming walk and bite loops, and three death animations.

#include "base/SharedValues.h"
#include "core/base/Geometry.h"
#include "core/nodes/Sprite.h"

/// A hero or zombie figure with seven parts found by tag.
class Enemy : public mv::Sprite {
  public:
    /// Tag of the right foot.
    static constexpr int kRightFootTag = 111;
    /// Tag of the left foot.
    static constexpr int kLeftFootTag = 222;
    /// Tag of the right arm.
    static constexpr int kRightArmTag = 333;
    /// Tag of the left arm.
    static constexpr int kLeftArmTag = 444;
    /// Tag of the second piece of the right arm.
    static constexpr int kRightArm1Tag = 555;
    /// Tag of the second piece of the left arm.
    static constexpr int kLeftArm1Tag = 666;
    /// Tag of the head.
    static constexpr int kHeadTag = 777;
    /// Number of parts of a figure of type 0 to 6.
    static constexpr int kPartCount = 7;
    /// The part tags in their order of creation and look-up.
    static constexpr int kPartTags[kPartCount] = {kRightFootTag, kLeftFootTag,  kRightArmTag,
                                                  kLeftArmTag,   kRightArm1Tag, kLeftArm1Tag,
                                                  kHeadTag};
    /// Type of the hero figure.
    static constexpr int kHeroType = 0;
    /// Highest zombie type.
    static constexpr int kLastZombieType = 6;
    /// The image every figure is made from; it gives the figure its size.
    static constexpr const char* kBodyImage = "TileGameResources/zombie1.png";

    /// A new autoreleased figure of a type, or null when its image cannot be loaded.
    static Enemy* create(int type);
    ~Enemy() override;

    /// Second construction step: resets the state and adds the parts; zombies start walking.
    void initOptions(int type);

    /// The figure type: 0 hero, 1 to 6 zombie kinds.
    int getID() const { return id; }
    /// Speed in points per second.
    int getSpeed() const { return speed; }
    /// Stores the point the zombie heads for; (0, 0) means no goal.
    void setDesiredLocation(const mv::Vec2& location) { desiredLocation = location; }
    /// The point the zombie heads for.
    const mv::Vec2& getDesiredLocation() const { return desiredLocation; }
    /// Stores the chase flag; true exactly when the chase has just begun.
    bool setAttacking(bool on);
    /// True while the zombie goes for the hero.
    bool isAttacking() const { return attacking; }
    /// Stores whether the zombie's way to its goal has ended.
    void setKliutis(bool on) { kliutis = on; }
    /// True when the zombie's way to its goal has ended.
    bool isKliutis() const { return kliutis; }
    /// Starts the three-second wait before the zombie chases again.
    void setWaitingTime();
    /// Clears the wait.
    void resetWaitingTime();
    /// Counts the wait down by dt seconds (it may go below zero).
    void updateTimeToWait(float dt) { timeToWait -= dt; }
    /// Seconds left of the wait.
    float getTimeToWait() const { return timeToWait; }
    /// True while the zombie is in water.
    bool isSwiming() const { return swimming; }
    /// True while the zombie is biting the hero.
    bool isEatingPlayer() const { return eatingPlayer; }
    /// The shared walk flag.
    bool isWalking() const { return walking; }

    /// Starts one walk cycle, which re-arms itself until `resetLayers` or a lost part.
    void walk();
    /// Stops the figure's loops and glides every part back to rest in 0.3 seconds.
    void resetLayers();
    /// Starts one bite cycle, which re-arms itself until `resetLayers` or a lost part.
    void eatPlayer();
    /// Starts or ends a bite; true exactly when a bite begins.
    bool setEatingPlayer(bool on);
    /// Marks the zombie as swimming or not and fades its feet out or in.
    void setSwimZombie(bool on);

    /// Death by water: the figure shrinks while its parts vanish from the feet up.
    void sinkZombie();
    /// Death by fire: the parts fade away and a charred body appears.
    void burstInFlames();
    /// Death by spikes: the body comes to rest and blood spreads under and over it.
    void spikeZombie();

  protected:
    Enemy();

  private:
    /// The seven parts in tag order; false when any is missing.
    bool findParts(mv::Node* (&parts)[kPartCount]) const;
    /// The centre of the figure in its own coordinates.
    mv::Vec2 centre() const;
    /// Adds the seven part sprites for the figure type.
    void addParts(int type);
    /// Adds a death image at the centre, transparent, and fades it in after a delay.
    void addDeathImage(const char* file, int zOrder, float delay);

    int id = 0;
    int speed = 0;
    mv::Vec2 desiredLocation;
    bool attacking = false;
    bool kliutis = false;
    float timeToWait = 0.0f;
    bool swimming = false;
    bool eatingPlayer = false;
};
