#pragma once
// Which of the game's fourteen languages a language code asks for, as users
// and systems write codes: "de", "pt-BR", "zh-Hant", "zh_TW.UTF-8", "no".

#include <string>

namespace morvanta::desktop {

/// The closest of the fourteen languages to a code, as the short code the
/// game's language table reads without doubt ("de", "nb", "zh", "zh_TW").
class LanguageChoice {
  public:
    /// The language used when a code names none of the fourteen.
    static constexpr const char* kFallback = "en";

    /// What a code comes to.
    struct Choice {
        /// The short code of one of the fourteen languages.
        std::string code;
        /// False when the code named none of them (the fallback was taken).
        bool known = true;
    };

    /// The choice for `code`: a language (two or three letters, any case),
    /// then optional script ("Hant", "Hans") and region ("BR", "TW", "419")
    /// parts after '-' or '_', then an optional ".encoding" and "@modifier".
    /// "no" and "nn" come to Norwegian ("nb"); Chinese in the traditional
    /// script, or of Taiwan, Hong Kong or Macao, to "zh_TW". "", "C" and
    /// "POSIX" are English and known.
    static Choice closest(const std::string& code);
};

}  // namespace morvanta::desktop
