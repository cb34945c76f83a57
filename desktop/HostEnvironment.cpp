/*
 * Works out the default language and folders of the desktop program. The two default functions
 * read variables through the Lookup they are given, while executableDir() asks the file system.
 */
#include "HostEnvironment.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace morvanta::desktop {
namespace {

constexpr const char* kFallbackLanguage = "en";
constexpr const char* kAppFolder = "morvanta";

// Treats an empty variable as unset, so an empty LC_ALL falls through to LC_MESSAGES.
std::optional<std::string> nonEmpty(const HostEnvironment::Lookup& env, const char* name) {
    std::optional<std::string> value = env(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

HostEnvironment::Lookup HostEnvironment::processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

std::string HostEnvironment::languageFromLocale(const std::string& locale) {
    // With neither mark present the whole name is kept. The cut comes before the test below, so
    // "C.UTF-8" becomes "C" and then "en".
    const std::string code = locale.substr(0, locale.find_first_of(".@"));
    if (code.empty() || code == "C" || code == "POSIX") {
        return kFallbackLanguage;
    }
    return code;
}

std::string HostEnvironment::defaultLanguage(const Lookup& env) {
    // The POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* name : std::array{"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty variable decides even if it names no language: LC_ALL=C with
        // LANG=de_DE gives "en".
        if (auto value = nonEmpty(env, name)) {
            return languageFromLocale(*value);
        }
    }
    return kFallbackLanguage;
}

std::string HostEnvironment::defaultDataDir(const Lookup& env) {
    // The base directory rules: a relative XDG_DATA_HOME is invalid and ignored.
    if (auto xdg = nonEmpty(env, "XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        return (std::filesystem::path(*xdg) / kAppFolder).string();
    }
    if (auto home = nonEmpty(env, "HOME")) {
        return (std::filesystem::path(*home) / ".local" / "share" / kAppFolder).string();
    }
    return "";
}

std::string HostEnvironment::executableDir() {
    std::error_code error;
    // Linux links /proc/self/exe to the running program; the error_code overload reports a failure
    // instead of throwing.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : exe.parent_path().string();
}

}  // namespace morvanta::desktop
