// Memory while playing: peak resident memory with level 14 drawn at
// 1920 × 1080 on the headless SDL device, growth over ten minutes of
// simulated play (36,000 frames at 1/60 s with seeded taps) and over 50
// trips between the main menu and the level. With a renderer named, the
// same play runs in a real 1920 × 1080 window (needs a display) instead.
//
// Usage: bench_memory [DRAW_EVERY] [headless|auto|software|opengl] [PLAY_FRAMES]

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "BenchWindow.h"
#include "LevelFixture.h"
#include "MemoryProbe.h"
#include "core/director/Director.h"
#include "level/GameScene.h"
#include "screens/HelloWorld.h"
#include "sdl/SdlRenderDevice.h"

using mv::bench::BenchEngine;
using mv::bench::BenchWindow;
using mv::bench::LevelFixture;
using mv::bench::MemoryProbe;

namespace {

constexpr int kPlayFrames = 36000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTrips = 50;
constexpr int kWarmUpTrips = 5;

/// One frame of play; every `drawEvery`-th frame is also drawn.
void playFrame(LevelFixture& scenario, uint64_t frame, int drawEvery) {
    if (LevelFixture::runningLevel() == nullptr)
        LevelFixture::start(14);
    scenario.queueInput(frame);
    BenchEngine::step();
    if (frame % static_cast<uint64_t>(drawEvery) == 0)
        mv::Director::getInstance().drawFrame();
}

double mb(uint64_t kb) {
    return static_cast<double>(kb) / 1024.0;
}

/// The headless device, or a window with the named renderer.
std::unique_ptr<mv::SdlRenderDevice> makeDevice(const std::string& where) {
    if (where == "headless")
        return mv::SdlRenderDevice::createHeadless(kWidth, kHeight);
    return BenchWindow::open(where, kWidth, kHeight);
}

/// Plays on from frame 600 up to playFrames, a table row every 6,000 frames;
/// the resident memory at the first such row, or 0 without one.
uint64_t playOn(LevelFixture& scenario, int playFrames, int drawEvery) {
    uint64_t atFirstCheckpoint = 0;
    for (uint64_t f = 600; f < static_cast<uint64_t>(playFrames); ++f) {
        playFrame(scenario, f, drawEvery);
        if ((f + 1) % 6000 == 0) {
            atFirstCheckpoint =
                atFirstCheckpoint != 0 ? atFirstCheckpoint : MemoryProbe::residentKb();
            std::printf("| play frame %llu | %.1f | %.1f |\n",
                        static_cast<unsigned long long>(f + 1), mb(MemoryProbe::residentKb()),
                        mb(MemoryProbe::peakKb()));
        }
    }
    return atFirstCheckpoint;
}

/// One trip: the main menu, then level 14, each stepped ten frames and drawn.
void menuAndLevelTrip() {
    mv::Director& director = mv::Director::getInstance();
    director.replaceScene(HelloWorld::createScene());
    for (int f = 0; f < 10; ++f)
        BenchEngine::step();
    director.drawFrame();
    LevelFixture::start(14);
    for (int f = 0; f < 10; ++f)
        BenchEngine::step();
    director.drawFrame();
}

/// The trips between the menu and the level, a table row after the first
/// ones; the resident memory at that row (afterPlay when there is none).
uint64_t tripAround(uint64_t afterPlay) {
    uint64_t afterFirstTrips = afterPlay;
    for (int trip = 0; trip < kTrips; ++trip) {
        if (trip == kWarmUpTrips) {
            afterFirstTrips = MemoryProbe::residentKb();
            std::printf("| after %d menu/level trips | %.1f | %.1f |\n", kWarmUpTrips,
                        mb(afterFirstTrips), mb(MemoryProbe::peakKb()));
        }
        menuAndLevelTrip();
    }
    return afterFirstTrips;
}

/// Resident memory (kB) at the moments the growth figures are taken between.
struct Readings {
    uint64_t afterWarmUp = 0;
    uint64_t atFirstCheckpoint = 0;
    uint64_t afterPlay = 0;
    uint64_t afterFirstTrips = 0;
    uint64_t afterTrips = 0;
};

/// The table's last row, the device line and the machine-read RESULT line.
void printSummary(const std::string& renderer, int playFrames, int drawEvery, const Readings& r) {
    std::printf("| after %d menu/level trips | %.1f | %.1f |\n\n", kTrips, mb(r.afterTrips),
                mb(MemoryProbe::peakKb()));
    std::printf(
        "Device: %s. %d frames of play, drawn every frame for the first 600, then every "
        "%d-th.\n\n",
        renderer.c_str(), playFrames, drawEvery);
    std::printf(
        "RESULT memory device=%s frames=%d peak_mb=%.1f play_growth_mb=%.1f "
        "steady_growth_mb=%.1f trips_growth_mb=%.1f first_trips_mb=%.1f\n",
        renderer.c_str(), playFrames, mb(MemoryProbe::peakKb()),
        mb(r.afterPlay) - mb(r.afterWarmUp),
        mb(r.afterPlay) - mb(r.atFirstCheckpoint != 0 ? r.atFirstCheckpoint : r.afterWarmUp),
        mb(r.afterTrips) - mb(r.afterFirstTrips), mb(r.afterFirstTrips) - mb(r.afterPlay));
}

}  // namespace

int main(int argc, char** argv) {
    int drawEvery = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::string where = argc > 2 ? argv[2] : "headless";
    int playFrames = argc > 3 ? std::max(1200, std::atoi(argv[3])) : kPlayFrames;
    uint64_t atStart = MemoryProbe::residentKb();
    uint64_t peakAtStart = MemoryProbe::peakKb();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto device = makeDevice(where);
    if (!device) {
        std::fprintf(stderr, "bench_memory: no %s device\n", where.c_str());
        return 1;
    }
    std::string renderer = device->window() != nullptr ? device->rendererName() : "headless";
    BenchEngine engine(std::move(device));
    LevelFixture scenario;
    LevelFixture::start(14);
    for (uint64_t f = 0; f < 600; ++f)
        playFrame(scenario, f, 1);
    Readings readings;
    readings.afterWarmUp = MemoryProbe::residentKb();
    std::printf("### Memory\n\n| Moment | resident MB | peak MB |\n|---|---|---|\n");
    std::printf("| process start | %.1f | %.1f |\n", mb(atStart), mb(peakAtStart));
    std::printf("| level 14, 600 frames drawn | %.1f | %.1f |\n", mb(readings.afterWarmUp),
                mb(MemoryProbe::peakKb()));
    // Growth from the first checkpoint on: by then every figure and effect
    // of the level has been made at least once.
    readings.atFirstCheckpoint = playOn(scenario, playFrames, drawEvery);
    readings.afterPlay = MemoryProbe::residentKb();
    // The first trips load the menu's pictures and fonts; growth counts after them.
    readings.afterFirstTrips = tripAround(readings.afterPlay);
    readings.afterTrips = MemoryProbe::residentKb();
    printSummary(renderer, playFrames, drawEvery, readings);
    return 0;
}
