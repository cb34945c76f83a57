#pragma once
// Defaults the desktop host takes from the environment: the language, the
// data folder and the executable's folder.

#include <functional>
#include <optional>
#include <string>

namespace morvanta::desktop {

/// Pure helpers over an environment lookup, so that tests can pass their own.
class HostEnvironment {
  public:
    /// Looks up an environment variable; nothing when unset.
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

    /// The process environment.
    static Lookup processEnvironment();
    /// The language code of a POSIX locale name: "de_DE.UTF-8" → "de_DE",
    /// "sr_RS@latin" → "sr_RS"; "C", "POSIX" and "" → "en".
    static std::string languageFromLocale(const std::string& locale);
    /// The language of the first set, non-empty of LC_ALL, LC_MESSAGES, LANG.
    static std::string defaultLanguage(const Lookup& env);
    /// $XDG_DATA_HOME/morvanta (when absolute), else $HOME/.local/share/morvanta; empty when
    /// neither variable is set.
    static std::string defaultDataDir(const Lookup& env);
    /// The folder of the running executable; empty when unknown.
    static std::string executableDir();
};

}  // namespace morvanta::desktop
