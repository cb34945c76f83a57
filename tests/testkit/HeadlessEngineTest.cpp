// The headless engine context: what it sets up is there while it lives, and
// all of it is undone at the end, in one order, whichever way it was made.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessEngine.h"
#include "TempFolder.h"
#include "core/director/Director.h"
#include "core/render/RenderView.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/JavaBridge.h"
#include "system/Platform.h"
#include "system/Random.h"

namespace {

// An activity that has no methods at all.
class EmptyActivity : public mv::JavaBridgeImpl {
  public:
    bool getStaticMethodInfo(mv::JavaMethodInfo&, const std::string&, const std::string&,
                             const std::string&) override {
        // The lookup fails for whatever name is asked, so the bridge is present but offers nothing
        // to call.
        return false;
    }
    void callStaticVoidMethod(const mv::JavaMethodInfo&) override {}
    bool callStaticBooleanMethod(const mv::JavaMethodInfo&) override { return false; }
    void deleteLocalRef(const mv::JavaMethodInfo&) override {}
};

TEST(HeadlessEngineTest, AGameLaunchedViewAndTheDesktopServicesGoAtTheEnd) {
    // Made outside the block so that it outlives the engine, which lets the last check see whether
    // the engine left the folder alone.
    mv::test::TempFolder data("morvanta-kit-data-");
    {
        mv::test::HeadlessEngine::Options options;
        options.visible = mv::Size(1280, 720);
        // Without a view of its own the engine leaves the director empty, as the null check below
        // shows, until a view is created the way a launched game does it.
        options.ownView = false;
        options.searchPaths = {data.path().string()};
        options.dataFolder = data.path();
        options.desktopPlatform = true;
        options.activity = std::make_unique<EmptyActivity>();
        // The options own the activity through a unique_ptr, so they must be moved and are not
        // read again afterwards.
        mv::test::HeadlessEngine engine(std::move(options));
        EXPECT_EQ(mv::Director::getInstance().getRenderView(), nullptr);
        mv::RenderView* view = mv::RenderView::create("launched");
        ASSERT_NE(view, nullptr);
        // The view was created from a name alone, so its size must come from the visible size in
        // the options.
        EXPECT_EQ(view->getFrameSize(), mv::Size(1280, 720));
        EXPECT_EQ(mv::FileUtils::searchPaths(), std::vector<std::string>{data.path().string()});
        EXPECT_TRUE(mv::Platform::openURL("https://example.org"));
        EXPECT_NE(mv::JavaBridge::get(), nullptr);
        // The test does not seed the generator itself; the engine does, and it takes the seeding
        // back at the end.
        EXPECT_TRUE(mv::Random::isSeeded());
        EXPECT_TRUE(mv::SettingsStore::shared().isOpen());
        EXPECT_EQ(engine.dataFolder(), data.path());
    }
    // The block has ended and the engine is destroyed. The same questions asked inside it must now
    // give the opposite answers, or state would leak into the next test.
    EXPECT_FALSE(mv::Platform::openURL("https://example.org"));
    EXPECT_EQ(mv::JavaBridge::get(), nullptr);
    EXPECT_FALSE(mv::Random::isSeeded());
    EXPECT_FALSE(mv::SettingsStore::shared().isOpen());
    EXPECT_TRUE(std::filesystem::is_directory(data.path())) << "the caller's folder stays";
}

TEST(HeadlessEngineTest, ItsOwnViewAndFolderGoAtTheEnd) {
    // Declared outside the block, so the path is still known once the engine that made the folder
    // is gone.
    std::filesystem::path folder;
    {
        // Default options give a view of 1920 by 1080 and a data folder that the engine makes and
        // later removes itself.
        mv::test::HeadlessEngine engine(mv::test::HeadlessEngine::Options{});
        folder = engine.dataFolder();
        mv::RenderView* view = mv::Director::getInstance().getRenderView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getFrameSize(), mv::Size(1920, 1080));
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        mv::SettingsStore::shared().setInt("level", 3);
        // The flush comes before the reopening, so the 3 read back has to come from the disk.
        mv::SettingsStore::shared().flush();
        engine.reopenSettings();
        EXPECT_EQ(mv::SettingsStore::shared().getInt("level"), 3);
        mv::test::HeadlessEngine::restartDirector();
        // Restarting the director keeps the very same view object, so pointers to it stay valid.
        EXPECT_EQ(mv::Director::getInstance().getRenderView(), view);
    }
    EXPECT_EQ(mv::Director::getInstance().getRenderView(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
