// Draws every screen of the game on one screen shape, with the desktop's
// stand-in ads as a player sees them, and writes one PNG per screen. The
// contact sheets in docs/screens are put together from these by
// tools/screens/make_sheets.py.
//
//   screen_shots ASSETS_DIR OUT_DIR WIDTHxHEIGHT LANGUAGE

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdOverlay.h"
#include "EngineTestHarness.h"
#include "HtmlText.h"
#include "StandInActivity.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "core/render/RenderView.h"
#include "hud/HudLayer.h"
#include "level/GameScene.h"
#include "level/PlayerGuide.h"
#include "platform/LocalizedString.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"
#include "screens/SetupScene.h"
#include "sdl/SdlRenderDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/JavaBridge.h"
#include "system/Platform.h"

namespace {

using morvanta::desktop::AdOverlay;
using morvanta::desktop::StandInActivity;

/// One screen: how to reach it from a fresh director, and its file name.
struct Shot {
    const char* file;
    // Called once the director is fresh and a device is installed; it must leave the running
    // scene, and any overlay, in the state the picture should show.
    std::function<void(mv::test::EngineTestHarness&)> show;
};

mv::SettingsStore& settings() {
    return mv::SettingsStore::shared();
}

// The scene is built inside this call, not by the caller, so a setting it reads while being
// created has to be written before this is called.
void runFresh(mv::test::EngineTestHarness& h, mv::Scene* (*make)(), int frames = 5) {
    h.run(make());
    h.step(frames);
}

GameScene* runningLevel() {
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kTag)) : nullptr;
}

// Finds the HUD by type among the scene's direct children. With no running scene the loop goes
// over an empty list and the result is null.
HudLayer* runningHud() {
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    for (mv::Node* child : scene ? scene->getChildren() : std::vector<mv::Node*>())
        if (auto* hud = dynamic_cast<HudLayer*>(child))
            return hud;
    return nullptr;
}

using Harness = mv::test::EngineTestHarness;

void showLevelSelect(Harness& h) {
    settings().setInt("unlocked", 5);
    runFresh(h, &LevelSelectScene::createScene);
}

void showLevel(Harness& h) {
    settings().setInt("level", 1);
    runFresh(h, &GameScene::createScene);
    // The counters are fed by hand, so the picture shows progress although nothing was killed or
    // collected.
    if (HudLayer* hud = runningHud()) {
        hud->enemyKilled(3, 6);
        hud->numCollectedChanged(2);
    }
    h.advance(2.0);  // the counters at their brightest
}

void showPauseMenu(Harness& h) {
    settings().setInt("level", 1);
    runFresh(h, &GameScene::createScene);
    // Calls the pause handler directly, with no sender because no button was pressed; the two
    // steps after it let the level react before the picture.
    if (GameScene* level = runningLevel())
        level->pauseCallback(nullptr);
    h.step(2);
}

void showShop(Harness& h, AdOverlay& ads) {
    ads.setBannerVisible(true);  // left on from a pause menu
    settings().setInt("coins", 35);
    runFresh(h, &SetupScene::createScene);
}

void showOfferPanel(Harness& h) {
    settings().setInt("coins", 35);
    runFresh(h, &SetupScene::createScene);
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    // A missing or differently typed child makes the cast null; the callback is then skipped and
    // the picture shows the shop without its panel.
    if (auto* shop = dynamic_cast<SetupScene*>(scene->getChildByTag(SetupScene::kTag)))
        shop->rewardedVideoCallback(nullptr);
    h.step(2);
}

void showResult(Harness& h, bool won) {
    settings().setBool("won", won);
    settings().setInt("level", 3);
    // Only a win writes the coin count; a loss leaves the stored value as it is.
    if (won)
        settings().setInt("coinsCollected", 4);
    runFresh(h, &GameOverScene::createScene);
}

void showInterstitial(Harness& h, AdOverlay& ads) {
    // The result screen has to be running first, because the ad is laid over whatever the director
    // shows.
    showResult(h, true);
    ads.showInterstitial();
}

void showRewardedVideo(Harness& h, AdOverlay& ads) {
    settings().setInt("coins", 35);
    runFresh(h, &SetupScene::createScene);
    ads.showRewarded(StandInActivity::kRewardDelayFrames);
    // Stops after a third of the frames given to showRewarded, so the picture falls partway
    // through the video. Overlay and game advance together, one frame each per turn.
    for (int frame = 0; frame < StandInActivity::kRewardDelayFrames / 3; ++frame) {
        ads.advanceFrame();
        h.step();
    }
}

void showPrivacyPage(Harness& h, AdOverlay& ads) {
    runFresh(h, &HelloWorld::createScene);
    const auto page = morvanta::desktop::HtmlText::read(
        mv::FileUtils::getStringFromFile(mv::FileUtils::fullPathForFilename("privacy.html")));
    // The overlay takes one list of paragraphs, so the page's own title goes in front of the body
    // as the first of them; the heading comes from the overlay's texts.
    std::vector<std::string> paragraphs{page.title};
    paragraphs.insert(paragraphs.end(), page.paragraphs.begin(), page.paragraphs.end());
    ads.showPage(ads.texts().privacyPolicy, paragraphs);
}

