#pragma once
// A running, empty scene for figure and hazard tests, with helpers to make
// figures and to step frames of a chosen length.

#include <cmath>

#include "EngineTestHarness.h"
#include "core/nodes/Scene.h"
#include "figures/Enemy.h"
#include "storage/SettingsStore.h"

namespace figures_test {

/// A harness with a running scene to which figures are added.
class FigureStage {
  public:
    explicit FigureStage(uint64_t seed = 1234) : harness(mv::Size(1920, 1080), seed) {
        scene = mv::Scene::create();
        harness.run(scene);
    }

    /// A figure of `type` added to the scene; the hero reads `tank` from the settings.
    Enemy* add(int type, int tank = 1) {
        mv::SettingsStore::shared().setInt("tank", tank);
        Enemy* enemy = Enemy::create(type);
        if (enemy)
            scene->addChild(enemy);
        return enemy;
    }

    /// Runs one frame of `dt` seconds and returns the time since the stage's clock started.
    double tick(float dt) {
        harness.step(1, dt);
        time += static_cast<double>(dt);
        return time;
    }

    /// Runs frames of `dt` until `seconds` more have passed.
    void advance(double seconds, float dt) {
        const double end = time + seconds - 1e-6;
        while (time < end)
            tick(dt);
    }

    /// Runs frames of `dt` until the stage's clock reaches `moment`.
    void advanceTo(double moment, float dt) {
        while (time < moment - 1e-6)
            tick(dt);
    }

    mv::test::EngineTestHarness harness;
    mv::Scene* scene = nullptr;
    double time = 0.0;
};

/// A triangle wave that rises from 0 to 1 over one step and falls back over the next.
inline double triangle(double phase, double step) {
    const double p = std::fmod(phase, 2 * step) / step;
    return p <= 1.0 ? p : 2.0 - p;
}

/// The centre of a figure in its own coordinates.
inline mv::Vec2 centreOf(const mv::Node* node) {
    return mv::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f);
}

}  // namespace figures_test
