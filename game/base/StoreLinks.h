#pragma once
// The store links opened by the main menu's more-apps button, kept in one
// place so that a release can point them at another publisher.

namespace StoreLinks {

/// Android: the Play store searching for every app of the publisher by name.
inline constexpr const char* kAndroidPublisherSearch = "market://search?q=pub:Morvanta%20Games";
/// iPhone and iPad: the publisher's artist page in the iOS app store.
inline constexpr const char* kIosPublisherPage =
    "itms-apps://itunes.apple.com/artist/morvanta-games/id1234567890";
/// Desktops: the Play store's web page of the same search, for the user's browser.
inline constexpr const char* kWebPublisherSearch =
    "https://play.google.com/store/search?q=pub:Morvanta%20Games&c=apps";

}  // namespace StoreLinks
