// The level's counters drawn with the real SDL renderer over the brightest and
// the darkest ground tile of the maps: their text must stand out from the
// ground on both. Writes hud_bright.png and hud_dark.png here. And the digit
// font's two redrawn glyphs: a slash that reads as one, a "1" in the middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestHarness.h"
#include "core/director/Director.h"
#include "core/nodes/Label.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/render/RenderView.h"
#include "hud/HudLayer.h"
#include "sdl/SdlRenderDevice.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kTiles = "TileGameResources/tiles.png";
constexpr float kTile = 92;
constexpr int kColumns = 8;
constexpr int kRows = 2;
/// Brightness below which a pixel is dark, and above which it is light: a
/// counter reads when its box holds plenty of both (digits against their edge).
constexpr int kDark = 60;
constexpr int kLight = 190;
/// The least share of dark and of light pixels in a counter's box.
constexpr double kLeastShare = 0.08;

int luminance(const mv::Color4B& c) {
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

class HudScreenshotTest : public ::testing::Test {
  protected:
    HudScreenshotTest() : harness(mv::Size(kWidth, kHeight)) { freshView(); }

    /// Ground tile `index` of the shared tile set, stretched over the screen.
    static mv::Sprite* ground(int index) {
        const mv::Rect cell((index % kColumns) * kTile, (index / kColumns) * kTile, kTile, kTile);
        mv::Sprite* tile = mv::Sprite::create(kTiles, cell);
        if (tile != nullptr) {
            tile->setScale(kWidth / kTile, kHeight / kTile);
            tile->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        }
        return tile;
    }

    /// The pixels of the screen's lower strip, where the counters stand.
    std::vector<mv::Color4B> lowerStrip() {
        mv::Director::getInstance().drawFrame();
        std::vector<mv::Color4B> pixels;
        for (int y = kHeight - 140; y < kHeight; y += 2) {
            for (int x = 0; x < kWidth; x += 2) {
                mv::Color4B c;
                EXPECT_TRUE(device->readPixel(x, y, c));
                pixels.push_back(c);
            }
        }
        return pixels;
    }

    /// Mean brightness of each ground tile.
    std::vector<int> tileBrightness() {
        std::vector<int> result;
        for (int i = 0; i < kColumns * kRows; ++i) {
            freshView();
            mv::Scene* scene = mv::Scene::create();
            scene->addChild(ground(i));
            harness.run(scene);
            long sum = 0;
            const std::vector<mv::Color4B> strip = lowerStrip();
            for (const mv::Color4B& c : strip)
                sum += luminance(c);
            result.push_back(static_cast<int>(sum / static_cast<long>(strip.size())));
        }
        return result;
    }

    /// Shares of dark and of light pixels inside each counter's box over ground
    /// `index`; writes the frame to `png`.
    std::vector<std::pair<double, double>> counterContrast(int index, const std::string& png) {
        freshView();
        mv::Scene* scene = mv::Scene::create();
        scene->addChild(ground(index));
        HudLayer* hud = HudLayer::create();
        scene->addChild(hud, 2);
        harness.run(scene);
        hud->enemyKilled(11, 32);
        hud->numCollectedChanged(10);
        harness.advance(2.0);  // the flash at its brightest
        mv::Director::getInstance().drawFrame();
        EXPECT_TRUE(device->saveFrame(png));
        std::vector<std::pair<double, double>> shares;
        for (mv::Node* child : hud->getChildren()) {
            if (dynamic_cast<mv::Label*>(child) == nullptr)
                continue;
            const mv::Vec2 low = child->convertToWorldSpace(mv::Vec2(0, 0));
            const mv::Vec2 high = child->convertToWorldSpace(
                mv::Vec2(child->getContentSize().width, child->getContentSize().height));
            int dark = 0, light = 0, all = 0;
            for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
                for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
                    mv::Color4B c;
                    if (!device->readPixel(x, kHeight - 1 - y, c))
                        continue;
                    ++all;
                    dark += luminance(c) < kDark ? 1 : 0;
                    light += luminance(c) > kLight ? 1 : 0;
                }
            }
            EXPECT_GT(all, 100) << "counter box off screen";
            shares.emplace_back(static_cast<double>(dark) / std::max(all, 1),
                                static_cast<double>(light) / std::max(all, 1));
        }
        return shares;
    }

    /// A fresh director with a real renderer of the screen's size.
    void freshView() {
        mv::Director::getInstance().reset();
        auto owned = mv::SdlRenderDevice::createHeadless(kWidth, kHeight);
        device = owned.get();
        if (owned == nullptr)
            return;
        auto* view = mv::RenderView::createWithDevice("hud", std::move(owned));
        view->setDesignResolutionSize(kWidth, kHeight, mv::ResolutionPolicy::NoBorder);
        mv::Director::getInstance().setRenderView(view);
    }

    mv::test::EngineTestHarness harness;
    mv::SdlRenderDevice* device = nullptr;
};

