#pragma once
// SDL's own words for its last failure, after ours.

#include <string>

namespace mv {

/// `what` followed by SDL's last error.
std::string sdlError(const std::string& what);

}  // namespace mv
