/*
 * Keeps one function pointer per route in a single table, which set fills, has and create read,
 * and clear empties. A route must be set before create is asked for it.
 */
#include "base/SceneRoutes.h"

#include <array>
#include <cassert>
#include <string>

#include "system/Log.h"

namespace {

constexpr const char* kLogTag = "routes";

// Built with null makers on first use, so it does not depend on the order in which statics are
// made.
std::array<SceneRoutes::Maker, SceneRoutes::kCount>& table() {
    static std::array<SceneRoutes::Maker, SceneRoutes::kCount> makers{};
    return makers;
}

size_t indexOf(Route route) {
    const auto index = static_cast<size_t>(route);
    assert(index < table().size() && "a route outside the table");
    return index;
}

}  // namespace

void SceneRoutes::set(Route route, Maker maker) {
    table()[indexOf(route)] = maker;
}

bool SceneRoutes::has(Route route) {
    return table()[indexOf(route)] != nullptr;
}

mv::Scene* SceneRoutes::create(Route route) {
    const Maker maker = table()[indexOf(route)];
    assert(maker != nullptr && "the application fills every route at start");
    if (maker == nullptr) {
        mv::Log::error(kLogTag, "no scene for route " + std::to_string(indexOf(route)));
        return nullptr;
    }
    return maker();
}

void SceneRoutes::clear() {
    table().fill(nullptr);
}
