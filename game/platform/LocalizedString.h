#pragma once
// Localised texts: a key looked up in the language file of the device language.

#include <string>

/// The text for `key` in the device language, or the key itself when no text exists.
/// `comment` is an English wording for translators and is ignored.
std::string LocalizedString(const char* key, const char* comment);

/// Empties the text cache; the next lookup reads a language file again.
void PurgeLocalizedStringCache();

/// The language file for a device language code, for example "Localized_de" for "de".
std::string localizedFileForLanguage(const std::string& code);
