/*
 * Turns held direction keys into a walking goal that moves along with the hero. The key listener
 * keeps four held flags in a shared KeySteering, and a callback scheduled on the level reads them
 * to renew the goal. While the pause menu is open the flags are still updated, but no goal is set
 * and the listener lets the keys pass on.
 */
#include "level/KeySteering.h"

#include "core/director/Director.h"
#include "core/input/Event.h"
#include "core/input/EventListenerKeyboard.h"
#include "core/nodes/Node.h"
#include "level/PausePanel.h"

namespace {

bool isPauseKey(mv::KeyCode key) {
    return key == mv::KeyCode::Pause || key == mv::KeyCode::Space;
}

bool pauseMenuOpen(mv::Node* level) {
    return level->getChildByTag(PausePanel::kTag) != nullptr;
}

void steer(mv::Node* level, const KeySteering::Controls& controls, const KeySteering& steering) {
    mv::Node* hero = controls.hero();
    if (!hero || pauseMenuOpen(level))
        return;
    const float reach = hero->getBoundingBox().size.width * KeySteering::kLookAhead;
    mv::Vec2 goal;
    if (steering.goalFrom(hero->getPosition(), reach, goal))
        controls.walkTo(goal);
}

}  // namespace

void KeySteering::attach(mv::Node* level, Controls controls) {
    // Both key handlers and the scheduled callback share this one state, so it lives as long as
    // any of them does; the level is held only as a plain pointer.
    auto steering = std::make_shared<KeySteering>();
    auto shared = std::make_shared<const Controls>(std::move(controls));
    auto* keys = mv::EventListenerKeyboard::create();
    keys->onKeyPressed = [level, steering, shared](mv::KeyCode key, mv::Event* event) {
        // Noted before the menu check, so that a key pressed or let go during a pause is known
        // when play resumes.
        const bool steers = steering->key(key, true);
        if (pauseMenuOpen(level))
            return;  // the pause menu's buttons take the keys
        if (isPauseKey(key))
            shared->pause();
        // Enter does nothing in play, yet it is kept from other listeners too.
        if (steers || isPauseKey(key) || key == mv::KeyCode::Enter)
            event->stopPropagation();
    };
    keys->onKeyReleased = [level, steering](mv::KeyCode key, mv::Event* event) {
        if (steering->key(key, false) && !pauseMenuOpen(level))
            event->stopPropagation();
    };
    mv::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                            level);
    level->schedule([level, steering, shared](float) { steer(level, *shared, *steering); }, 0,
                    kScheduleKey);
}

bool KeySteering::key(mv::KeyCode key, bool pressed) {
    switch (key) {
        case mv::KeyCode::Left:
            _left = pressed;
            return true;
        case mv::KeyCode::Right:
            _right = pressed;
            return true;
        case mv::KeyCode::Up:
            _up = pressed;
            return true;
        case mv::KeyCode::Down:
            _down = pressed;
            return true;
        default:
            return false;
    }
}

mv::Vec2 KeySteering::direction() const {
    // Opposite keys cancel out. Right and Up give (1, 1), which the division by its length of
    // about 1.41 turns into (0.71, 0.71), so a diagonal reaches no farther than a straight line.
    const mv::Vec2 way(static_cast<float>(_right) - static_cast<float>(_left),
                       static_cast<float>(_up) - static_cast<float>(_down));
    return way.isZero() ? way : way / way.length();
}

bool KeySteering::goalFrom(const mv::Vec2& hero, float reach, mv::Vec2& goal) const {
    const mv::Vec2 way = direction();
    if (way.isZero() || reach <= 0)
        return false;
    // With the hero at (100, 50), Right held and a reach of 40, the goal is (140, 50).
    goal = hero + way * reach;
    return true;
}