void showGuide(Harness& h) {
    runFresh(h, &HelloWorld::createScene);
    mv::Director& director = mv::Director::getInstance();
    // Puts the guide straight onto the running main menu, sized to the visible area and in the
    // language that main() set before any scene was built.
    director.getRunningScene()->addChild(
        PlayerGuide::create(director.getVisibleSize(), mv::Platform::languageCode()), 100);
}

// The position in this list is the pass number in drawAll. Entries that need the overlay capture
// it by reference, so a list must not be used after its overlay is gone.
std::vector<Shot> shots(AdOverlay& ads) {
    return {
        {"01_main_menu.png", [](auto& h) { runFresh(h, &HelloWorld::createScene); }},
        {"02_level_select.png", showLevelSelect},
        {"03_level.png", showLevel},
        {"04_pause_menu.png", showPauseMenu},
        {"05_shop.png", [&ads](auto& h) { showShop(h, ads); }},
        {"06_offer_panel.png", showOfferPanel},
        {"07_result_won.png", [](auto& h) { showResult(h, true); }},
        {"08_result_lost.png", [](auto& h) { showResult(h, false); }},
        {"09_interstitial_ad.png", [&ads](auto& h) { showInterstitial(h, ads); }},
        {"10_rewarded_video.png", [&ads](auto& h) { showRewardedVideo(h, ads); }},
        {"11_privacy_page.png", [&ads](auto& h) { showPrivacyPage(h, ads); }},
        {"12_players_guide.png", showGuide},
    };
}

// Both numbers must be read and be above zero: "2340x1080" gives 2340 and 1080, "2340" stops after
// one number and "0x720" fails the range test.
bool parseShape(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

/// Gives the director a real off-screen renderer of the shape; null on failure.
mv::SdlRenderDevice* installDevice(int w, int h) {
    auto owned = mv::SdlRenderDevice::createHeadless(w, h);
    // The raw pointer is taken before the view receives ownership, so that the caller can still
    // save frames; it is valid only while the view keeps the device.
    mv::SdlRenderDevice* device = owned.get();
    if (device == nullptr)
        return nullptr;
    auto* view = mv::RenderView::createWithDevice("screens", std::move(owned));
    // The design size equals the device's size, so the resolution policy has no difference in
    // shape to make up for.
    view->setDesignResolutionSize(static_cast<float>(w), static_cast<float>(h),
                                  mv::ResolutionPolicy::NoBorder);
    mv::Director::getInstance().setRenderView(view);
    return device;
}

int drawAll(const std::string& assets, const std::filesystem::path& out, int w, int h) {
    mv::test::EngineTestHarness harness(mv::Size(static_cast<float>(w), static_cast<float>(h)));
    mv::FileUtils::setSearchPaths({assets});
    mv::JavaBridge::install(std::make_unique<StandInActivity>(
        StandInActivity::Config{}, [] {}, [] {}));
    // The bridge now owns the activity, so it is fetched back as a borrowed pointer, to be used
    // only until the bridge is emptied after the loop.
    auto* activity = dynamic_cast<StandInActivity*>(mv::JavaBridge::get());
    int failures = 0;
    // The loop has no condition because the list can only be built once the pass has its overlay.
    // With twelve shots, the pass with i = 12 finds no entry and ends the loop.
    for (size_t i = 0;; ++i) {
        mv::Director::getInstance().reset();
        mv::SdlRenderDevice* device = installDevice(w, h);
        AdOverlay ads;
        if (activity != nullptr)
            activity->setOverlay(&ads);
        const std::vector<Shot> all = shots(ads);
        if (i >= all.size() || device == nullptr)
            break;
        // Written on every pass before the scene is made, so each screen starts from the same
        // sound and music choice.
        settings().setBool("sound", true);
        settings().setBool("music", true);
        all[i].show(harness);
        // Some shots add an overlay after their last step, so one more frame is drawn to bring it
        // into the saved picture.
        mv::Director::getInstance().drawFrame();
        const std::string file = (out / all[i].file).string();
        if (!device->saveFrame(file)) {
            std::fprintf(stderr, "screen_shots: cannot write %s\n", file.c_str());
            ++failures;
        }
        // The overlay is a local of this pass; the activity has to let go of it before it is
        // destroyed.
        if (activity != nullptr)
            activity->setOverlay(nullptr);
    }
    mv::JavaBridge::install(nullptr);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 0;
    int h = 0;
    if (argc != 5 || !parseShape(argv[3], w, h)) {
        std::fprintf(stderr, "usage: screen_shots ASSETS_DIR OUT_DIR WIDTHxHEIGHT LANGUAGE\n");
        return 2;
    }
    // An existing folder is fine; one that cannot be created throws and ends the program before
    // anything is drawn.
    std::filesystem::create_directories(argv[2]);
    mv::Platform::setLanguageCode(argv[4]);
    // Strings already looked up may belong to the former language, so the cache is emptied after
    // the language changes and before the first screen is built.
    PurgeLocalizedStringCache();
    return drawAll(std::filesystem::absolute(argv[1]).string(), argv[2], w, h);
}
