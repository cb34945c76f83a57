#pragma once
// The player's guide in each of the game's fourteen languages: the rules of
// play in a few lines.

#include <string>

/// The guide's texts in one language.
struct GuideTexts {
    /// The language file whose language these are ("Localized_de").
    const char* languageFile;
    /// The guide's heading.
    const char* title;
    /// Above the zombie kinds: the hazards under each kind kill it.
    const char* hazards;
    /// How the hero walks.
    const char* walk;
    /// The five-tile notice and the touch that loses a level.
    const char* notice;
    /// How a level is won.
    const char* win;
    /// Coins count only on a win.
    const char* coins;
    /// What the shop sells: the models and the radar.
    const char* shop;
    /// How the guide closes.
    const char* close;

    /// The texts for a device language code, chosen as the game's language
    /// files are (English for a language without a file).
    static const GuideTexts& forLanguage(const std::string& code);
};
