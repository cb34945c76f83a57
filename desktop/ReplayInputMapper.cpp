/*
 * Converts in both directions between script events and engine input, without keeping state. The
 * two directions are not exact mirrors: a tap expands to two touches, which record as separate
 * down and up events. Named keys are recorded here but give no input on the way back.
 */
#include "ReplayInputMapper.h"

#include "ReplayKeys.h"

namespace morvanta::desktop {
namespace {

mv::InputEvent touch(mv::InputEvent::Type type, const ReplayEvent& event) {
    mv::InputEvent input;
    input.type = type;
    input.pixel = mv::Vec2(static_cast<float>(event.x), static_cast<float>(event.y));
    return input;
}

mv::InputEvent backKey(mv::InputEvent::Type type) {
    mv::InputEvent input;
    input.type = type;
    input.key = mv::KeyCode::Back;
    return input;
}

// Gives nothing for a key without a name, since a script line could not say which key it was.
std::optional<ReplayEvent> keyEvent(uint64_t frame, ReplayEvent::Kind kind, mv::KeyCode key) {
    const std::string name = ReplayKeys::nameOf(key);
    if (name.empty()) {
        return std::nullopt;
    }
    return ReplayEvent{frame, kind, 0, 0, name, 0};
}

}  // namespace

std::vector<mv::InputEvent> ReplayInputMapper::toInput(const ReplayEvent& event) {
    using Type = mv::InputEvent::Type;
    switch (event.kind) {
        case ReplayEvent::Kind::Tap:
            return {touch(Type::TouchBegan, event), touch(Type::TouchEnded, event)};
        case ReplayEvent::Kind::Down:
            return {touch(Type::TouchBegan, event)};
        case ReplayEvent::Kind::Move:
            return {touch(Type::TouchMoved, event)};
        case ReplayEvent::Kind::Up:
            return {touch(Type::TouchEnded, event)};
        case ReplayEvent::Kind::Back:
            return {backKey(Type::KeyPressed), backKey(Type::KeyReleased)};
        // Key lines end up here as well as background, foreground, reward, shot and quit, so an
        // empty result does not mean that the event can be ignored.
        default:
            return {};
    }
}

std::optional<ReplayEvent> ReplayInputMapper::fromInput(uint64_t frame,
                                                        const mv::InputEvent& input) {
    using Type = mv::InputEvent::Type;
    ReplayEvent event;
    event.frame = frame;
    // Only the touch cases return this event; the key cases build their own, with the position
    // left at 0.
    event.x = input.pixel.x;
    event.y = input.pixel.y;
    switch (input.type) {
        case Type::TouchBegan:
            event.kind = ReplayEvent::Kind::Down;
            return event;
        case Type::TouchMoved:
            event.kind = ReplayEvent::Kind::Move;
            return event;
        case Type::TouchEnded:
        // A cancelled touch is recorded as an ordinary up, so the replay ends it with TouchEnded.
        case Type::TouchCancelled:
            event.kind = ReplayEvent::Kind::Up;
            return event;
        case Type::KeyReleased:
            if (input.key == mv::KeyCode::Back) {
                // Recorded on release, so both replayed key events fall in the release's frame.
                return ReplayEvent{frame, ReplayEvent::Kind::Back, 0, 0, "", 0};
            }
            return keyEvent(frame, ReplayEvent::Kind::KeyUp, input.key);
        case Type::KeyPressed:
            if (input.key == mv::KeyCode::Back) {
                return std::nullopt;  // "back" stands for the press and the release
            }
            return keyEvent(frame, ReplayEvent::Kind::KeyDown, input.key);
    }
    return std::nullopt;
}

}  // namespace morvanta::desktop
