#include "LanguageChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

namespace morvanta::desktop {
namespace {

constexpr const char* kTraditionalChinese = "zh_TW";

/// A language's names (two-letter, then three-letter ones) and the short code it comes to.
struct Language {
    std::array<std::string_view, 4> names;
    const char* code;
};

// ISO 639-1 codes first, then the ISO 639-2 ones (bibliographic and terminology).
constexpr std::array<Language, 13> kLanguages{{
    {{"en", "eng"}, "en"},
    {{"lt", "lit"}, "lt"},
    {{"de", "deu", "ger"}, "de"},
    {{"it", "ita"}, "it"},
    {{"ru", "rus"}, "ru"},
    {{"pl", "pol"}, "pl"},
    {{"fr", "fra", "fre"}, "fr"},
    {{"es", "spa"}, "es"},
    {{"pt", "por"}, "pt"},
    // Norwegian: the macrolanguage, Bokmål and Nynorsk all read Bokmål.
    {{"nb", "no", "nn", "nob"}, "nb"},
    {{"ja", "jpn"}, "ja"},
    {{"ko", "kor"}, "ko"},
    {{"zh", "zho", "chi"}, "zh"},
}};

/// Regions where Chinese is written in the traditional script.
constexpr std::array<std::string_view, 3> kTraditionalRegions{"tw", "hk", "mo"};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

/// The code without ".encoding" and "@modifier", split at '-' and '_', in lower case.
std::vector<std::string> partsOf(const std::string& code) {
    const std::string_view bare = std::string_view(code).substr(0, code.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= bare.size()) {
        const size_t end = std::min(bare.find_first_of("-_", start), bare.size());
        parts.push_back(lower(bare.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

/// Chinese: the script decides when it is named, else the region.
const char* chineseOf(const std::vector<std::string>& parts) {
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hant") {
            return kTraditionalChinese;
        }
        if (parts[i] == "hans") {
            return "zh";
        }
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        if (std::find(kTraditionalRegions.begin(), kTraditionalRegions.end(), parts[i]) !=
            kTraditionalRegions.end()) {
            return kTraditionalChinese;
        }
    }
    return "zh";
}

}  // namespace

LanguageChoice::Choice LanguageChoice::closest(const std::string& code) {
    const std::vector<std::string> parts = partsOf(code);
    const std::string& language = parts.front();
    const bool none = language.empty() || language == "c" || language == "posix";
    if (none && parts.size() == 1) {
        return {kFallback, true};
    }
    // "tw" alone has long meant traditional Chinese to this game's own table.
    if (language == "tw" && parts.size() == 1) {
        return {kTraditionalChinese, true};
    }
    for (const Language& each : kLanguages) {
        // The names' unused places are empty: an empty language matches none.
        if (language.empty() ||
            std::find(each.names.begin(), each.names.end(), language) == each.names.end()) {
            continue;
        }
        if (std::string_view(each.code) == "zh") {
            return {chineseOf(parts), true};
        }
        return {each.code, true};
    }
    return {kFallback, false};
}

}  // namespace morvanta::desktop
