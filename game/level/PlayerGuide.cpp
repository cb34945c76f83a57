/*
 * Builds the guide as a single page node laid out from both ends. The title, the hazard hint and
 * the zombie cells stack downwards from the top, the closing line and the wares stack upwards from
 * the bottom, and the rules text takes whatever height is left between them. Positions depend on
 * heights measured after shrinking, so each block has to exist before the next one can be placed.
 * Text sizes and margins are shares of the screen's shorter side, which keeps the proportions when
 * the screen turns.
 */
#include "level/PlayerGuide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/SharedValues.h"
#include "core/nodes/Label.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/Sprite.h"
#include "core/nodes/TextFit.h"
#include "figures/Enemy.h"
#include "level/GuideTexts.h"
#include "level/TileRules.h"

namespace {

const mv::Color4B kTextColour{240, 240, 236, 255};
const mv::Color4B kAccentColour{255, 193, 7, 255};
const mv::Color4B kCellColour{255, 255, 255, 28};
// Shares of the screen's shorter side.
constexpr float kMargin = 0.04f;
constexpr float kTitleSize = 0.075f;
constexpr float kLineSize = 0.036f;
constexpr float kFigureSize = 0.12f;
constexpr float kWaresHeight = 0.1f;
constexpr int kFitTries = 6;

// The hazard tiles as the maps draw them: cells of the tile sheet (its columns of 92 points).
constexpr const char* kTileSheet = "TileGameResources/tiles.png";
constexpr float kTile = 92.0f;
constexpr int kSheetColumns = 8;
// Pairs a hazard with a sample tile that carries it. The sample goes through TileRules::killerOf,
// so the guide keeps no list of its own of who dies where.
struct HazardPicture {
    Hazard hazard;
    TileRules tile;
    int cell;
};
// The flags follow the field order of TileRules: collidable, collectable, water, fire, spikes. A
// wrong position here would draw an icon under the wrong zombies.
const std::array<HazardPicture, 3> kHazards{{
    {Hazard::Water, {true, false, true, false, false}, 9},
    {Hazard::Fire, {true, false, false, true, false}, 11},
    {Hazard::Spikes, {true, false, false, false, true}, 12},
}};
constexpr std::array<const char*, 4> kWares{"tank1.png", "tank2.png", "tank3.png", "armor.png"};

float shorterSide(const mv::Size& visible) {
    return std::min(visible.width, visible.height);
}

/// A text label shrunk into `width` × `height`, centred at `at`.
mv::Label* addLine(mv::Node* page, const std::string& text, float size, mv::Color4B colour,
                   mv::Vec2 at, float width, float height) {
    // The floor of 1 keeps the font size positive on a tiny or empty screen.
    mv::Label* label = mv::Label::createWithTTF(text, PlayerGuide::kFont, std::max(size, 1.0f));
    if (label == nullptr)
        return nullptr;
    label->setTextColor(colour);
    // Shrinking comes before any measuring: create() passes y = 0 and moves the label once its
    // final height is known.
    mv::TextFit::shrinkInto(label, width, height);
    label->setPosition(at);
    page->addChild(label, 1);
    return label;
}

// The content size leaves out the node's own scale, so it is multiplied in. A label that could not
// be made counts as height 0, and its neighbours close the gap.
float shownHeight(const mv::Node* node) {
    return node ? node->getContentSize().height * node->getScale() : 0.0f;
}

/// `node` scaled uniformly to `side` along its longer side.
void scaleToSide(mv::Node* node, float side) {
    const mv::Size size = node->getContentSize();
    const float longer = std::max(size.width, size.height);
    // A node without extent keeps its scale, which avoids a division by zero.
    if (longer > 0)
        node->setScale(side / longer);
}

/// The rules as a left-aligned block in `box`, at the largest size tried that fits.
void addRules(mv::Node* page, const std::vector<std::string>& lines, const mv::Rect& box,
              float unit) {
    float size = unit * kLineSize;
    mv::Label* block = nullptr;
    for (int tries = 0; tries < kFitTries; ++tries) {
        // The attempt that was too tall leaves the page first, so only one block remains at the
        // end.
        if (block != nullptr)
            block->removeFromParent();
        const std::string text = mv::TextFit::wrap(lines, PlayerGuide::kFont, size, box.size.width);
        block = mv::Label::createWithTTF(text, PlayerGuide::kFont, size, mv::TextAlign::Left);
        if (block == nullptr)
            return;
        block->setTextColor(kTextColour);
        page->addChild(block, 1);
        const float height = block->getContentSize().height;
        if (height <= box.size.height || height <= 0)
            break;
        // A smaller font lowers the lines and also fits more words on each, so height falls
        // roughly with the square of the size; hence the root. A block 625 high in a box of 400
        // gives sqrt(0.64) * 0.98 = 0.784 of the size. One try never cuts below half.
        size *= std::max(0.5f, std::sqrt(box.size.height / height) * 0.98f);
    }
    // Catches a block that is still too large after the last try, or a single word wider than the
    // box.
    mv::TextFit::shrinkInto(block, box.size.width, box.size.height);
    const float s = block->getScale();
    // The position is the block's centre, so half of the scaled size is added to the left edge and
    // taken from the top edge.
    block->setPosition(box.minX() + block->getContentSize().width * s / 2,
                       box.maxY() - block->getContentSize().height * s / 2);
}

}  // namespace

