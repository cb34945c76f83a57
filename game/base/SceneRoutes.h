#pragma once
// The ways from one screen to the next. A screen asks this table for the
// scene it leads to instead of including that screen's header, so the
// screens and the level stand beside each other without a circle; the
// application fills the table at start.

namespace mv {
class Scene;
}

/// The screens that another screen leads to.
enum class Route {
    MainMenu,
    LevelSelect,
    Level,
    Result,
    Shop,
};

/// The table of routes: one scene maker for each.
class SceneRoutes {
  public:
    /// Makes a new scene, or null when it cannot be built.
    using Maker = mv::Scene* (*)();
    /// How many routes there are.
    static constexpr int kCount = static_cast<int>(Route::Shop) + 1;

    /// Points `route` at `maker` (null empties it).
    static void set(Route route, Maker maker);
    /// True once `route` has a maker.
    static bool has(Route route);
    /// A new scene of `route`. A route never filled is a programmer error:
    /// it asserts, and in a build without assertions logs one line and gives null.
    static mv::Scene* create(Route route);
    /// Empties every route.
    static void clear();
};
