/*
 * Sets up and tears down the process-wide services of a run without a window. The constructor
 * settles the data folder, resets the director, installs a view or a view factory, then starts the
 * services and the registered set-up steps. The destructor undoes this from flags kept at
 * construction. The services are shared by the whole process, so two engines must not be alive at
 * once.
 */
#include "HeadlessEngine.h"

#include <algorithm>

#include "core/audio/AudioEngine.h"
#include "core/audio/SilentAudioDevice.h"
#include "core/base/AutoreleasePool.h"
#include "core/base/Ref.h"
#include "core/director/Director.h"
#include "core/render/NullRenderDevice.h"
#include "core/render/RenderView.h"
#include "core/render/TextureCache.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/Platform.h"
#include "system/Random.h"

namespace mv::test {

namespace {
std::vector<HeadlessEngine::SetUpStep>& setUpSteps() {
    // Built on first use, so another source file can add its step during static initialisation,
    // whichever file is initialised first.
    static std::vector<HeadlessEngine::SetUpStep> steps;
    return steps;
}
}  // namespace

HeadlessEngine::HeadlessEngine(Options options)
    : _visible(options.visible),
      _viewName(options.viewName),
      _viewFactory(!options.ownView),
      _desktopPlatform(options.desktopPlatform),
      _activity(options.activity != nullptr) {
    // Without a given folder the engine owns a temporary one. As a member, it is removed after the
    // destructor body has closed the settings store.
    if (options.dataFolder.empty()) {
        _ownFolder.emplace(options.folderPrefix);
        _dataFolder = _ownFolder->path();
    } else {
        _dataFolder = options.dataFolder;
    }
    Director::getInstance().reset();
    if (options.ownView) {
        showView(std::move(options.device));
    } else {
        // Captured by value, so the factory does not depend on this object.
        const Size frame = _visible;
        RenderView::setFactory(
            [frame](const std::string&) { return std::make_unique<NullRenderDevice>(frame); });
    }
    setUpServices(options);
    AutoreleasePool::shared().drain();
}

void HeadlessEngine::setUpServices(Options& options) {
    Director::getInstance().setAnimationInterval(kFrame);
    if (options.searchPaths.empty())
        options.searchPaths = {MORVANTA_ASSETS_DIR};
    FileUtils::setSearchPaths(options.searchPaths);
    TextureCache::shared().resetFailures();
    if (!options.audio)
        options.audio = std::make_unique<SilentAudioDevice>();
    AudioEngine::setDevice(std::move(options.audio));
    if (_desktopPlatform) {
        Platform::setKind(PlatformKind::Linux);
        Platform::setLanguageCode("en");
        Platform::setUrlOpener([](const std::string&) { return true; });
    }
    if (_activity)
        JavaBridge::install(std::move(options.activity));
    Random::seed(options.seed);
    SettingsStore::shared().close();
    SettingsStore::shared().open(_dataFolder.string());
    // Runs last, so each step finds the services and the open settings store ready.
    for (SetUpStep setUp : setUpSteps())
        setUp();
}

void HeadlessEngine::addSetUpStep(SetUpStep setUp) {
    std::vector<SetUpStep>& steps = setUpSteps();
    // Null and repeated steps are ignored; the others keep the order they were added in.
    if (setUp != nullptr && std::find(steps.begin(), steps.end(), setUp) == steps.end())
        steps.push_back(setUp);
}

HeadlessEngine::~HeadlessEngine() {
    Director::getInstance().reset();
    // `_activity` was recorded before the pointer was moved into the bridge, so it still tells
    // whether one was installed.
    if (_activity)
        JavaBridge::install(nullptr);
    if (_viewFactory)
        RenderView::setFactory({});
    if (_desktopPlatform)
        Platform::setUrlOpener({});
    AudioEngine::setDevice(nullptr);
    SettingsStore::shared().close();
    Random::unseed();
}

void HeadlessEngine::showView(std::unique_ptr<RenderDevice> device) {
    if (!device)
        device = std::make_unique<NullRenderDevice>(_visible);
    auto* view = RenderView::createWithDevice(_viewName, std::move(device));
    view->setDesignResolutionSize(_visible.width, _visible.height, ResolutionPolicy::NoBorder);
    Director::getInstance().setRenderView(view);
}

void HeadlessEngine::reopenSettings() {
    SettingsStore::shared().close();
    SettingsStore::shared().open(_dataFolder.string());
}

void HeadlessEngine::step(int count, float dt) {
    for (int i = 0; i < count; ++i)
        Director::getInstance().tick(dt);
}

void HeadlessEngine::restartDirector() {
    Director& director = Director::getInstance();
    // This reference keeps the view alive while the reset drops the director's hold on it.
    RefPtr<RenderView> view(director.getRenderView());
    director.reset();
    director.setRenderView(view.get());
}

}  // namespace mv::test
