#pragma once
// A lenient reader of a settings file that is not valid JSON as a whole: it
// follows the same grammar, and a bad value, a bad byte or a cut-off end
// drops only the keys it touches.

#include <map>
#include <string>
#include <string_view>

#include "storage/SettingsFileReader.h"

namespace mv {

/// What the lenient reader got out of a damaged settings file.
struct SalvagedSettings {
    /// Every top-level key whose whole member could be read and holds a bool
    /// or a 32-bit integer. A key is only taken when its value ends where a
    /// value may end, so a number cut short by the end of the file is never taken.
    std::map<std::string, SettingsValue> values;
    /// True when the whole object was read and nothing had to be dropped.
    bool complete = false;
    /// Members that could not be read or hold no bool or integer.
    int dropped = 0;
};

/// The lenient reader; never throws, never reads past the text, needs no
/// stack for nesting.
class SettingsSalvage {
  public:
    static SalvagedSettings read(std::string_view text);
};

}  // namespace mv
