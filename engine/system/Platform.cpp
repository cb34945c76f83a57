/*
 * Keeps the device facts and the link opener in one process-wide state that setters fill and the
 * game queries.
 */
#include "system/Platform.h"

#include <utility>

namespace mv {
namespace {

struct PlatformState {
    PlatformKind kind = PlatformKind::Linux;
    std::string languageCode = "en";
    std::function<bool(const std::string&)> urlOpener;
};

PlatformState& state() {
    static PlatformState s;
    return s;
}

}  // namespace

PlatformKind Platform::kind() {
    return state().kind;
}

void Platform::setKind(PlatformKind kind) {
    state().kind = kind;
}

// The reference is to the stored string, so a later setLanguageCode() changes what it shows.
const std::string& Platform::languageCode() {
    return state().languageCode;
}

void Platform::setLanguageCode(std::string code) {
    state().languageCode = std::move(code);
}

bool Platform::openURL(const std::string& url) {
    const auto& opener = state().urlOpener;
    // The opener is tested first because calling an empty std::function throws.
    return opener && opener(url);
}

void Platform::setUrlOpener(std::function<bool(const std::string&)> opener) {
    state().urlOpener = std::move(opener);
}

}  // namespace mv
