#include "BenchEngine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/AudioEngine.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/InputEvent.h"
#include "core/NullRenderDevice.h"
#include "core/RenderView.h"
#include "core/TextureCache.h"
#include "sdl/NullAudioDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/Random.h"

namespace mv::bench {

namespace {
// A fresh data folder; a benchmark never runs in (and later deletes) one it did not make.
std::filesystem::path makeTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                 std::strerror(errno));
    }
    return std::filesystem::path(pattern);
}
}  // namespace

BenchEngine::BenchEngine(std::unique_ptr<RenderDevice> device, Size visible, uint64_t seed)
    : _dataFolder(makeTempFolder()), _visible(visible) {
    Director::getInstance().reset();
    setDevice(std::move(device));
    Director::getInstance().setAnimationInterval(kFrame);
    FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR});
    TextureCache::shared().resetFailures();
    AudioEngine::setDevice(std::make_unique<NullAudioDevice>());
    Random::seed(seed);
    SettingsStore::shared().close();
    SettingsStore::shared().open(_dataFolder.string());
    SettingsStore::shared().setInt("level", 14);
    SettingsStore::shared().flush();
    AutoreleasePool::shared().drain();
}

BenchEngine::~BenchEngine() {
    Director::getInstance().reset();
    AudioEngine::setDevice(nullptr);
    SettingsStore::shared().close();
    Random::unseed();
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

void BenchEngine::setDevice(std::unique_ptr<RenderDevice> device) {
    if (!device)
        device = std::make_unique<NullRenderDevice>(_visible);
    auto* view = RenderView::createWithDevice("bench", std::move(device));
    view->setDesignResolutionSize(_visible.width, _visible.height, ResolutionPolicy::NoBorder);
    Director::getInstance().setRenderView(view);
}

void BenchEngine::step(int count, float dt) {
    for (int i = 0; i < count; ++i)
        Director::getInstance().tick(dt);
}

void BenchEngine::tap(Vec2 designPoint) {
    Director& director = Director::getInstance();
    Vec2 pixel = director.getRenderView()->getWorldToPixel().apply(designPoint);
    director.queueInput({InputEvent::Type::TouchBegan, pixel, KeyCode::None});
    director.queueInput({InputEvent::Type::TouchEnded, pixel, KeyCode::None});
}

}  // namespace mv::bench
