/*
 * Turns the command line into a HostOptions value and prints the help, both from one table of
 * options. parse() splits each argument into a name and a value, finds the name in the table and
 * lets that entry's handler check the value and store it. A handler answers with an error text,
 * and the first one that is not empty ends the parse. usage() walks the same table, so a new
 * option needs one new entry plus its field.
 */
#include "HostOptions.h"
#include "ShownText.h"

#include <charconv>
#include <functional>
#include <sstream>

#include "sdl/RendererChoice.h"

namespace morvanta::desktop {
namespace {

constexpr int kMaxWindowSide = 16384;
constexpr int kFirstLevel = 1;
// The help line of --level spells out this range by itself, so a change here must be made there
// too.
constexpr int kLastLevel = 14;
constexpr size_t kHelpColumn = 26;

/// One option: its name, its value's placeholder (empty for a flag), the help
/// line, and what it does with the value; a handler returns an error or "".
struct OptionSpec {
    const char* name;
    const char* placeholder;
    const char* help;
    std::function<std::string(HostOptions&, const std::string&)> apply;
};

// Accepts the text only if all of it is one number. from_chars() skips no blanks, takes no '+' and
// reports overflow as an error; it stops quietly at the first foreign character, which the
// comparison with `end` catches, so "12a" fails. For an unsigned T a minus sign fails as well.
template <typename T>
bool parseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string parseWindow(HostOptions& o, const std::string& v) {
    const size_t x = v.find('x');
    int w = 0;
    int h = 0;
    // The npos test must come first, as the substr() calls rely on a found 'x'. "1280x720" splits
    // at index 4 into 1280 and 720; in "1280x720x2" the second part is "720x2", which parseWhole()
    // refuses. The options are written only after every check has passed.
    if (x == std::string::npos || !parseWhole(v.substr(0, x), w) ||
        !parseWhole(v.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxWindowSide ||
        h > kMaxWindowSide) {
        return "--window needs WIDTHxHEIGHT with sides from 1 to " +
               std::to_string(kMaxWindowSide) + " (e.g. 1280x720), got '" + shownText(v) + "'";
    }
    o.width = w;
    o.height = h;
    o.windowChosen = true;
    return "";
}

// Checks the alphabet only, not whether the game has the language: "zh_TW.UTF-8" passes and is
// stored whole, suffix included.
bool isLanguageCode(const std::string& v) {
    if (v.empty()) {
        return false;
    }
    // A language, script and region, then a locale's ".UTF-8" and "@modifier".
    for (char c : v) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-' && c != '.' && c != '@') {
            return false;
        }
    }
    return true;
}

// Stores `v` in `field`, or leaves the field untouched and returns the message. An empty value
// must not get through, because an empty string in HostOptions means that the option was not
// given.
std::string needsNonEmpty(const char* name, const std::string& v, std::string& field) {
    if (v.empty()) {
        return std::string(name) + " needs a non-empty value";
    }
    field = v;
    return "";
}

// The table is built on the first call and lives until the program ends, so the pointers
// findSpec() returns stay valid. Its order is the order of the help text. An empty placeholder
// makes an entry a flag, whose handler is called with an empty value.
const std::vector<OptionSpec>& specs() {
    static const std::vector<OptionSpec> table = {
        {"--window", "WxH", "window size in pixels (default 1280x720)", parseWindow},
        {"--fullscreen", "", "open the window full screen",
         [](HostOptions& o, const std::string&) {
             o.fullscreen = true;
             o.windowChosen = true;
             return std::string();
         }},
        {"--data-dir", "DIR", "settings folder (default $XDG_DATA_HOME/morvanta)",
         [](HostOptions& o, const std::string& v) {
             return needsNonEmpty("--data-dir", v, o.dataDir);
         }},
        {"--assets", "DIR", "folder searched before the built-in assets (maps reload when saved)",
         [](HostOptions& o, const std::string& v) {
             return needsNonEmpty("--assets", v, o.assetsDir);
         }},
        {"--lang", "CODE", "language such as de, pt-BR, zh-Hant or zh_TW.UTF-8 (default from LANG)",
         [](HostOptions& o, const std::string& v) {
             if (!isLanguageCode(v)) {
                 return "--lang needs letters, digits and '_', '-', '.' or '@' (de, pt-BR, "
                        "zh_TW.UTF-8), got '" +
                        shownText(v) + "'";
             }
             o.language = v;
             // The explicit std::string matches the type of the error return above; a bare ""
             // would give this lambda two different return types and not compile.
             return std::string();
         }},
        {"--seed", "N", "seed the random source (a whole number)",
         [](HostOptions& o, const std::string& v) {
             uint64_t seed = 0;
             if (!parseWhole(v, seed)) {
                 return "--seed needs a whole number, got '" + shownText(v) + "'";
             }
             o.seed = seed;
             return std::string();
         }},
        {"--renderer", "NAME", "draw with software, opengl or opengles2 (default auto: fastest)",
         [](HostOptions& o, const std::string& v) {
             if (!mv::RendererChoice::parse(v)) {
                 return "--renderer needs one of " + mv::RendererChoice::names() + ", got '" + v +
                        "'";
             }
             // The name is only checked here; the field keeps the text, not the parsed choice.
             o.renderer = v;
             return std::string();
         }},
        {"--headless", "", "no window: render off-screen",
         [](HostOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--mute", "", "no audio device",
         [](HostOptions& o, const std::string&) {
             o.mute = true;
             return std::string();
         }},
        {"--level", "N", "start in level N (1 to 14) instead of the main menu",
         [](HostOptions& o, const std::string& v) {
             int level = 0;
             if (!parseWhole(v, level) || level < kFirstLevel || level > kLastLevel) {
                 return "--level needs a level from " + std::to_string(kFirstLevel) + " to " +
                        std::to_string(kLastLevel) + ", got '" + shownText(v) + "'";
             }
             o.level = level;
             return std::string();
         }},
        {"--replay", "FILE", "drive the game from a script at 1/60 s per frame",
         [](HostOptions& o, const std::string& v) {
             return needsNonEmpty("--replay", v, o.replayFile);
         }},
        {"--record", "FILE", "write the player's input as a script",
         [](HostOptions& o, const std::string& v) {
             return needsNonEmpty("--record", v, o.recordFile);
         }},
        {"--rewarded-ready", "yes|no", "whether a rewarded video is ready (default yes)",
         [](HostOptions& o, const std::string& v) {
             if (v != "yes" && v != "no") {
                 return "--rewarded-ready needs yes or no, got '" + shownText(v) + "'";
             }
             // Anything but the two words was refused above, so false here means exactly "no".
             o.rewardedReady = v == "yes";
             return std::string();
         }},
        {"--activity-log", "FILE", "append each activity method called to FILE",
         [](HostOptions& o, const std::string& v) {
             return needsNonEmpty("--activity-log", v, o.activityLog);
         }},
        {"--no-ads", "", "show no ad overlays",
         [](HostOptions& o, const std::string&) {
             o.noAds = true;
             return std::string();
         }},
        {"--state-hash", "", "print a fingerprint of every level frame and the settings at the end",
         [](HostOptions& o, const std::string&) {
             o.stateHash = true;
             return std::string();
         }},
        {"--version", "", "print the version and exit",
         [](HostOptions& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
        {"--help", "", "print this help and exit",
         [](HostOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return table;
}

// Names must match in full, so a shortened option such as "--win" is not found.
const OptionSpec* findSpec(const std::string& name) {
    for (const OptionSpec& spec : specs()) {
        if (name == spec.name) {
            return &spec;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args,
                                              std::string* error) {
    HostOptions options;
    auto fail = [error](const std::string& message) {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    };
    // Handlers write straight into `options`, so when an option is repeated the last one wins.
    // --help and --version just set their flags: the arguments after them are still parsed and can
    // still fail.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments that start with "--" are split, and at the first '=' only:
        // "--data-dir=/a=b" gives the name "--data-dir" and the value "/a=b".
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // The short form has no table entry of its own, which is why usage() adds its line by
        // hand.
        if (name == "-h") {
            name = "--help";
        }
        const OptionSpec* spec = findSpec(name);
        if (spec == nullptr) {
            return fail(name.rfind('-', 0) == 0 ? "unknown option '" + shownText(name) + "'"
                                                : "unexpected argument '" + shownText(name) + "'");
        }
        const bool takesValue = spec->placeholder[0] != '\0';
        std::string value;
        // An inline value counts even when it is empty: "--data-dir=" reaches the handler, which
        // refuses it, and does not take the next argument instead. For the same reason "--mute="
        // is rejected below as a flag with a value.
        if (takesValue && inlineValue) {
            value = *inlineValue;
        } else if (takesValue) {
            if (i + 1 >= args.size()) {
                return fail(name + " needs a value (" + spec->placeholder + ")");
            }
            // Moves the loop past the value, so that it is not read as an option in the next
            // round.
            value = args[++i];
        } else if (inlineValue) {
            return fail(name + " takes no value, got '" + shownText(*inlineValue) + "'");
        }
        if (std::string problem = spec->apply(options, value); !problem.empty()) {
            return fail(problem);
        }
    }
    return options;
}

std::string HostOptions::usage(const std::string& program) {
    std::ostringstream out;
    out << "Usage: " << program << " [options]\n\nOptions:\n";
    for (const OptionSpec& spec : specs()) {
        std::string left = spec.name;
        if (spec.placeholder[0] != '\0') {
            left += std::string(" ") + spec.placeholder;
        }
        // Pads the left part to kHelpColumn: "--window WxH" has 12 characters and gets 14 blanks.
        // A left part of 26 or more still gets one blank, which also keeps the unsigned
        // subtraction from wrapping round.
        out << "  " << left
            << std::string(left.size() < kHelpColumn ? kHelpColumn - left.size() : 1, ' ')
            << spec.help << "\n";
    }
    out << "  -h                        same as --help\n";
    return out.str();
}

}  // namespace morvanta::desktop
