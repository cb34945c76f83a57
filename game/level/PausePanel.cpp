/*
 * Builds the pause panel as a tree of nodes from a snapshot of the level's state; nothing here
 * updates it afterwards. `create` makes the coloured layer and then hangs the counters, the menu
 * and the map on it, placing them by fractions of the visible size. The view marker and radar dots
 * are children of the map picture, so they share its space and scale. A picture or label that
 * can't be created costs its own piece and whatever is placed by it, and the rest of the panel
 * still appears.
 */
#include "level/PausePanel.h"

#include <string>

#include "core/menus/Menu.h"
#include "core/menus/MenuItemImage.h"
#include "core/menus/MenuItemSprite.h"
#include "core/menus/MenuItemToggle.h"
#include "core/nodes/Label.h"
#include "core/nodes/Sprite.h"
#include "screens/ScreenLayout.h"

namespace {

const mv::Color4B kPanelColour{210, 210, 210, 230};
const mv::Color4B kTextColour{0, 0, 0, 255};
constexpr const char* kFont = "fonts/DIGITALDREAM.ttf";
constexpr float kFontSize = 35.0f;
constexpr const char* kSoundCells = "sounds.png";
// Side of one square cell in the picture. The sound cells lie at y = 0 and the music cells at y =
// 192, each with "on" at x = 0 and "off" at x = 192.
constexpr float kCell = 192.0f;

// Global z-orders: the panel draws over the whole level, its contents over
// the panel and the radar dots over the map picture.
constexpr float kPanelGlobalZ = 0.5f;
constexpr float kContentGlobalZ = 0.6f;
// Global order outranks the local orders below: a dot has local order 2 against the marker's 3,
// yet draws over it.
constexpr float kDotGlobalZ = 0.7f;

constexpr int kLabelZ = 3;
constexpr int kIconZ = 2;
constexpr int kMenuZ = 3;
constexpr int kMapZ = 2;
constexpr int kMarkerZ = 3;
constexpr int kDotZ = 2;
// A dot is one fifteenth of the map picture wide, whatever the size of its own image.
constexpr float kDotsPerMapWidth = 15.0f;

// Makes a label drawn `height` tall by scaling the text: one 40 high that should be 20 gets scale
// 0.5. Its content size stays unscaled, so callers that need the drawn size multiply by the scale.
mv::Label* counterLabel(const std::string& text, float height) {
    mv::Label* label = mv::Label::createWithTTF(text, kFont, kFontSize);
    if (!label)
        return nullptr;
    label->setTextColor(kTextColour);
    label->setGlobalZOrder(kContentGlobalZ);
    if (label->getContentSize().height > 0)
        label->setScale(height / label->getContentSize().height);
    return label;
}

// The images do the drawing, so they have to carry the global order that lifts them over the
// panel. An item may lack either image.
void liftImages(mv::MenuItemSprite* item, float globalZ) {
    for (mv::Node* image : {item->getNormalImage(), item->getSelectedImage()})
        if (image)
            image->setGlobalZOrder(globalZ);
}

mv::MenuItemImage* button(const char* normal, const char* selected, mv::MenuItem::Callback callback,
                          float width, const mv::Vec2& at) {
    mv::MenuItemImage* item = mv::MenuItemImage::create(normal, selected, std::move(callback));
    if (!item)
        return nullptr;
    // One factor for both axes: the button gets the asked width and its height follows the
    // picture's proportions.
    if (item->getContentSize().width > 0)
        item->setScale(width / item->getContentSize().width);
    item->setPosition(at);
    liftImages(item, kContentGlobalZ);
    return item;
}

// Makes one face of a toggle. Both sprites show the same cell, so pressing it changes nothing
// visible, and the callback is null because the toggle around it takes the handler.
mv::MenuItemSprite* cellItem(const mv::Vec2& cell) {
    const mv::Rect rect(cell.x, cell.y, kCell, kCell);
    mv::Sprite* normal = mv::Sprite::create(kSoundCells, rect);
    mv::Sprite* selected = mv::Sprite::create(kSoundCells, rect);
    if (!normal || !selected)
        return nullptr;
    mv::MenuItemSprite* item = mv::MenuItemSprite::create(normal, selected, nullptr);
    if (item)
        liftImages(item, kContentGlobalZ);
    return item;
}

// A two-state toggle: state 0 shows `onCell`, state 1 `offCell`.
mv::MenuItemToggle* toggle(const mv::Vec2& onCell, const mv::Vec2& offCell, bool on,
                           mv::MenuItem::Callback callback, float height, const mv::Vec2& at) {
    mv::MenuItemSprite* onItem = cellItem(onCell);
    mv::MenuItemSprite* offItem = cellItem(offCell);
    // The selected index stands for on or off, so a toggle with a single face would be wrong;
    // without both there is none.
    if (!onItem || !offItem)
        return nullptr;
    mv::MenuItemToggle* item = mv::MenuItemToggle::create(std::move(callback), {onItem, offItem});
    if (!item)
        return nullptr;
    const float unscaled = item->getBoundingBox().size.height;
    if (unscaled > 0)
        item->setScale(height / unscaled);
    item->setPosition(at);
    // Matches the face to the current setting; index 0 is the "on" cell.
    item->setSelectedIndex(on ? 0 : 1);
    return item;
}

// The point with x and y scaled by by.x and by.y.
mv::Vec2 scaled(const mv::Vec2& p, const mv::Vec2& by) {
    return mv::Vec2(p.x * by.x, p.y * by.y);
}
}  // namespace

