/*
 * Builds SDL key events from script names and gives game keys the names a recording uses.
 * isKnown() and event() both go through keycodeOf(), so a name that passes the check also yields
 * an event. nameOf() goes the other way, from what the key means in the game and not from the key
 * that was pressed.
 */
#include "ReplayKeys.h"

#include <array>

namespace morvanta::desktop {
namespace {

struct Modifier {
    const char* prefix;
    Uint16 mod;
};

constexpr std::array<Modifier, 3> kModifiers = {{
    {"Alt+", KMOD_LALT},
    {"Ctrl+", KMOD_LCTRL},
    {"Shift+", KMOD_LSHIFT},
}};

/// Splits a modifier prefix off `name`; returns the key name left.
std::string splitModifier(const std::string& name, Uint16& mod) {
    mod = KMOD_NONE;
    for (const Modifier& modifier : kModifiers) {
        const std::string prefix = modifier.prefix;
        // The name must be longer than the prefix, so "Alt+" alone is not split. One prefix at
        // most is taken: "Ctrl+Alt+X" leaves "Alt+X", which SDL does not know.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            mod = modifier.mod;
            return name.substr(prefix.size());
        }
    }
    return name;
}

SDL_Keycode keycodeOf(const std::string& name, Uint16& mod) {
    const std::string key = splitModifier(name, mod);
    return key.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(key.c_str());
}

}  // namespace

bool ReplayKeys::isKnown(const std::string& name) {
    Uint16 mod = KMOD_NONE;
    return keycodeOf(name, mod) != SDLK_UNKNOWN;
}

std::optional<SDL_Event> ReplayKeys::event(const std::string& name, bool down) {
    Uint16 mod = KMOD_NONE;
    const SDL_Keycode sym = keycodeOf(name, mod);
    if (sym == SDLK_UNKNOWN) {
        return std::nullopt;
    }
    // Zeroed first, so the fields not set below, such as repeat, read 0: the event counts as a
    // fresh press, not an auto-repeat.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
}

std::string ReplayKeys::nameOf(mv::KeyCode key) {
    switch (key) {
        case mv::KeyCode::Enter:
            return "Return";
        case mv::KeyCode::Space:
            return "Space";
        case mv::KeyCode::Pause:
            return "P";
        case mv::KeyCode::Left:
            return "Left";
        case mv::KeyCode::Right:
            return "Right";
        case mv::KeyCode::Up:
            return "Up";
        case mv::KeyCode::Down:
            return "Down";
        case mv::KeyCode::Help:
            return "F1";
        case mv::KeyCode::Other:
            // Which other key it was is lost; Q stands for any of them (it closes the guide).
            return "Q";
        default:
            return "";
    }
}

}  // namespace morvanta::desktop
