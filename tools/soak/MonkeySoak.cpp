/*
 * Plays the game headless under seeded random input and reports what went wrong. run() sets up the
 * services, launches the app and repeats runFrame until the frame budget is spent or a failure is
 * recorded. A frame relaunches an ended game, acts at random or sits out background time, ticks
 * the director and then checks the result. Log lines and earned rewards come back through
 * callbacks into the same object. The ledger keeps the tally of wins, losses, purchases and
 * rewards; it is detached before each shutdown and attached again before the next launch.
 */
#include "MonkeySoak.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>
#include <vector>

#include "HeadlessEngine.h"
#include "ResidentMemory.h"
#include "SceneProbe.h"
#include "SoakActivity.h"
#include "app/StartHook.h"
#include "core/director/Application.h"
#include "core/director/Director.h"
#include "core/render/RenderView.h"
#include "level/GameScene.h"
#include "platform/RewardEntry.h"
#include "storage/SettingsStore.h"

namespace morvanta::soak {

namespace {
const mv::Size kScreen(1280, 720);
// Limits the distinct lines kept as samples; later ones still count in errorLines.
constexpr size_t kMaxLogSamples = 10;

}  // namespace

// The seed is read from _options because the parameter has been moved from, so the class must
// declare _options before _random.
MonkeySoak::MonkeySoak(Options options) : _options(std::move(options)), _random(_options.seed) {
    if (_options.dataDir.empty()) {
        _ownFolder.emplace("morvanta-soak-");
        _dataDir = _ownFolder->path();
    } else {
        _dataDir = _options.dataDir;
    }
}

MonkeySoak::~MonkeySoak() {
    // Also covers a run cut short by an exception. After a normal run this is a second call, and
    // _sinkInstalled keeps the log sink from being replaced again.
    tearDownServices();
}

// --- the process around the game -----------------------------------------

void MonkeySoak::setUpServices() {
    // The sink goes in before the engine exists, so that lines logged during its start are counted
    // too.
    _sinkInstalled = true;
    _previousSink =
        mv::Log::setSink([this](mv::LogPriority priority, const std::string& tag,
                                const std::string& message) { onLogLine(priority, tag, message); });
    mv::test::HeadlessEngine::Options services;
    services.visible = kScreen;
    services.ownView = false;
    services.searchPaths = {_options.assetsDir};
    services.seed = _options.seed;
    services.dataFolder = _dataDir;
    services.desktopPlatform = true;
    auto activity = std::make_unique<SoakActivity>([this] { deliverReward(); });
    // Borrowed pointer, taken before ownership moves into the engine's services; tearDownServices
    // clears it once the engine is gone.
    _activity = activity.get();
    services.activity = std::move(activity);
    _engine.emplace(std::move(services));
    _ledger.attach();
}

void MonkeySoak::tearDownServices() {
    _ledger.detach();
    morvantaShutdown();
    setRewardHandler({});
    _engine.reset();
    _activity = nullptr;
    if (_sinkInstalled) {
        // Restored last, so that lines logged during the shutdown still reach onLogLine; the
        // installed sink captures this and must not outlive the object.
        mv::Log::setSink(std::move(_previousSink));
        _previousSink = nullptr;
        _sinkInstalled = false;
    }
}

void MonkeySoak::launch() {
    // The flag spans the whole start, letting the ledger tell launch-time events from those of
    // play.
    _ledger.setLaunching(true);
    morvantaStartHook();
    mv::Application* app = mv::Application::getInstance();
    app->initContextAttributes();
    app->applicationDidFinishLaunching();
    _ledger.setLaunching(false);
}

void MonkeySoak::restart() {
    // The process ends and starts again on the same data folder.
    ++_report.restarts;
    _ledger.detach();
    // A pending video and the background countdown belong to the process that just ended and must
    // not carry over into the new one.
    _activity->cancelVideo();
    _backgroundFramesLeft = 0;
    morvantaShutdown();
    mv::Director::getInstance().reset();
    mv::SettingsStore::shared().close();
    // Wiping happens only while the settings store is closed, since the store lives in the folder
    // being emptied.
    if (chance(_options.freshInstallOdds)) {
        wipeData();
    }
    mv::SettingsStore::shared().open(_dataDir.string());
    _ledger.attach();
    launch();
}

void MonkeySoak::wipeData() {
    // The player cleared the app's data: the next launch is a first one.
    ++_report.freshInstalls;
    std::error_code ignored;
    // Deletes the contents but keeps the folder, which the store opens again. If the folder cannot
    // be read, the iterator starts at its end and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(_dataDir, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    _ledger.forget();
}

// --- the run ----------------------------------------------------------------

SoakReport MonkeySoak::run() {
    const auto started = std::chrono::steady_clock::now();
    setUpServices();
    launch();
    _report.rssStartKb = ResidentMemory::currentKb();
    long frame = 0;
    for (; frame < _options.frames && _report.failures.empty() && _ledger.failures().empty();
         ++frame) {
        runFrame(frame);
    }
    // Set before finishMemory, which uses it as the frame number of a memory failure.
    _report.frames = frame;
    finishMemory();
    _report.wins = _ledger.wins();
    _report.losses = _ledger.losses();
    _report.purchases = _ledger.purchases();
    _report.rewardsCredited = _ledger.rewardsCredited();
    // Has to be read before tearDownServices, which clears _activity.
    _report.interstitials = _activity ? _activity->interstitials() : 0;
    for (const std::string& failure : _ledger.failures()) {
        _report.failures.push_back(failure);
    }
    tearDownServices();
    _report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return _report;
}

void MonkeySoak::runFrame(long frame) {
    mv::Director& director = mv::Director::getInstance();
    // A game that ends during one frame's tick is started again at the beginning of the next
    // frame.
    if (director.isEnded()) {
        restart();
    }
    if (_backgroundFramesLeft > 0) {
        // With a count of 3, the next three frames pass without input, the third returns to the
        // foreground, and input resumes on the fourth.
        if (--_backgroundFramesLeft == 0) {
            leaveBackground();
        }
    } else {
        actRandomly();
    }
    director.tick(kStep);
    if (_options.draw) {
        director.drawFrame();
    }
    _activity->advanceFrame();
    checkFrame(frame);
    // Frame 0 is sampled as well; the interval must not be zero, as it is the divisor.
    if (frame % _options.memorySampleFrames == 0) {
        sampleMemory(frame);
    }
}

bool MonkeySoak::chance(int odds) {
    // True once in `odds` calls on average. Zero or less turns the action off and draws no random
    // number, so it also shifts the sequence the later choices get.
    return odds > 0 && std::uniform_int_distribution<int>(1, odds)(_random) == 1;
}

void MonkeySoak::actRandomly() {
    GameScene* level = SceneProbe::runningLevel();
    // A level whose update is not scheduled counts as not playing, so the other odds apply and it
    // is not ended by shortcut.
    const bool playing = level != nullptr && level->isUpdateScheduled();
    if (chance(playing ? _options.levelButtonTapOdds : _options.buttonTapOdds)) {
        tapButton();
    }
    if (chance(_options.anywhereTapOdds)) {
        tapAnywhere();
    }
    if (chance(playing ? _options.levelBackKeyOdds : _options.backKeyOdds)) {
        pressBack();
    }
    if (chance(_options.rewardOdds)) {
        deliverReward();
    }
    // A loss is drawn only if the win was not: with both odds at 100, a loss comes in 99 of 10,000
    // frames on average.
    if (playing && chance(_options.winOdds)) {
        endRunningLevel(true);
    } else if (playing && chance(_options.lossOdds)) {
        endRunningLevel(false);
    }
    if (chance(_options.backgroundOdds)) {
        enterBackground();
    }
}

// --- the monkey's hands -------------------------------------------------------

void MonkeySoak::tapButton() {
    const std::vector<mv::Vec2> targets = SceneProbe::tapTargets();
    // Without this exit, size() - 1 would wrap round to a huge upper bound.
    if (targets.empty()) {
        tapAnywhere();
        return;
    }
    const size_t pick = std::uniform_int_distribution<size_t>(0, targets.size() - 1)(_random);
    tapAt(targets[pick]);
}

void MonkeySoak::tapAnywhere() {
    const mv::Size visible = mv::Director::getInstance().getVisibleSize();
    std::uniform_real_distribution<float> x(0.0f, visible.width);
    std::uniform_real_distribution<float> y(0.0f, visible.height);
    // Drawn in its own statement because the order in which arguments are evaluated is
    // unspecified; the same seed must give the same point.
    const float px = x(_random);
    tapAt(mv::Vec2(px, y(_random)));
}

void MonkeySoak::tapAt(mv::Vec2 designPoint) {
    ++_report.taps;
    mv::Director& director = mv::Director::getInstance();
    // Targets are in design coordinates while queued touches are in pixels. Both events use the
    // same point, making a tap without a drag.
    const mv::Vec2 pixel = director.getRenderView()->getWorldToPixel().apply(designPoint);
    director.queueInput({mv::InputEvent::Type::TouchBegan, pixel, mv::KeyCode::None});
    director.queueInput({mv::InputEvent::Type::TouchEnded, pixel, mv::KeyCode::None});
}

void MonkeySoak::pressBack() {
    ++_report.backKeys;
    mv::Director& director = mv::Director::getInstance();
    director.queueInput({mv::InputEvent::Type::KeyPressed, {}, mv::KeyCode::Back});
    director.queueInput({mv::InputEvent::Type::KeyReleased, {}, mv::KeyCode::Back});
}

void MonkeySoak::enterBackground() {
    ++_report.backgrounds;
    mv::Application::getInstance()->applicationDidEnterBackground();
    // At least 1, because runFrame leaves the background only when the count drops to zero from
    // above.
    _backgroundFramesLeft = std::uniform_int_distribution<int>(1, kMaxBackgroundFrames)(_random);
}

void MonkeySoak::leaveBackground() {
    mv::Application::getInstance()->applicationWillEnterForeground();
}

void MonkeySoak::deliverReward() {
    ++_report.rewardsDelivered;
    // Reached from random actions and from the activity's callback. The begin and end calls
    // enclose the reward, so the ledger can tie what changes between them to it.
    _ledger.beginReward(SceneProbe::runningShop() != nullptr);
    rewardPlayerAndroid();
    _ledger.endReward();
}

void MonkeySoak::endRunningLevel(bool won) {
    // Random taps seldom clear a level or walk into a zombie, so the monkey
    // sometimes ends one as the frame update does when the last zombie has
    // died or one has caught the hero.
    if (GameScene* level = SceneProbe::runningLevel()) {
        // Counted apart from the ledger's wins and losses, so the report shows how many endings
        // were forced.
        ++(won ? _report.winShortcuts : _report.lossShortcuts);
        level->showGameOver(won);
    }
}

// --- checks -----------------------------------------------------------------

void MonkeySoak::checkFrame(long frame) {
    _ledger.endFrame(frame);
    const size_t depth = mv::Director::getInstance().getSceneStackSize();
    if (depth > _options.maxSceneStack) {
        fail(frame,
             "scene stack " + std::to_string(depth) + " deep on " + SceneProbe::screenName());
    }
    const std::string screen = SceneProbe::screenName();
    if (!screen.empty()) {
        ++_report.screenFrames[screen];
    }
}

void MonkeySoak::sampleMemory(long frame) {
    const long kb = ResidentMemory::currentKb();
    ++_memorySamples;
    // The first sample at or after the warm-up is the baseline: with a warm-up of 1000 frames and
    // samples every 300, that is frame 1200.
    if (!_warm && frame >= _options.warmupFrames) {
        _warm = true;
        _report.rssWarmKb = kb;
    }
    if (_warm) {
        _report.rssMaxKb = std::max(_report.rssMaxKb, kb);
    }
    _report.rssEndKb = kb;
}

void MonkeySoak::finishMemory() {
    _report.rssEndKb = ResidentMemory::currentKb();
    if (!_warm) {
        return;  // too short a run to judge
    }
    // The last reading may fall between samples, so it joins the peak. Growth is peak minus
    // baseline: 100,000 to 130,000 KiB is 30,000, a failure if the margin is 20,000.
    _report.rssMaxKb = std::max(_report.rssMaxKb, _report.rssEndKb);
    const long growth = _report.rssMaxKb - _report.rssWarmKb;
    if (growth > _options.memoryMarginKb) {
        fail(_report.frames, "resident memory grew by " + std::to_string(growth) +
                                 " KiB after the warm-up (allowed " +
                                 std::to_string(_options.memoryMarginKb) + ")");
    }
}

void MonkeySoak::fail(long frame, const std::string& what) {
    // A recorded failure also ends the run, as the loop in run() tests this list before each
    // frame.
    _report.failures.push_back("frame " + std::to_string(frame) + ": " + what);
}

void MonkeySoak::onLogLine(mv::LogPriority priority, const std::string& tag,
                           const std::string& message) {
    if (priority < mv::LogPriority::Warn) {
        return;
    }
    ++_report.errorLines;
    const std::string line = tag + ": " + message;
    // Repeated lines are sampled once but counted each time; warnings and errors alone do not fail
    // the run.
    if (_report.logSamples.size() < kMaxLogSamples &&
        std::find(_report.logSamples.begin(), _report.logSamples.end(), line) ==
            _report.logSamples.end()) {
        _report.logSamples.push_back(line);
    }
}

}  // namespace morvanta::soak