mv::LayerColor* PlayerGuide::create(const mv::Size& visible, const std::string& languageCode) {
    mv::LayerColor* page = mv::LayerColor::create(kPageColour, visible.width, visible.height);
    if (page == nullptr)
        return nullptr;
    const GuideTexts& texts = GuideTexts::forLanguage(languageCode);
    const float unit = shorterSide(visible);
    const float margin = unit * kMargin;
    const float across = visible.width - 2 * margin;
    const float w = visible.width;
    const float h = visible.height;
    mv::Label* title = addLine(page, texts.title, unit * kTitleSize, kAccentColour, {w / 2, 0},
                               across, unit * 0.1f);
    if (title)
        title->setPositionY(h - margin - shownHeight(title) / 2);
    // Top of the space under the title. With a 1280 by 720 screen the margin is 28.8, and a title
    // 54 high leaves 720 - 43.2 - 54 = 622.8.
    const float below = h - 1.5f * margin - shownHeight(title);
    mv::Label* hint = addLine(page, texts.hazards, unit * kLineSize, kTextColour, {w / 2, 0},
                              across, unit * 0.06f);
    if (hint)
        hint->setPositionY(below - shownHeight(hint) / 2);
    const float kindsBottom = addKinds(page, visible, below - shownHeight(hint) - margin / 2);
    mv::Label* close = addLine(page, texts.close, unit * kLineSize, kAccentColour, {w / 2, 0},
                               across, unit * 0.06f);
    if (close)
        close->setPositionY(margin + shownHeight(close) / 2);
    const float waresY = margin * 1.5f + shownHeight(close) + unit * kWaresHeight / 2;
    addWares(page, visible, waresY, unit * kWaresHeight);
    const float rulesBottom = waresY + unit * kWaresHeight / 2 + margin / 2;
    // The rules come last because both edges of their box are results of the steps above. The
    // minimum height of 1 keeps the box valid when the cells and the wares meet.
    addRules(page, {texts.walk, texts.notice, texts.win, texts.coins, texts.shop},
             {margin, rulesBottom, across, std::max(kindsBottom - margin / 2 - rulesBottom, 1.0f)},
             unit);
    return page;
}

