#pragma once
// The running actions of one node, as the action manager keeps them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mv {

class Action;

/// One running action of a node.
struct ActionEntry {
    Action* action = nullptr;  // null once stopped, until the list drops it
    double carry = 0.0;        // time to add to the first step
    uint64_t addedAt = 0;      // frame in which the action was started
};

/// A node's entries in the order their actions were started. The first two
/// are kept in the list itself: most nodes run one or two actions, and a pass
/// over thousands of figures' parts then reads no second block per node.
class ActionEntries {
  public:
    ActionEntries() = default;
    /// A moved list is left empty.
    ActionEntries(ActionEntries&& other) noexcept;
    ActionEntries& operator=(ActionEntries&& other) noexcept;
    ActionEntries(const ActionEntries&) = delete;
    ActionEntries& operator=(const ActionEntries&) = delete;
    ~ActionEntries() = default;

    ActionEntry* begin() { return spilled() ? _more.data() : _held; }
    ActionEntry* end() { return begin() + _count; }
    const ActionEntry* begin() const { return spilled() ? _more.data() : _held; }
    const ActionEntry* end() const { return begin() + _count; }
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }

    /// Adds an entry at the end.
    void push_back(const ActionEntry& entry);
    /// Drops the entries whose action is null; the others keep their order.
    void dropStopped();

  private:
    static constexpr uint32_t kHeld = 2;
    bool spilled() const { return _count > kHeld; }

    uint32_t _count = 0;
    ActionEntry _held[kHeld];
    // Every entry once there are more than kHeld.
    std::vector<ActionEntry> _more;
};

}  // namespace mv