TEST_F(HudScreenshotTest, CountersStandOutOverTheBrightestAndTheDarkestGround) {
    ASSERT_NE(device, nullptr);
    const std::vector<int> brightness = tileBrightness();
    const auto brightest = std::max_element(brightness.begin(), brightness.end());
    const auto darkest = std::min_element(brightness.begin(), brightness.end());
    ASSERT_GT(*brightest - *darkest, 60) << "the tile set should hold light and dark ground";
    const struct {
        const char* name;
        int tile;
    } grounds[] = {
        {"hud_bright.png", static_cast<int>(brightest - brightness.begin())},
        {"hud_dark.png", static_cast<int>(darkest - brightness.begin())},
    };
    for (const auto& g : grounds) {
        SCOPED_TRACE(g.name);
        const auto shares = counterContrast(g.tile, g.name);
        ASSERT_EQ(shares.size(), 2u);
        for (const auto& [dark, light] : shares) {
            EXPECT_GE(dark, kLeastShare) << "too few dark pixels: the digits do not show";
            EXPECT_GE(light, kLeastShare) << "too few light pixels: nothing sets the digits off";
        }
    }
}

}  // namespace

namespace {

/// Where a label's ink lies: for each row of its box that holds dark pixels,
/// the mean column of that ink, measured on a white ground.
struct Ink {
    std::vector<float> rowCentres;  // from the box's bottom row up; -1 for a row without ink
    float boxWidth = 0;
};

class DigitFontTest : public HudScreenshotTest {
  protected:
    Ink inkOf(const std::string& text) {
        freshView();
        mv::Scene* scene = mv::Scene::create();
        scene->addChild(mv::LayerColor::create({255, 255, 255, 255}, kWidth, kHeight));
        mv::Label* label = mv::Label::createWithTTF(text, "fonts/DIGITALDREAM.ttf", 35);
        if (label == nullptr)
            return {};
        label->setTextColor({0, 0, 0, 255});
        label->setScale(8);
        label->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(label);
        harness.run(scene);
        mv::Director::getInstance().drawFrame();
        const mv::Vec2 low = label->convertToWorldSpace(mv::Vec2(0, 0));
        const mv::Vec2 high = label->convertToWorldSpace(
            mv::Vec2(label->getContentSize().width, label->getContentSize().height));
        Ink ink;
        ink.boxWidth = high.x - low.x;
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); y += 2) {
            float sum = 0;
            int count = 0;
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); x += 2) {
                mv::Color4B c;
                if (device->readPixel(x, kHeight - 1 - y, c) && luminance(c) < 100) {
                    sum += static_cast<float>(x) - low.x;
                    ++count;
                }
            }
            ink.rowCentres.push_back(count > 0 ? sum / static_cast<float>(count) : -1.0f);
        }
        return ink;
    }
};

TEST_F(DigitFontTest, TheSlashIsOneStrokeRisingToTheRightOverTheDigitsHeight) {
    ASSERT_NE(device, nullptr);
    const Ink slash = inkOf("/");
    const Ink digit = inkOf("8");
    auto inkRows = [](const Ink& ink) {
        return std::count_if(ink.rowCentres.begin(), ink.rowCentres.end(),
                             [](float c) { return c >= 0; });
    };
    ASSERT_GT(inkRows(digit), 10);
    // As tall as a digit, not a comma-sized tick in the middle.
    EXPECT_GE(inkRows(slash), inkRows(digit) * 9 / 10);
    std::vector<float> rows;
    for (float c : slash.rowCentres)
        if (c >= 0)
            rows.push_back(c);
    ASSERT_GT(rows.size(), 10u);
    // Rising to the right: the top of the stroke lies well right of its foot.
    EXPECT_GT(rows.back() - rows.front(), slash.boxWidth * 0.3f);
}

TEST_F(DigitFontTest, ALoneOneSitsInTheMiddleOfItsBox) {
    ASSERT_NE(device, nullptr);
    const Ink one = inkOf("1");
    float sum = 0;
    int count = 0;
    for (float c : one.rowCentres) {
        if (c >= 0) {
            sum += c;
            ++count;
        }
    }
    ASSERT_GT(count, 10);
    EXPECT_NEAR(sum / static_cast<float>(count), one.boxWidth / 2, one.boxWidth * 0.08f);
}

}  // namespace
