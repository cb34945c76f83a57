/*
 * Turns a block of text into one surface by rendering each line on its own and copying the lines
 * into a shared block. render gets the font from a cache, renders and measures all lines, and only
 * then makes the block, because the widest line sets its width and the place of the others. Opened
 * fonts stay open as long as the renderer, and a font that failed once is not tried again.
 */
#include "sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "sdl/SdlFileStream.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "TextRenderer";
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Empty lines are kept: "a\n\nb" gives "a", "" and "b". Even empty text gives one line, so render
// can take 1 from the number of lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// In a block 100 wide, a line of 40 starts at 30 when centred, at 60 when set right and at 0 when
// set left.
int alignedX(TextAlign align, int blockWidth, int lineWidth) {
    switch (align) {
        case TextAlign::Center:
            return (blockWidth - lineWidth) / 2;
        case TextAlign::Right:
            return blockWidth - lineWidth;
        case TextAlign::Left:
            break;
    }
    return 0;
}

}  // namespace

TextRenderer::TextRenderer() {
    // TTF_Init counts its calls, so every device may start and end it on its own.
    if (!_ttf.started()) {
        Log::error(kTag, std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

FontHandle::pointer TextRenderer::font(const std::string& path, int pointSize) {
    auto key = std::make_pair(path, pointSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        return it->second.get();
    }
    if (!_ttf.started() || _failed.count(key) != 0) {
        return nullptr;
    }
    std::string fault;
    SDL_RWops* source = SdlFileStream::open(path, RegularFile::Access::Read, fault);
    // The 1 hands the stream to SDL_ttf, which reads from it while the font is open and closes it
    // in the end.
    TTF_Font* f = source == nullptr ? nullptr : TTF_OpenFontRW(source, 1, pointSize);
    if (f == nullptr) {
        // Remembered by path and size, so another size of the same file still gets its try.
        _failed.insert(key);
        Log::warn(kTag, "cannot open font at size " + std::to_string(pointSize) + ": " +
                            (source == nullptr ? fault : path + ": " + TTF_GetError()));
        return nullptr;
    }
    _fonts.emplace(key, FontHandle(f));
    return f;
}

TextRenderer::Result TextRenderer::render(const std::string& fontPath, float pointSize,
                                          const std::string& utf8, TextAlign align) {
    Result result;
    // Rounded to whole points and at least 1: 12.5 becomes 13 and 0.3 becomes 1.
    int size = std::max(1, static_cast<int>(std::lround(pointSize)));
    TTF_Font* f = font(fontPath, size);
    if (f == nullptr) {
        return result;
    }
    std::vector<SurfaceHandle> rendered;
    int width = 0;
    for (const std::string& line : splitLines(utf8)) {
        // SDL_ttf refuses empty strings; an empty line only takes height.
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), kWhite);
        if (s != nullptr) {
            width = std::max(width, s->w);
        }
        rendered.emplace_back(s);
    }
    // The larger of the two keeps lines from overlapping. With a font height of 20 and a skip of
    // 24, three lines take 20 + 2 * 24 = 68.
    int lineSkip = std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
    int height = TTF_FontHeight(f) + lineSkip * static_cast<int>(rendered.size() - 1);
    result.size = Size(static_cast<float>(width), static_cast<float>(height));

    SurfaceHandle block(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), height, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
    if (block == nullptr) {
        Log::warn(kTag, std::string("cannot make a text surface: ") + SDL_GetError());
        return result;
    }
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    int y = 0;
    for (auto& line : rendered) {
        if (line) {
            // Copy the glyph pixels as they are: blending onto the transparent
            // block would darken the anti-aliased edges.
            SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
            SDL_Rect dst{alignedX(align, width, line->w), y, line->w, line->h};
            SDL_BlitSurface(line.get(), nullptr, block.get(), &dst);
        }
        y += lineSkip;
    }
    result.surface = std::move(block);
    return result;
}

}  // namespace mv