mv::LayerColor* PausePanel::create(const Content& content, const Handlers& handlers) {
    const mv::Size& visible = content.visible;
    mv::LayerColor* panel = mv::LayerColor::create(kPanelColour, visible.width, visible.height);
    if (!panel)
        return nullptr;
    // The panel lives in level coordinates, so it is moved to where the screen now looks: a view
    // centred at (500, 300) with 800 by 480 visible puts its corner at (100, 60).
    panel->setPosition(content.viewCentre.x - visible.width / 2,
                       content.viewCentre.y - visible.height / 2);
    panel->setTag(kTag);
    panel->setGlobalZOrder(kPanelGlobalZ);
    addCounters(panel, content);
    addMenu(panel, content, handlers);
    addMap(panel, content);
    return panel;
}

void PausePanel::addCounters(mv::LayerColor* panel, const Content& content) {
    const float w = content.visible.width;
    const float height = ScreenLayout::sizeBase(content.visible) / 20;

    std::string kills = std::to_string(content.killed) + " / " + std::to_string(content.total);
    if (mv::Label* label = counterLabel(kills, height)) {
        // The kills sit an eighth of the width from the left and the coins an eighth from the
        // right, at heights found the same way.
        label->setPosition(w / 8, label->getContentSize().height / 2 + 40);
        panel->addChild(label, kLabelZ);
    }

    mv::Label* coins = counterLabel(std::to_string(content.coins), height);
    if (!coins)
        return;
    coins->setPosition(7 * w / 8, coins->getContentSize().height / 2 + 40);
    panel->addChild(coins, kLabelZ);

    mv::Sprite* icon = mv::Sprite::create("TileGameResources/coin.png");
    if (!icon)
        return;
    // The icon sits just left of the counter and is as tall as the counter is drawn.
    const float shownHeight = coins->getContentSize().height * coins->getScale();
    // Steps left from the counter's middle by half its drawn width and one unscaled icon width. A
    // counter at x = 700, 60 wide at scale 0.5, with a 48-wide icon, gives 700 - 15 - 48 = 637.
    icon->setPosition(coins->getPositionX() -
                          coins->getContentSize().width * coins->getScale() / 2 -
                          icon->getContentSize().width,
                      coins->getPositionY());
    if (icon->getContentSize().height > 0)
        icon->setScale(shownHeight / icon->getContentSize().height);
    icon->setGlobalZOrder(kContentGlobalZ);
    panel->addChild(icon, kIconZ);
}

