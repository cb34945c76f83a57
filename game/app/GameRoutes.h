#pragma once
// Fills the table of routes between the screens: the one place that knows
// every screen's scene maker.

/// The routes of the game.
class GameRoutes {
  public:
    /// Points every route at its screen.
    static void install();
};
