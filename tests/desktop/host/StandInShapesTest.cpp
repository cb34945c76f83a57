// The stand-in's ads, notice and privacy page on the five screen shapes in the
// fourteen languages: every text is whole inside its box and the screen, and
// the boxes lie inside the screen. Texts are measured as rendered, with the
// real fonts.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AdOverlay.h"
#include "EngineTestHarness.h"
#include "HtmlText.h"
#include "StandInTexts.h"
#include "core/director/Director.h"
#include "core/nodes/Label.h"
#include "core/nodes/LayerColor.h"
#include "core/render/RenderView.h"
#include "sdl/SdlRenderDevice.h"
#include "system/FileUtils.h"

namespace morvanta::desktop {
namespace {

// Width comes before height. Only the last shape is portrait, so it alone covers the privacy page
// with a single body column.
const std::vector<mv::Size> kShapes = {
    {1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}, {1080, 1920}};
const std::vector<std::string> kLanguages = {"en", "lt", "de", "it", "ru", "pl", "fr",
                                             "es", "pt", "nb", "ja", "ko", "zh", "zh_TW"};

/// The rectangle a node covers on screen.
mv::Rect worldRect(const mv::Node* node) {
    // Two opposite corners go through the node's full transform, so scale, anchor and parents are
    // all counted. The minimum and absolute values keep the size positive if an axis is mirrored.
    // Two corners describe the covered area only while the node is not rotated.
    const mv::Size size = node->getContentSize();
    const mv::Vec2 a = node->convertToWorldSpace(mv::Vec2(0, 0));
    const mv::Vec2 b = node->convertToWorldSpace(mv::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool inside(const mv::Rect& inner, const mv::Rect& outer) {
    // Half a unit on every edge absorbs float rounding: against a right edge of 1280, 1280.4
    // passes and 1280.6 fails.
    constexpr float kSlack = 0.5f;
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

// Formats a rectangle as its x range and y range, so that a failure message shows which edge
// sticks out.
std::string shown(const mv::Rect& r) {
    return std::to_string(r.minX()) + ".." + std::to_string(r.maxX()) + " x " +
           std::to_string(r.minY()) + ".." + std::to_string(r.maxY());
}

/// The words of `texts`, in order.
std::vector<std::string> wordsOf(const std::vector<std::string>& texts) {
    std::vector<std::string> words;
    for (const std::string& text : texts) {
        // Stream extraction splits at any whitespace, so line breaks and column breaks put in by
        // the layout make no difference, while a word cut in two becomes two words and fails the
        // comparison.
        std::istringstream in(text);
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
    }
    return words;
}

/// The texts of the labels under `node`, in drawing order.
std::vector<std::string> textsOf(const mv::Node* node) {
    std::vector<std::string> texts;
    for (const mv::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const mv::Label*>(child)) {
            texts.push_back(label->getString());
        }
        // A label is added before its descendants are searched, and siblings keep the order of
        // getChildren, so the tests can compare against a fixed list.
        const std::vector<std::string> inner = textsOf(child);
        texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
}

/// Every label and fill under `node`.
void collect(const mv::Node* node, std::vector<const mv::Label*>& labels,
             std::vector<const mv::LayerColor*>& fills) {
    // Walks depth first, parent before child, which makes fills.front() the first ground met on
    // the way down. The starting node itself is not collected, and results are appended, so
    // callers pass in empty lists.
    for (const mv::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const mv::Label*>(child)) {
            labels.push_back(label);
        }
        if (const auto* fill = dynamic_cast<const mv::LayerColor*>(child)) {
            fills.push_back(fill);
        }
        collect(child, labels, fills);
    }
}

// Runs the test once for each screen size, with a headless SDL renderer of that size. The harness
// member is built before the constructor body, which then puts its own render view on the
// Director.
class StandInShapesTest : public ::testing::TestWithParam<mv::Size> {
  protected:
    StandInShapesTest() : h(GetParam()) {
        mv::FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR});
        const mv::Size shape = GetParam();
        auto device = mv::SdlRenderDevice::createHeadless(static_cast<int>(shape.width),
                                                          static_cast<int>(shape.height));
        // A constructor cannot stop the test with a fatal assertion, so a missing device is passed
        // over here and the test's first assertion on the device type ends the run instead.
        if (device != nullptr) {
            auto* view = mv::RenderView::createWithDevice("stand-in", std::move(device));
            // Design size and device size are the same, so the layout is not cropped or scaled to
            // another aspect ratio and rectangles can be compared with the shape itself.
            view->setDesignResolutionSize(shape.width, shape.height,
                                          mv::ResolutionPolicy::NoBorder);
            mv::Director::getInstance().setRenderView(view);
        }
    }

    /// Checks that every text under `root` lies whole in the box of its own
    /// fill (the first fill of its parent's tree, which is the ad's ground)
    /// and that everything lies on the screen.
    void expectWhole(const mv::Node* root, const mv::Rect& box, size_t texts) {
        const mv::Size s = GetParam();
        const mv::Rect screen(0, 0, s.width, s.height);
        std::vector<const mv::Label*> labels;
        std::vector<const mv::LayerColor*> fills;
        collect(root, labels, fills);
        // The exact count catches a text that is missing as well as one that was added without
        // being considered by these checks.
        EXPECT_EQ(labels.size(), texts);
        EXPECT_TRUE(inside(box, screen)) << "box " << shown(box);
        // Fills are held against the screen but labels against the box, because a text may lie on
        // the screen and still spill out of its card.
        for (const mv::LayerColor* fill : fills) {
            EXPECT_TRUE(inside(worldRect(fill), screen)) << "fill " << shown(worldRect(fill));
        }
        for (const mv::Label* label : labels) {
            SCOPED_TRACE(label->getString());
            const mv::Rect r = worldRect(label);
            // A text that failed to render has no width, and such an empty rectangle could pass
            // the containment check unnoticed. Empty strings are exempt.
            if (!label->getString().empty()) {
                EXPECT_GT(r.size.width, 0.0f) << "no text drawn";
            }
            EXPECT_TRUE(inside(r, box)) << shown(r) << " not in " << shown(box);
        }
    }

    mv::test::EngineTestHarness h;
};

TEST_P(StandInShapesTest, EveryStandInAndItsTextsLieWholeOnTheScreenInEveryLanguage) {
    // With another render device, text widths might not come from the real glyphs, and the
    // containment checks would prove nothing.
    ASSERT_NE(dynamic_cast<mv::SdlRenderDevice*>(&mv::Director::getInstance().getRenderDevice()),
              nullptr)
        << "texts must be measured with the real fonts";
    const mv::Size s = GetParam();
    const mv::Rect screen(0, 0, s.width, s.height);
    const HtmlText::Page policy =
        HtmlText::read(mv::FileUtils::getStringFromFile(MORVANTA_ASSETS_DIR "/privacy.html"));
    // The page's heading comes from the language's texts, so the policy's own title is passed as
    // the first body paragraph and counts among the words compared at the end.
    std::vector<std::string> paragraphs{policy.title};
    paragraphs.insert(paragraphs.end(), policy.paragraphs.begin(), policy.paragraphs.end());
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        const StandInTexts& texts = StandInTexts::forLanguage(language);
        // Demands an exact match, so a language that falls back to another one's texts fails here
        // instead of being measured under the wrong name.
        ASSERT_EQ(std::string(texts.language), language);
        AdOverlay overlay(texts);
        auto only = [&overlay]() { return overlay.root()->getChildren().back(); };
        {
            SCOPED_TRACE("banner");
            overlay.setBannerVisible(true);
            // The box is the rectangle AdOverlay itself declares for the banner, not one measured
            // from the drawn fill.
            expectWhole(only(), AdOverlay::bannerRect(s), 1);
            EXPECT_EQ(textsOf(only()), std::vector<std::string>{texts.advertisement});
            overlay.setBannerVisible(false);
        }
        {
            SCOPED_TRACE("interstitial");
            overlay.showInterstitial();
            expectWhole(only(), screen, 4);  // title, line, hint and the close mark's X
            EXPECT_EQ(textsOf(only()),
                      (std::vector<std::string>{texts.advertisement, texts.interstitialBody,
                                                texts.tapToClose, "X"}));
            // Closing takes a whole tap, a touch that begins and then ends. The assertion is fatal
            // because a card left open could be mistaken for the next one.
            overlay.filterInput(mv::InputEvent{mv::InputEvent::Type::TouchBegan, {}, {}});
            overlay.filterInput(mv::InputEvent{mv::InputEvent::Type::TouchEnded, {}, {}});
            ASSERT_FALSE(overlay.interstitialShown());
        }
        {
            SCOPED_TRACE("rewarded video");
            // The longest countdown a player sees: two digits.
            overlay.showRewarded(99 * 60);
            const mv::Node* card = only();
            std::vector<const mv::Label*> labels;
            std::vector<const mv::LayerColor*> fills;
            collect(card, labels, fills);
            // front() on an empty vector is undefined, so the test has to stop here if the card
            // has no ground.
            ASSERT_FALSE(fills.empty());
            expectWhole(card, worldRect(fills.front()), 2);
            // The duration is given in frames: 99 * 60 = 5940 frames must read as a countdown of
            // 99, which is 60 frames to each step.
            EXPECT_EQ(textsOf(card),
                      (std::vector<std::string>{texts.rewardedVideo, texts.countdown(99)}));
        }
        {
            SCOPED_TRACE("notice");
            overlay.showNotice(texts.noBrowser);
            const mv::Node* notice = only();
            std::vector<const mv::Label*> labels;
            std::vector<const mv::LayerColor*> fills;
            collect(notice, labels, fills);
            // The notice has a single fill, its ground, which then serves as the box for its text.
            ASSERT_EQ(fills.size(), 1u);
            expectWhole(notice, worldRect(fills.front()), 1);
        }
        {
            SCOPED_TRACE("privacy page");
            overlay.showPage(texts.privacyPolicy, paragraphs);
            // Heading, close, and the body in two columns on a landscape screen.
            const bool landscape = s.width > s.height;
            expectWhole(only(), screen, landscape ? 4 : 3);
            std::vector<const mv::Label*> labels;
            std::vector<const mv::LayerColor*> fills;
            collect(only(), labels, fills);
            // The label count in expectWhole does not stop the test, so this guards the fixed
            // indexes 0 and 1 and makes sure there is at least one body column.
            ASSERT_GE(labels.size(), 3u);
            // Drawn in this order: heading, the button's word, the body's columns.
            const mv::Label* heading = labels[0];
            const mv::Label* close = labels[1];
            EXPECT_EQ(heading->getString(), texts.privacyPolicy);
            EXPECT_EQ(close->getString(), texts.close);
            // The word has to lie within the rectangle reported as the close button, not merely
            // somewhere on the page.
            EXPECT_TRUE(inside(worldRect(close), overlay.pageCloseButton()));
            std::vector<std::string> body;
            // Everything from index 2 on is body text. The size check counts the label's scale,
            // since a large font scaled down is still small on screen; the floor is 12.8 for
            // 1024x768 and 18 for 1920x1080.
            for (size_t i = 2; i < labels.size(); ++i) {
                const mv::Label* column = labels[i];
                body.push_back(column->getString());
                // Readable: letters at least a sixtieth of the shorter side (12 px at 720).
                EXPECT_GE(column->getFontSize() * column->getScale(),
                          std::min(s.width, s.height) / 60)
                    << "body text too small";
                // Nothing overlaps: heading above the body above the button, columns apart.
                EXPECT_GE(worldRect(heading).minY(), worldRect(column).maxY());
                // World y grows upwards, so a column whose lowest edge is at or over the button's
                // top edge stands above it.
                EXPECT_GE(worldRect(column).minY(), overlay.pageCloseButton().maxY());
                // The first column has no neighbour on its left. Later ones must start strictly to
                // the right of the one before, so columns that touch fail too.
                if (i > 2) {
                    EXPECT_GT(worldRect(column).minX(), worldRect(labels[i - 1]).maxX());
                }
            }
            // The whole policy, every word in order, none cut.
            EXPECT_EQ(wordsOf(body), wordsOf(paragraphs));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StandInShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<mv::Size>& shape) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the floats are cut to integers first, giving names such
                             // as 2340x1080.
                             return std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                    std::to_string(static_cast<int>(shape.param.height));
                         });

}  // namespace
}  // namespace morvanta::desktop