float PlayerGuide::addKinds(mv::Node* page, const mv::Size& visible, float top) {
    const float unit = shorterSide(visible);
    const int columns = visible.width >= visible.height ? 6 : 3;
    // Division rounded up: six kinds in three columns give (6 + 2) / 3 = 2 rows, and in six
    // columns 11 / 6 = 1.
    const int rows = (Enemy::kLastZombieType + columns - 1) / columns;
    const float margin = unit * kMargin;
    const float cellWidth = (visible.width - 2 * margin) / static_cast<float>(columns);
    const float figure = std::min(unit * kFigureSize, cellWidth * 0.6f);
    const float icon = figure * 0.4f;
    const float cellHeight = figure + icon + margin;
    // Figures change the shared walk flag as they are made and brought to rest.
    const bool walkingBefore = walking;
    for (int kind = 1; kind <= Enemy::kLastZombieType; ++kind) {
        const int column = (kind - 1) % columns;
        const int row = (kind - 1) / columns;
        const float x = margin + cellWidth * (static_cast<float>(column) + 0.5f);
        const float cellTop = top - cellHeight * static_cast<float>(row);
        mv::LayerColor* cell =
            mv::LayerColor::create(kCellColour, cellWidth * 0.9f, cellHeight - margin * 0.3f);
        // The layer is placed by its lower left corner. Its top lands on cellTop, and 0.3 of a
        // margin stays free below it as the gap between rows.
        cell->setPosition(x - cellWidth * 0.45f, cellTop - cellHeight + margin * 0.3f);
        page->addChild(cell, 0);
        if (Enemy* zombie = Enemy::create(kind)) {
            zombie->resetLayers();
            scaleToSide(zombie, figure);
            zombie->setRotation(-90.0f);  // facing up the page
            zombie->setPosition(x, cellTop - figure / 2 - margin * 0.3f);
            page->addChild(zombie, 1);
        }
        std::vector<const HazardPicture*> killers;
        for (const HazardPicture& hazard : kHazards)
            if (hazard.tile.killerOf(kind) == hazard.hazard)
                killers.push_back(&hazard);
        const float iconsY = cellTop - figure - margin * 0.3f - icon / 2;
        // Centres the row of icons, which stand 1.2 icons apart: two sit at x - 0.6 and x + 0.6
        // icons, three at x - 1.2, x and x + 1.2.
        const float start = x - (static_cast<float>(killers.size()) - 1) * icon * 0.6f;
        for (size_t i = 0; i < killers.size(); ++i) {
            const int cellIndex = killers[i]->cell;
            // Turns a cell number into its place on the sheet: cell 11 is column 3, row 1, so the
            // rectangle starts at (276, 92).
            const mv::Rect rect(static_cast<float>(cellIndex % kSheetColumns) * kTile,
                                static_cast<float>(cellIndex / kSheetColumns) * kTile, kTile,
                                kTile);
            if (mv::Sprite* tile = mv::Sprite::create(kTileSheet, rect)) {
                scaleToSide(tile, icon);
                tile->setPosition(start + static_cast<float>(i) * icon * 1.2f, iconsY);
                page->addChild(tile, 1);
            }
        }
    }
    walking = walkingBefore;
    return top - cellHeight * static_cast<float>(rows);
}

void PlayerGuide::addWares(mv::Node* page, const mv::Size& visible, float y, float height) {
    // Four wares divide the width into five steps, but on wide screens the height caps the step so
    // the row stays together.
    const float step = std::min(visible.width / (kWares.size() + 1.0f), height * 2.2f);
    const float first = visible.width / 2 - step * (static_cast<float>(kWares.size()) - 1) / 2;
    for (size_t i = 0; i < kWares.size(); ++i) {
        mv::Sprite* ware = mv::Sprite::create(kWares[i]);
        // A missing picture leaves its slot empty; the others keep their places.
        if (ware == nullptr)
            continue;
        // The limit of 0.9 of a step keeps neighbours from touching on narrow screens.
        scaleToSide(ware, std::min(height, step * 0.9f));
        ware->setPosition(first + step * static_cast<float>(i), y);
        page->addChild(ware, 1);
    }
}
