#pragma once
// What the game may ask of the device: its platform, language, and links.

#include <functional>
#include <string>

namespace mv {

/// The platforms the game knows of.
enum class PlatformKind { Linux, Windows, Mac, Android, IPhone, IPad };

/// Process-wide device facts and requests; the host sets them at start.
class Platform {
  public:
    /// The platform the program runs on (Linux on the desktop build).
    static PlatformKind kind();
    static void setKind(PlatformKind kind);
    /// The device's language code, for example "de" or "zh_TW" (default "en").
    static const std::string& languageCode();
    static void setLanguageCode(std::string code);
    /// Asks the host to open a link; false when no opener is installed or it fails.
    static bool openURL(const std::string& url);
    /// Installs the host's link opener (empty: links are not opened).
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace mv
