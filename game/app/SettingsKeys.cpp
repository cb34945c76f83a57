#include "app/SettingsKeys.h"

// The keys are header-only constants; this unit keeps the app library
// buildable before the application delegate joins it.
namespace SettingsKeys {
static_assert(sizeof(kFirstRunValues) / sizeof(kFirstRunValues[0]) == 12,
              "twelve first-run values precede the not_first_read marker");
}  // namespace SettingsKeys
