// The whole game frame in a 1920 × 1080 window on the generated stress map:
// the engine tick with the level's update and its actions, then
// Director::drawFrame, ended by a one-pixel read so that queued work counts.
// The report gives the frame, the tick alone, the drawing alone (frame less
// tick: visit, transforms, queue, still-frame compare, SDL's drawing and the
// present) and how many figures stood on screen, since the drawing grows with
// the figures in view and should hardly grow with those out of it.
//
// With `away`, the zombies beyond the roster's start out of view, farther from
// the hero than half the view and kAwayMargin: then what the frame spends on
// figures it does not show stands apart from the figures that come into view.
//
// Usage: bench_stress_draw MODE ZOMBIES [FRAMES] [away]   (MODE as bench_draw's)

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "BenchWindow.h"
#include "LevelFixture.h"
#include "StressMapWriter.h"
#include "core/director/Director.h"
#include "core/render/RenderView.h"
#include "figures/Enemy.h"
#include "level/GameScene.h"
#include "sdl/RendererChoice.h"
#include "sdl/SdlRenderDevice.h"
#include "system/FileUtils.h"

using mv::bench::BenchEngine;
using mv::bench::LevelFixture;
using mv::bench::StressMapWriter;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSettleFrames = 60;
constexpr int kLevel = 14;
constexpr int kZombieTypes = 6;
// Beyond half the view: five tiles of a zombie's reach, and about what a
// zombie and the hero (walking to taps in the view) cover in the measured
// frames, so that few of the far zombies come into view.
constexpr float kAwayMargin = 20.0f * StressMapWriter::kTile;

std::vector<mv::Vec2> extraPoints(const GameScene* layer, int zombies, bool away) {
    if (!away)
        return StressMapWriter::extraZombiePoints(zombies);
    mv::Size view = mv::Director::getInstance().getVisibleSize();
    mv::Vec2 half(view.width / 2 + kAwayMargin, view.height / 2 + kAwayMargin);
    return StressMapWriter::extraZombiePointsOutside(zombies, layer->getPlayer()->getPosition(),
                                                     half);
}

GameScene* startStress(int zombies, bool away) {
    GameScene* layer = LevelFixture::start(kLevel);
    if (layer == nullptr)
        return nullptr;
    std::vector<mv::Vec2> extra = extraPoints(layer, zombies, away);
    for (size_t i = 0; i < extra.size(); ++i)
        if (layer->placeZombie(static_cast<int>(i % kZombieTypes) + 1, extra[i]) != nullptr)
            ++viso_priesu;
    return layer;
}

void syncRenderer(SDL_Renderer* renderer) {
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

/// Figures of the level (live or dead) whose box reaches into the window.
int figuresOnScreen(const GameScene* layer, const mv::AffineTransform& worldToPixel) {
    int count = 0;
    for (mv::Node* child : layer->getChildren()) {
        if (dynamic_cast<Enemy*>(child) == nullptr || !child->isVisible())
            continue;
        mv::Rect box = child->getWorldBoundingBox();
        mv::Vec2 a = worldToPixel.apply(box.origin);
        mv::Vec2 b = worldToPixel.apply({box.maxX(), box.maxY()});
        if (std::max(a.x, b.x) >= 0 && std::min(a.x, b.x) <= kWidth && std::max(a.y, b.y) >= 0 &&
            std::min(a.y, b.y) <= kHeight)
            ++count;
    }
    return count;
}

double rank(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    auto i = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::min(values.size(), std::max<size_t>(i, 1)) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || !mv::RendererChoice::parse(argv[1])) {
        std::fprintf(stderr,
                     "usage: bench_stress_draw auto|software|opengl ZOMBIES [FRAMES] [away]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int zombies = std::max(32, std::atoi(argv[2]));
    const int frames = argc > 3 ? std::max(30, std::atoi(argv[3])) : 600;
    const bool away = argc > 4 && std::string(argv[4]) == "away";
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("morvanta-stress-draw-" + std::to_string(zombies));
    if (!StressMapWriter::write(folder, zombies)) {
        std::fprintf(stderr, "bench_stress_draw: cannot write the stress map\n");
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    auto window = mv::bench::BenchWindow::open(mode, kWidth, kHeight);
    if (!window) {
        std::fprintf(stderr, "bench_stress_draw: no window\n");
        return 1;
    }
    SDL_Renderer* renderer = SDL_GetRenderer(window->window());
    const std::string name = window->rendererName();
    BenchEngine engine(std::move(window), mv::Size(kWidth, kHeight));
    mv::FileUtils::addSearchPathFront(folder.string());
    mv::Director& director = mv::Director::getInstance();
    LevelFixture scenario;
    GameScene* layer = startStress(zombies, away);
    std::vector<double> whole, tick, drawing;
    std::vector<int> onScreen;
    uint64_t played = 0;
    size_t quads = 0;
    int restarts = 0;
    while (layer != nullptr && static_cast<int>(whole.size()) < frames) {
        if (layer->isLevelOver()) {
            while (LevelFixture::runningLevel() == layer)
                BenchEngine::step();
            layer = startStress(zombies, away);
            ++restarts;
            continue;
        }
        scenario.queueInput(played);
        auto start = Clock::now();
        BenchEngine::step();
        auto ticked = Clock::now();
        director.drawFrame();
        syncRenderer(renderer);
        auto end = Clock::now();
        if (++played > kSettleFrames) {
            whole.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            tick.push_back(std::chrono::duration<double, std::milli>(ticked - start).count());
            drawing.push_back(std::chrono::duration<double, std::milli>(end - ticked).count());
            quads = std::max(quads, director.getLastFrame().quadCount());
            onScreen.push_back(figuresOnScreen(layer, director.getRenderView()->getWorldToPixel()));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (whole.empty()) {
        std::fprintf(stderr, "bench_stress_draw: the level did not start\n");
        return 1;
    }
    const int cores = mv::RendererChoice::usableCores();
    const auto [fewest, most] = std::minmax_element(onScreen.begin(), onScreen.end());
    std::vector<double> seen(onScreen.begin(), onScreen.end());
    std::printf(
        "Stress map, %d zombies%s, %s, %d cores: whole frame %.3f ms (95th %.3f), tick "
        "%.3f ms, drawing %.3f ms, figures on screen %.0f (%d - %d), at most %zu quads "
        "submitted, %d restarts\n",
        zombies, away ? " (the extra ones starting out of view)" : "", name.c_str(), cores,
        rank(whole, 0.5), rank(whole, 0.95), rank(tick, 0.5), rank(drawing, 0.5), rank(seen, 0.5),
        *fewest, *most, quads, restarts);
    std::printf(
        "RESULT stress_draw zombies=%d start=%s renderer=%s cores=%d g_ms=%.4f g_p95=%.4f "
        "tick_ms=%.4f draw_ms=%.4f on_screen=%.0f quads=%zu restarts=%d\n",
        zombies, away ? "away" : "spread", name.c_str(), cores, rank(whole, 0.5), rank(whole, 0.95),
        rank(tick, 0.5), rank(drawing, 0.5), rank(seen, 0.5), quads, restarts);
    return 0;
}
