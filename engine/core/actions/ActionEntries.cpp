/*
 * Keeps a node's entries in the small built-in array up to kHeld and wholly in the vector beyond
 * that, never split between the two. `_count` alone decides which place is read, so each change
 * moves the entries along with it.
 */
#include "core/actions/ActionEntries.h"

#include <algorithm>
#include <utility>

namespace mv {

ActionEntries::ActionEntries(ActionEntries&& other) noexcept
    : _count(std::exchange(other._count, 0)), _more(std::move(other._more)) {
    std::copy(other._held, other._held + kHeld, _held);
    other._more.clear();
}

ActionEntries& ActionEntries::operator=(ActionEntries&& other) noexcept {
    if (this != &other) {
        _count = std::exchange(other._count, 0);
        std::copy(other._held, other._held + kHeld, _held);
        _more = std::move(other._more);
        other._more.clear();
    }
    return *this;
}

void ActionEntries::push_back(const ActionEntry& entry) {
    if (_count < kHeld) {
        _held[_count] = entry;
    } else {
        // The third entry first brings the two held ones along, because begin() reads only the
        // vector from then on.
        if (_count == kHeld)
            _more.assign(_held, _held + kHeld);
        _more.push_back(entry);
    }
    ++_count;
}

void ActionEntries::dropStopped() {
    ActionEntry* first = begin();
    ActionEntry* kept =
        std::remove_if(first, end(), [](const ActionEntry& e) { return !e.action; });
    const auto count = static_cast<uint32_t>(kept - first);
    // spilled() still judges by the old count here, so `_count` may be set only at the end.
    if (spilled()) {
        _more.resize(count);
        if (count <= kHeld) {
            std::copy(_more.begin(), _more.end(), _held);
            _more.clear();
        }
    }
    _count = count;
}

}  // namespace mv