void PausePanel::addMenu(mv::LayerColor* panel, const Content& content, const Handlers& handlers) {
    const float w = content.visible.width;
    const float h = content.visible.height;
    std::vector<mv::MenuItem*> items;
    // Drops items that could not be made, so the menu gets no null entry and the other buttons
    // still work.
    auto keep = [&items](mv::MenuItem* item) {
        if (item)
            items.push_back(item);
    };
    keep(button("home.png", "homeSel.png", handlers.home, w / 4, mv::Vec2(w / 5, h / 2)));
    keep(button("play1.png", "play1Sel.png", handlers.resume, w / 4, mv::Vec2(4 * w / 5, h / 2)));
    const float s = ScreenLayout::sizeBase(content.visible);
    keep(toggle(mv::Vec2(0, 0), mv::Vec2(kCell, 0), content.soundOn, handlers.sound, s / 6,
                mv::Vec2(w / 2, h / 4)));
    keep(toggle(mv::Vec2(0, kCell), mv::Vec2(kCell, kCell), content.musicOn, handlers.music, s / 6,
                mv::Vec2(w / 2, 3 * h / 4)));
    mv::Menu* menu = mv::Menu::createWithArray(items);
    if (!menu)
        return;
    // At the panel's origin, the item positions given above count from the panel's own corner.
    menu->setPosition(0, 0);
    panel->addChild(menu, kMenuZ);
}

void PausePanel::addMap(mv::LayerColor* panel, const Content& content) {
    const float w = content.visible.width;
    const float h = content.visible.height;
    mv::Sprite* map = mv::Sprite::create("map.png");
    if (!map)
        return;
    const mv::Size picture = map->getContentSize();
    // These sizes are divisors below; a zero would give infinite scales, so the map is left out
    // before it is added.
    if (picture.width <= 0 || picture.height <= 0 || content.levelSize.width <= 0 ||
        content.levelSize.height <= 0)
        return;
    // Drawn a fifth of the size base tall, with the width in proportion.
    map->setScale(ScreenLayout::sizeBase(content.visible) / 5 / picture.height);
    map->setPosition(w / 2, h / 2);
    map->setGlobalZOrder(kContentGlobalZ);
    panel->addChild(map, kMapZ);

    // Level points map into the picture's own space; its scale applies to all in it.
    const mv::Vec2 toPicture(picture.width / content.levelSize.width,
                             picture.height / content.levelSize.height);
    // Both take positions through the same factors: a picture 400 wide for a level 2000 wide has x
    // factor 0.2, so level x 1500 lands at 300.
    addViewMarker(map, content, toPicture);
    addRadarDots(map, content, toPicture, picture);
}

void PausePanel::addViewMarker(mv::Sprite* map, const Content& content, mv::Vec2 toPicture) {
    mv::Sprite* marker = mv::Sprite::create("map_dot.png");
    if (!marker)
        return;
    const mv::Size size = marker->getContentSize();
    marker->setPosition(scaled(content.viewCentre, toPicture));
    // The screen mapped into the picture: on a map smaller than the screen the
    // marker reaches past the picture, over the sand the screen shows beside it.
    const mv::Vec2 shown =
        scaled(mv::Vec2(content.visible.width, content.visible.height), toPicture);
    // Scales each axis on its own, so the marker covers exactly the area on screen: 800 visible
    // points at factor 0.2 make 160, and a marker image 80 wide gets x scale 2.
    if (size.width > 0 && size.height > 0)
        marker->setScale(shown.x / size.width, shown.y / size.height);
    marker->setGlobalZOrder(kContentGlobalZ);
    map->addChild(marker, kMarkerZ);
}

void PausePanel::addRadarDots(mv::Sprite* map, const Content& content, mv::Vec2 toPicture,
                              const mv::Size& picture) {
    // Without the radar the list is empty and no dot is added.
    for (const mv::Vec2& zombie : content.radarDots) {
        mv::Sprite* dot = mv::Sprite::create("zombie_dot.png");
        if (!dot)
            return;
        dot->setPosition(scaled(zombie, toPicture));
        // Sized in the picture's own space: a picture 300 wide gives dots 20 wide, which then
        // shrink or grow with the map's scale.
        if (dot->getContentSize().width > 0)
            dot->setScale(picture.width / kDotsPerMapWidth / dot->getContentSize().width);
        dot->setGlobalZOrder(kDotGlobalZ);
        map->addChild(dot, kDotZ);
    }
}
