/*
 * Looks up display texts by key in the file for the device's language. The first lookup picks the
 * file, parses it and fills a cache shared by the whole process; later lookups read that cache
 * alone. A key without a text is returned itself, so callers get something to show. After a change
 * of language the cache must be purged, or the old texts stay.
 */
#include "platform/LocalizedString.h"

#include <array>
#include <map>

#include "platform/LocalizedTextParser.h"
#include "platform/Utf8.h"
#include "system/FileUtils.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace {

constexpr const char* kLogTag = "LocalizedString";
constexpr const char* kDefaultFile = "Localized_en";

struct LanguageFile {
    const char* lower;
    const char* upper;
    const char* file;
};

// Later rows override earlier ones, so "zh_TW" ends at the traditional file.
constexpr std::array<LanguageFile, 14> kLanguageFiles{{
    {"en", "EN", "Localized_en"},
    {"lt", "LT", "Localized_lt"},
    {"de", "DE", "Localized_de"},
    {"it", "IT", "Localized_it"},
    {"ru", "RU", "Localized_ru"},
    {"pl", "PL", "Localized_pl"},
    {"fr", "FR", "Localized_fr"},
    {"es", "ES", "Localized_es"},
    {"pt", "PT", "Localized_pt"},
    {"nb", "NB", "Localized_no"},
    {"ja", "JA", "Localized_jp"},
    {"ko", "KO", "Localized_ko"},
    {"zh", "ZH", "Localized_cn"},
    {"tw", "TW", "Localized_cn_traditional"},
}};

// The map is created on first use and shared by lookup and purge; an empty map means "not loaded
// yet".
std::map<std::string, std::string>& cache() {
    static std::map<std::string, std::string> texts;
    return texts;
}

// Reads the language file; a missing or malformed file is logged and read as empty.
std::string readLanguageFile(const std::string& file) {
    const std::string path = mv::FileUtils::fullPathForFilename(file);
    if (path.empty()) {
        mv::Log::warn(kLogTag, "language file \"" + file + "\" not found; keys are shown instead");
        return {};
    }
    std::string content = mv::FileUtils::getStringFromFile(path);
    if (!isValidUtf8(content)) {
        mv::Log::warn(kLogTag, "language file \"" + path + "\" is not valid UTF-8");
    }
    return content;
}

}  // namespace

std::string localizedFileForLanguage(const std::string& code) {
    std::string file = kDefaultFile;
    // Each row's codes have two letters, so a shorter code can't match.
    if (code.size() < 2) {
        return file;
    }
    for (const LanguageFile& row : kLanguageFiles) {
        if (code.find(row.lower) != std::string::npos ||
            code.find(row.upper) != std::string::npos) {
            // No break here, because the last matching row has to win.
            file = row.file;
        }
    }
    return file;
}

std::string LocalizedString(const char* key, const char* /*comment*/) {
    const std::string requested = key != nullptr ? key : "";
    const std::string file = localizedFileForLanguage(mv::Platform::languageCode());
    auto& texts = cache();
    // Once texts are loaded, `file` is no longer used.
    if (!texts.empty()) {
        auto found = texts.find(requested);
        // An entry with an empty text counts as missing, so the key is returned.
        return found != texts.end() && !found->second.empty() ? found->second : requested;
    }
    LocalizedTextParser::Result parsed =
        LocalizedTextParser::parse(readLanguageFile(file), requested);
    // The parser has already picked out the requested text, so this first call needs no search in
    // the map.
    texts = std::move(parsed.texts);
    return parsed.answer.empty() ? requested : parsed.answer;
}

// Makes the next lookup ask for the language again and reread its file.
void PurgeLocalizedStringCache() {
    cache().clear();
}
