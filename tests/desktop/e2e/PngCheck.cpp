// Checks a screenshot: exit 0 when FILE is a PNG of at least WIDTHxHEIGHT
// (when given) with more than one colour; otherwise a message and exit 1.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kExitBad = 1;
constexpr int kExitUsage = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "png_check: %s\n", message.c_str());
    return kExitBad;
}

/// Counts distinct colours up to two: enough to tell "one colour" apart.
bool hasTwoColours(SDL_Surface* rgba) {
    const auto* first = static_cast<const Uint32*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x] != *first) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE.png [WIDTH HEIGHT]\n");
        return kExitUsage;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        return fail(std::string("cannot read '") + argv[1] + "': " + IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return fail(std::string("cannot convert '") + argv[1] + "'");
    }
    const int width = rgba->w;
    const int height = rgba->h;
    const bool varied = hasTwoColours(rgba);
    SDL_FreeSurface(rgba);
    if (argc == 4 && (width != std::atoi(argv[2]) || height != std::atoi(argv[3]))) {
        return fail("size " + std::to_string(width) + "x" + std::to_string(height) + ", expected " +
                    argv[2] + "x" + argv[3]);
    }
    if (!varied) {
        return fail(std::string("'") + argv[1] + "' is all one colour");
    }
    std::printf("png_check: %s is %dx%d with more than one colour\n", argv[1], width, height);
    return 0;
}
