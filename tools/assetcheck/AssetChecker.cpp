/*
 * Walks the asset table once, opens each file with the SDL library for its kind and gathers one
 * text per fault instead of stopping at the first. checkAll brackets the walk with library start
 * and shutdown, and check sends each entry to the method for its kind. Some checks lean on earlier
 * entries: the figure base image sets the size for the other figure parts, and language files
 * supply the characters a text font must have. The order of the table therefore matters.
 */
#include "AssetChecker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <utility>

#include "LanguageFile.h"
#include "sdl/SdlFileStream.h"
#include "system/FileUtils.h"
#include "system/RegularFile.h"

namespace morvanta::tools {

namespace {

// The texts that must be present in every language file.
constexpr const char* kLanguageKeys[] = {"show_rewarded_ad", "close"};

// Converting to RGBA32 first puts alpha in the fourth byte of each pixel, whatever the file's own
// format. If the conversion fails the answer is false, so the image is reported rather than
// passed.
bool allTransparent(SDL_Surface* image) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return false;
    }
    bool clear = true;
    for (int y = 0; y < rgba->h && clear; ++y) {
        // Rows are stepped by pitch, which may be larger than four times the width.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && clear; ++x) {
            clear = row[x * 4 + 3] == 0;
        }
    }
    SDL_FreeSurface(rgba);
    return clear;
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// An MP3 starts with an ID3 tag or an MPEG audio frame sync.
bool looksLikeMp3(const std::string& bytes) {
    if (bytes.rfind("ID3", 0) == 0) {
        return true;
    }
    // The sync is eleven set bits: all of the first byte and the top three of the second. Bytes FF
    // FB pass, since FB & E0 is E0; FF 1F fails. The casts matter because a signed char holding FF
    // would compare as -1.
    return bytes.size() > 1 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

// The file's bytes; empty when it is no regular file or too large to be an asset.
std::string readBytes(const std::string& path) {
    // The reason is dropped, so callers cannot tell an unreadable file from an empty one; readText
    // reports both as "is empty".
    std::string fault;
    return mv::RegularFile::readWhole(path, mv::FileUtils::kMaxFileBytes, fault).value_or("");
}

// A stream on a regular file, or null with `why` set (a pipe never blocks the check).
SDL_RWops* openStream(const std::string& path, std::string& why) {
    return mv::SdlFileStream::open(path, mv::RegularFile::Access::Read, why);
}

}  // namespace

AssetChecker::AssetChecker(std::string root) : _root(std::move(root)) {}

std::string AssetChecker::fullPath(const std::string& path) const {
    return _root + "/" + path;
}

void AssetChecker::fault(const AssetEntry& entry, const std::string& what) {
    _faults.push_back(entry.path + ": " + what);
}

std::vector<std::string> AssetChecker::checkAll() {
    _faults.clear();
    SDL_Init(SDL_INIT_AUDIO);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    Mix_Init(MIX_INIT_MP3);
    TTF_Init();
    // A machine without an audio device is no fault; the flag makes checkSound fall back to checks
    // that need no device.
    _audioOpen = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    for (const AssetEntry& entry : AssetList::all()) {
        check(entry);
    }
    if (_audioOpen) {
        Mix_CloseAudio();
    }
    // The libraries close in the reverse order of their start, with SDL itself last.
    TTF_Quit();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
    return _faults;
}

void AssetChecker::check(const AssetEntry& entry) {
    // A folder under the asset's name counts as missing too. Returning here keeps one absent file
    // from giving a second fault when it is opened.
    if (!std::filesystem::is_regular_file(fullPath(entry.path))) {
        fault(entry, "missing");
        return;
    }
    switch (entry.kind) {
        case AssetKind::Image:
            checkImage(entry);
            break;
        case AssetKind::Sound:
            checkSound(entry);
            break;
        case AssetKind::DigitFont:
            checkFont(entry, U"0123456789 /");
            break;
        case AssetKind::TextFont:
            // Only languages checked before this entry have added their characters, so a font
            // listed ahead of a language is not held to that language's texts.
            checkFont(entry, _languageCharacters);
            break;
        case AssetKind::Language:
            checkLanguage(entry);
            break;
        case AssetKind::Page:
            checkPage(entry);
            break;
    }
}

