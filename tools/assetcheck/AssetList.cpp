/*
 * Builds a fixed list of asset paths, each with its kind and, for some images, a rule on size or
 * pixels. AssetList::all() passes one vector through the helpers in turn, and each appends its
 * group at the end, so the order of the calls is the order of the table. That order matters inside
 * addTexts. Paths are relative to the assets folder and are only written down here; no file is
 * opened.
 */
#include "AssetList.h"

namespace morvanta::tools {

namespace {

// Ends in a slash, so a file name can be appended to it directly.
const char* const kTgr = "TileGameResources/";

// These entries keep the AssetEntry defaults: rule Any and a width and height of 0, so no size is
// asked of them.
void addImages(std::vector<AssetEntry>& list, std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        list.push_back({path, AssetKind::Image});
    }
}

// Each picture added here carries the FigureSize rule, so they must all share the size of the base
// image.
void addFigures(std::vector<AssetEntry>& list) {
    const std::string base = kTgr;
    auto part = [&](const std::string& name) {
        list.push_back({base + name, AssetKind::Image, ImageRule::FigureSize});
    };
    // AssetList::figureBase() spells out this same path, so the two have to change together.
    part("zombie1.png");
    // Tank 0 is what an unwritten setting formats; 1 to 3 are the three models.
    for (int tank = 0; tank <= 3; ++tank) {
        part("player_right_foot_" + std::to_string(tank) + ".png");
        part("player_left_foot_" + std::to_string(tank) + ".png");
    }
    // The arms and the head have no tank number: the player has one set for all tanks, and the
    // same five names serve every zombie kind below.
    const char* parts[] = {"right_arm", "left_arm", "right_arm1", "left_arm1", "head"};
    for (const char* name : parts) {
        part(std::string("player_") + name + ".png");
    }
    // Each kind adds seven files, two feet and five parts; kind 2 starts with
    // "zombie2_right_foot.png".
    for (int kind = 1; kind <= 6; ++kind) {
        const std::string zombie = "zombie" + std::to_string(kind) + "_";
        part(zombie + "right_foot.png");
        part(zombie + "left_foot.png");
        for (const char* name : parts) {
            part(zombie + name + ".png");
        }
    }
    for (const char* death : {"zombie_blood.png", "zombie_blood1.png", "zombie_burned.png"}) {
        part(death);
    }
}

void addLevelImages(std::vector<AssetEntry>& list) {
    const std::string base = kTgr;
    // For this entry 92 by 92 is the size of the whole picture, while for the two tile sheets
    // below it is the size of one tile.
    list.push_back({base + "empty_92.png", AssetKind::Image, ImageRule::Transparent, 92, 92});
    list.push_back({base + "tiles.png", AssetKind::Image, ImageRule::TileSheet, 92, 92});
    list.push_back({base + "meta_tiles.png", AssetKind::Image, ImageRule::TileSheet, 92, 92});
    for (const char* name :
         {"fire.png", "wave.png", "circle_1.png", "circle_2.png", "coin.png", "blood.png"}) {
        list.push_back({base + name, AssetKind::Image});
    }
}

void addScreens(std::vector<AssetEntry>& list) {
    // A picture despite its name, so it is listed with the images and not in addSounds.
    list.push_back({"sounds.png", AssetKind::Image, ImageRule::FixedSize, 384, 384});
    addImages(list,
              {"background.jpg",    "moreAppsPlay.png", "moreAppsPlaySel.png", "play1.png",
               "play1Sel.png",      "setupBtn.png",     "setupBtnSel.png",     "privacyBtn.png",
               "privacyBtnSel.png", "pauseBtn.png",     "pauseBtnSel.png",     "home.png",
               "homeSel.png",       "map.png",          "map_dot.png",         "zombie_dot.png",
               "levelBtn.png",      "levelBtnDis.png",  "levelBtnSel.png",     "exit.png",
               "exitSel.png",       "laimejo.png",      "pralaimejo.png",      "playNext.png",
               "playNextSel.png",   "replay.png",       "replaySel.png",       "armor.png",
               "armorDis.png",      "armorSel.png",     "bought.png",          "inn-app.png",
               "inn-appSel.png",    "selector.png",     "tank1.png",           "tank1Sel.png",
               "tank2.png",         "tank2Dis.png",     "tank2Sel.png",        "tank3.png",
               "tank3Dis.png",      "tank3Lock.png",    "tank3Sel.png"});
}

// Names are kept letter for letter, with their spaces and mixed case such as "CASH1.WAV", because
// a case-sensitive file system would not find another spelling.
void addSounds(std::vector<AssetEntry>& list) {
    for (const char* name :
         {"coin.wav", "coin2.wav", "Water.wav", "Guttural Snarl 02.wav", "Gorilla Snarl 02.wav",
          "fire.wav", "step.wav", "Sword Impact Through Flesh 01.wav", "tank background.mp3",
          "CASH1.WAV", "TADA.wav", "losing_sound.wav"}) {
        list.push_back({std::string("audio/") + name, AssetKind::Sound});
    }
}

void addTexts(std::vector<AssetEntry>& list) {
    // The language files come first: the menu font is checked against their texts.
    for (const char* code : {"en", "lt", "de", "it", "ru", "pl", "fr", "es", "pt", "no", "jp", "ko",
                             "cn", "cn_traditional"}) {
        // The language files have no extension: "en" gives "Localized_en".
        list.push_back({std::string("Localized_") + code, AssetKind::Language});
    }
    list.push_back({"fonts/DIGITALDREAM.ttf", AssetKind::DigitFont});
    list.push_back({"fonts/menu.ttf", AssetKind::TextFont});
    list.push_back({"privacy.html", AssetKind::Page});
}

}  // namespace

const std::vector<AssetEntry>& AssetList::all() {
    // The lambda runs once, on the first call, and the language makes that initialisation
    // thread-safe. The returned reference stays valid until static objects are destroyed at exit.
    static const std::vector<AssetEntry> entries = [] {
        std::vector<AssetEntry> list;
        addFigures(list);
        addLevelImages(list);
        addScreens(list);
        addSounds(list);
        addTexts(list);
        return list;
    }();
    return entries;
}

}  // namespace morvanta::tools
