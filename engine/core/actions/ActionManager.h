#pragma once
// Steps every running action once per frame, node by node in the order in
// which the nodes got their first action, and each node's actions in the order
// they were started.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/actions/ActionEntries.h"

namespace mv {

class Action;
class Node;

/// Owns the running actions of all nodes.
class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Starts `action` on `target`; a paused target keeps it waiting. An action
    /// is first stepped in the frame after the one in which it was started.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops and removes one action.
    void removeAction(Action* action);
    /// Stops and removes every action of `target`.
    void removeAllActionsFromTarget(Node* target);
    /// Number of actions of `target` that have not finished.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Pauses the actions of `target`.
    void pauseTarget(Node* target);
    /// Resumes the actions of `target`.
    void resumeTarget(Node* target);
    /// Starts frame number `frame`: actions started from now on count as
    /// started in it and are first stepped in the next frame.
    void beginFrame(uint64_t frame) { _pass = frame; }
    /// Steps every action of every unpaused target by `dt`.
    void update(double dt);
    /// Sets the time that actions started from now on count as already
    /// elapsed (used while a call-a-function step runs); returns the old value.
    double setStartOffset(double seconds);
    /// Stops and drops every action (used when the director resets).
    void clear();

  private:
    struct Target {
        Node* node;
        ActionEntries actions;
        bool paused;
        bool holes = false;  // some entries were stopped and wait for compact()
    };
    /// One action due in this frame's pass, with the place of its node's target.
    struct Work {
        Node* node;
        Action* action;
        double carry;
        size_t slot;
    };
    Target* find(const Node* node);
    const Target* find(const Node* node) const;
    /// The target of `node`, looked for first at `slot` (where it was when the
    /// pass began; targets move only in compact()).
    Target* findAt(size_t slot, const Node* node);
    /// Takes `action` out of `t`'s entries; false when it is not there.
    bool removeFrom(Target* t, Action* action);
    /// How many entries ahead a pass starts fetching the objects it reads
    /// (the steps hint at theirs half as far ahead: with thousands of figures
    /// walking, memory answers later than sixteen entries take), and how many
    /// targets ahead the collection fetches their entries.
    static constexpr size_t kFetchAhead = 32;
    static constexpr size_t kCollectAhead = 32;
    void collectWork(std::vector<Work>& work);
    /// Steps the actions of `work` that are still live when their turn comes.
    void stepWork(const std::vector<Work>& work, double dt);
    /// Starts fetching what the steps a few entries after `k` will read.
    static void fetchAhead(const std::vector<Work>& work, size_t k);
    void compact();

    std::vector<Target> _targets;
    std::unordered_map<const Node*, size_t> _index;
    std::vector<Work> _work;  // the buffer of the pass, kept between frames
    uint64_t _pass = 0;
    double _startOffset = 0.0;
    bool _needsCompact = false;
};

}  // namespace mv