void AssetChecker::checkImage(const AssetEntry& entry) {
    std::string why;
    SDL_RWops* source = openStream(fullPath(entry.path), why);
    // The argument 1 hands the stream to the loader, which closes it even when decoding fails. The
    // other loaders below are called the same way, so no path here closes a stream itself.
    SDL_Surface* image = source == nullptr ? nullptr : IMG_Load_RW(source, 1);
    if (image == nullptr) {
        fault(entry, source == nullptr ? "cannot be opened: " + why
                                       : std::string("does not decode: ") + IMG_GetError());
        return;
    }
    const int w = image->w;
    const int h = image->h;
    const bool fixed = entry.rule == ImageRule::FixedSize || entry.rule == ImageRule::Transparent;
    if (fixed && (w != entry.width || h != entry.height)) {
        fault(entry, "is " + sizeText(w, h) + ", expected " + sizeText(entry.width, entry.height));
    }
    if (entry.rule == ImageRule::Transparent && !allTransparent(image)) {
        fault(entry, "is not fully transparent");
    }
    // The tile size must not be zero for a TileSheet entry, as it is the divisor, and AssetEntry
    // defaults it to 0. With 48 x 48 tiles, a sheet 100 wide leaves 4 over and is a fault.
    if (entry.rule == ImageRule::TileSheet && (w % entry.width != 0 || h % entry.height != 0)) {
        fault(entry, "is " + sizeText(w, h) + ", not whole tiles of " +
                         sizeText(entry.width, entry.height));
    }
    if (entry.rule == ImageRule::FigureSize) {
        // The base image is the measure and is not compared with anything. A figure part checked
        // before it would be compared with 0 x 0.
        if (entry.path == AssetList::figureBase()) {
            _figureWidth = w;
            _figureHeight = h;
        } else if (w != _figureWidth || h != _figureHeight) {
            fault(entry, "is " + sizeText(w, h) + ", the figure is " +
                             sizeText(_figureWidth, _figureHeight));
        }
    }
    SDL_FreeSurface(image);
}

void AssetChecker::checkSound(const AssetEntry& entry) {
    const std::string path = fullPath(entry.path);
    if (_audioOpen) {
        std::string why;
        SDL_RWops* source = openStream(path, why);
        Mix_Chunk* chunk = source == nullptr ? nullptr : Mix_LoadWAV_RW(source, 1);
        if (chunk == nullptr) {
            fault(entry, source == nullptr ? "cannot be opened: " + why
                                           : std::string("does not decode: ") + Mix_GetError());
            return;
        }
        Mix_FreeChunk(chunk);
        return;
    }
    // Without an audio device: WAVs through SDL itself, MP3s by their header.
    if (path.ends_with(".mp3")) {
        if (!looksLikeMp3(readBytes(path))) {
            fault(entry, "is not an MP3 file");
        }
        return;
    }
    // The format and length are only there because SDL demands them; loading without an error is
    // the whole test.
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    std::string why;
    SDL_RWops* source = openStream(path, why);
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &format, &buffer, &length) == nullptr) {
        fault(entry, source == nullptr ? "cannot be opened: " + why
                                       : std::string("does not decode: ") + SDL_GetError());
        return;
    }
    SDL_FreeWAV(buffer);
}

void AssetChecker::checkFont(const AssetEntry& entry, const std::u32string& needed) {
    std::string why;
    SDL_RWops* source = openStream(fullPath(entry.path), why);
    TTF_Font* font = source == nullptr ? nullptr : TTF_OpenFontRW(source, 1, 24);
    if (font == nullptr) {
        fault(entry, source == nullptr ? "cannot be opened: " + why
                                       : std::string("does not open: ") + TTF_GetError());
        return;
    }
    std::u32string missing;
    for (const char32_t code : needed) {
        // Control characters such as tabs and line breaks need no glyph. The search in missing
        // makes a character that occurs in many texts give one fault only.
        if (code >= 0x20 && TTF_GlyphIsProvided32(font, code) == 0 &&
            missing.find(code) == std::u32string::npos) {
            missing.push_back(code);
        }
    }
    for (const char32_t code : missing) {
        char text[16];
        // At least four hex digits are written, so E9 becomes U+00E9. Even a full 32-bit value
        // takes ten characters and the terminator, within the 16.
        SDL_snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
        fault(entry, std::string("has no glyph for ") + text);
    }
    TTF_CloseFont(font);
}

// Adds the fault itself when it returns false, so callers just stop and add none of their own.
bool AssetChecker::readText(const AssetEntry& entry, std::string& content) {
    content = readBytes(fullPath(entry.path));
    if (content.empty()) {
        fault(entry, "is empty");
        return false;
    }
    if (!LanguageFile::decodeUtf8(content)) {
        fault(entry, "is not valid UTF-8");
        return false;
    }
    return true;
}

void AssetChecker::checkLanguage(const AssetEntry& entry) {
    std::string content;
    if (!readText(entry, content)) {
        return;
    }
    const auto texts = LanguageFile::parse(content);
    for (const char* key : kLanguageKeys) {
        const auto it = texts.find(key);
        if (it == texts.end() || it->second.empty()) {
            fault(entry, std::string("has no text for \"") + key + "\"");
        }
    }
    // Every text counts here, not just the required keys. Repeated characters are left in, since
    // checkFont filters them.
    for (const auto& [key, text] : texts) {
        _languageCharacters += LanguageFile::decodeUtf8(text).value_or(U"");
    }
}

void AssetChecker::checkPage(const AssetEntry& entry) {
    std::string content;
    // The match is case-sensitive and accepts the tag anywhere in the text, so a doctype or
    // comment may come before it.
    if (readText(entry, content) && content.find("<html") == std::string::npos) {
        fault(entry, "is not an HTML page");
    }
}

}  // namespace morvanta::tools
