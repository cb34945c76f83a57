// Checks a screenshot: exit 0 when FILE is a PNG of WIDTHxHEIGHT (when given)
// with more than one colour whose pixels match every probe; otherwise a
// message and exit 1. A probe "X,Y:R,G,B" or "X,Y:R,G,B~TOL" expects the pixel
// at X, Y (from the top left) within TOL (default 8) per channel; "X,Y:?"
// only prints the pixel.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kExitBad = 1;
// Kept apart from kExitBad so that a script can tell a wrong command line from a picture that
// fails.
constexpr int kExitUsage = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "png_check: %s\n", message.c_str());
    return kExitBad;
}

/// Counts distinct colours up to two: enough to tell "one colour" apart.
bool hasTwoColours(SDL_Surface* rgba) {
    const auto* first = static_cast<const Uint32*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch in bytes, because a surface may pad its rows beyond four bytes
        // per pixel.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                          y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            // The whole four-byte pixel is compared, so a difference in alpha alone also counts as
            // a second colour.
            if (row[x] != *first) {
                return true;
            }
        }
    }
    return false;
}

struct Probe {
    int x = 0;
    int y = 0;
    int rgb[3] = {0, 0, 0};
    int tolerance = 8;
    bool printOnly = false;
    std::string text;
};

// Tries the print-only form first, then the colour form; `text` is kept for the messages.
bool parseProbe(const std::string& text, Probe& probe) {
    probe.text = text;
    char rest = 0;
    // The format also yields 2 when the question mark is absent, as in "5,6:1,2,3", hence the look
    // at the last character. Text after the mark, as in "5,6:?x", fills `rest` and makes the
    // result 3.
    if (std::sscanf(text.c_str(), "%d,%d:?%c", &probe.x, &probe.y, &rest) == 2 &&
        text.back() == '?') {
        probe.printOnly = true;
        return true;
    }
    const int read =
        std::sscanf(text.c_str(), "%d,%d:%d,%d,%d~%d%c", &probe.x, &probe.y, &probe.rgb[0],
                    &probe.rgb[1], &probe.rgb[2], &probe.tolerance, &rest);
    // Five values leave the tolerance at its default and six include it: "10,20:200,0,0~4" reads
    // six. With "~4x" the stray letter makes seven, which is refused.
    return read == 5 || read == 6;
}

/// Checks one probe; prints the pixel and returns false when it does not match.
bool checkProbe(SDL_Surface* rgba, const Probe& probe) {
    // This comes before the pixel address is worked out, and it fails a print-only probe as well.
    if (probe.x < 0 || probe.y < 0 || probe.x >= rgba->w || probe.y >= rgba->h) {
        std::fprintf(stderr, "png_check: probe %s lies outside the picture\n", probe.text.c_str());
        return false;
    }
    const Uint8* pixel =
        static_cast<const Uint8*>(rgba->pixels) + probe.y * rgba->pitch + probe.x * 4;
    bool ok = true;
    // A print-only probe skips the comparison and so stays ok. The tolerance is inclusive: 200
    // expected within 8 accepts 192 to 208.
    for (int c = 0; c < 3 && !probe.printOnly; ++c) {
        ok = ok && std::abs(pixel[c] - probe.rgb[c]) <= probe.tolerance;
    }
    std::fprintf(ok ? stdout : stderr, "png_check: %s pixel %d,%d is %d,%d,%d%s\n",
                 probe.printOnly ? "" : (ok ? "ok" : "FAIL"), probe.x, probe.y, pixel[0], pixel[1],
                 pixel[2], ok || probe.printOnly ? "" : (" for " + probe.text).c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // A colon marks a probe, so "a.png 1280 720 5,5:?" has a size and its probes start at argument
    // 4, while "a.png 5,5:?" has none and they start at 2.
    const bool sized = argc >= 4 && std::string(argv[2]).find(':') == std::string::npos;
    const int firstProbe = sized ? 4 : 2;
    std::vector<Probe> probes;
    for (int i = firstProbe; i < argc; ++i) {
        Probe probe;
        if (!parseProbe(argv[i], probe)) {
            std::fprintf(stderr, "png_check: bad probe '%s' (X,Y:R,G,B[~TOL] or X,Y:?)\n", argv[i]);
            return kExitUsage;
        }
        probes.push_back(probe);
    }
    const bool probesOnly = argc >= 3 && std::string(argv[2]).find(':') != std::string::npos;
    if (argc < 2 || (!sized && !probesOnly && argc > 2)) {
        std::fprintf(stderr, "usage: png_check FILE.png [WIDTH HEIGHT] [X,Y:R,G,B[~TOL]]...\n");
        return kExitUsage;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        return fail(std::string("cannot read '") + argv[1] + "': " + IMG_GetError());
    }
    // RGBA32 lays the bytes out as red, green, blue, alpha on any byte order, which the pixel
    // reads in checkProbe rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return fail(std::string("cannot convert '") + argv[1] + "'");
    }
    const int width = rgba->w;
    const int height = rgba->h;
    const bool varied = hasTwoColours(rgba);
    bool probesOk = true;
    // With a wrong size the probes are not run, since their coordinates were meant for another
    // picture; the size is reported below instead.
    if (!sized || (width == std::atoi(argv[2]) && height == std::atoi(argv[3]))) {
        for (const Probe& probe : probes) {
            // checkProbe stands on the left of the && so that later probes are still checked and
            // printed after one has failed.
            probesOk = checkProbe(rgba, probe) && probesOk;
        }
    }
    // What the reports need has been copied out by now, so one release here serves every return
    // below.
    SDL_FreeSurface(rgba);
    if (sized && (width != std::atoi(argv[2]) || height != std::atoi(argv[3]))) {
        return fail("size " + std::to_string(width) + "x" + std::to_string(height) + ", expected " +
                    argv[2] + "x" + argv[3]);
    }
    if (!varied) {
        return fail(std::string("'") + argv[1] + "' is all one colour");
    }
    if (!probesOk) {
        return fail(std::string("'") + argv[1] + "' does not show the expected pixels");
    }
    std::printf("png_check: %s is %dx%d with more than one colour\n", argv[1], width, height);
    return 0;
}
