#include "base/SettingsKeys.h"

// The keys are header-only constants; this unit checks their table once.
namespace SettingsKeys {
static_assert(sizeof(kFirstRunValues) / sizeof(kFirstRunValues[0]) == 12,
              "twelve first-run values precede the not_first_read marker");
}  // namespace SettingsKeys
