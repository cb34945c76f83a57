/*
 * Runs the actions of all nodes from a list of targets, with an index from node to slot. The list
 * holds one reference to each action from addAction until its removal. update takes a snapshot of
 * the due actions, steps those still live, then compacts. Removal only blanks an entry and leaves
 * the target in place, so a step can stop actions without shifting the slots or entries being
 * walked.
 */
#include "core/actions/ActionManager.h"

#include <algorithm>

#include "core/actions/Action.h"
#include "core/base/DeletionHold.h"
#include "core/base/Prefetch.h"
#include "core/nodes/Node.h"

namespace mv {

ActionManager::~ActionManager() {
    clear();
}

ActionManager::Target* ActionManager::find(const Node* node) {
    auto it = _index.find(node);
    return it == _index.end() ? nullptr : &_targets[it->second];
}

const ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = _index.find(node);
    return it == _index.end() ? nullptr : &_targets[it->second];
}

ActionManager::Target* ActionManager::findAt(size_t slot, const Node* node) {
    // A node has one target at most, so a match at `slot` is the one find() gives.
    if (slot < _targets.size() && _targets[slot].node == node)
        return &_targets[slot];
    return find(node);
}

// `paused` matters only when the node has no target yet; an existing target keeps its own flag.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    Target* t = find(target);
    if (!t) {
        _index[target] = _targets.size();
        _targets.push_back({target, {}, paused});
        t = &_targets.back();
    }
    action->retain();
    action->startWithTarget(target);
    // The frame stamp makes collectWork pass over this entry until beginFrame sets another number.
    t->actions.push_back({action, _startOffset, _pass});
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    removeFrom(find(action->getTarget()), action);
}

bool ActionManager::removeFrom(Target* t, Action* action) {
    if (!t)
        return false;
    for (ActionEntry& e : t->actions) {
        if (e.action == action) {
            // The entry is blanked before stop(), so a call back into the manager no longer finds
            // the action. release() comes last because it may give up the final reference.
            e.action = nullptr;
            t->holes = true;
            _needsCompact = true;
            action->stop();
            action->release();
            return true;
        }
    }
    return false;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Target* t = find(target);
    if (!t)
        return;
    // The entries move to a local list first, so whatever stop() sets off meets an empty target
    // and cannot disturb this loop. The empty target keeps its slot until compact.
    ActionEntries entries = std::move(t->actions);
    _needsCompact = true;
    for (ActionEntry& e : entries) {
        if (!e.action)
            continue;
        e.action->stop();
        e.action->release();
    }
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* t = find(target);
    if (!t)
        return 0;
    // Blanked entries still count in size(), hence the test of each one.
    return static_cast<size_t>(
        std::count_if(t->actions.begin(), t->actions.end(),
                      [](const ActionEntry& e) { return e.action && !e.action->isDone(); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Target* t = find(target))
        t->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Target* t = find(target))
        t->paused = false;
}

double ActionManager::setStartOffset(double seconds) {
    double old = _startOffset;
    _startOffset = seconds;
    return old;
}

void ActionManager::collectWork(std::vector<Work>& work) {
    for (size_t slot = 0; slot < _targets.size(); ++slot) {
        if (slot + kCollectAhead < _targets.size())
            prefetch(_targets[slot + kCollectAhead].actions.begin());
        Target& t = _targets[slot];
        if (t.paused)
            continue;
        for (ActionEntry& e : t.actions) {
            if (!e.action || e.addedAt == _pass)
                continue;  // started this frame
            // The carry is handed over once: an entry with 0.25 in a frame of 0.5 steps by 0.75
            // first, then by the plain frame time.
            work.push_back({t.node, e.action, e.carry, slot});
            e.carry = 0.0;
        }
    }
}

// At k = 0 this fetches entry 32 and lets entry 16 prepare its step. Preparing reads the action
// itself, so it comes 16 entries after that action's own fetch.
void ActionManager::fetchAhead(const std::vector<Work>& work, size_t k) {
    // Every action and node of the pass is kept whole until it ends (stepWork).
    if (k + kFetchAhead < work.size()) {
        prefetchBytes(work[k + kFetchAhead].action, Action::kActionBytes);
        prefetchBytes(work[k + kFetchAhead].node, Node::kSteppedBytes);
    }
    if (k + kFetchAhead / 2 < work.size())
        work[k + kFetchAhead / 2].action->prepareStep();
}

void ActionManager::update(double dt) {
    // Work on a snapshot: closures may add, stop or destroy anything.
    std::vector<Work> work;
    // Taking the buffer out leaves `_work` empty, so an update called from within a step fills a
    // list of its own instead of this one.
    work.swap(_work);
    work.clear();
    collectWork(work);
    stepWork(work, dt);
    work.clear();
    // The larger buffer is kept, which saves allocating again in the next frame.
    if (work.capacity() > _work.capacity())
        _work.swap(work);
    if (_needsCompact)
        compact();
}

void ActionManager::stepWork(const std::vector<Work>& work, double dt) {
    // Nothing released in the pass is deleted before it ends, so every action
    // and node of the snapshot stays whole (and no address is used again).
    DeletionHold hold;
    for (size_t k = 0; k < work.size(); ++k) {
        fetchAhead(work, k);
        const Work& w = work[k];
        // Looked up anew for each entry: a step may add a target and make `_targets` reallocate,
        // which would leave an older pointer dangling.
        Target* t = findAt(w.slot, w.node);
        // Skip actions stopped, or nodes paused, by an earlier closure in this pass.
        bool live = t && !t->paused && w.action->getTarget() == w.node && !w.action->isDone();
        if (!live)
            continue;
        double rest = w.action->step(dt + w.carry);
        // Either sign of the end is enough: time left over, or isDone() turning true during the
        // step.
        if (rest < 0 && !w.action->isDone())
            continue;
        // The step may have stopped its own action or started it on another node, so the target is
        // asked for again. With a null target no entry is found and nothing is released twice.
        Node* now = w.action->getTarget();
        removeFrom(now == w.node ? findAt(w.slot, now) : find(now), w.action);
    }
}

void ActionManager::compact() {
    _needsCompact = false;
    // In place, keeping the order; only targets that move get a new index.
    size_t kept = 0;
    for (size_t i = 0; i < _targets.size(); ++i) {
        Target& t = _targets[i];
        if (t.holes) {
            // Must come before the test for empty, as blanked entries would make the target look
            // occupied.
            t.actions.dropStopped();
            t.holes = false;
        }
        if (t.actions.empty()) {
            _index.erase(t.node);
            continue;
        }
        // With targets A, B, C and B empty, C moves from slot 2 to slot 1 and its index follows.
        // Targets before the first gap stay untouched, which also avoids moving one onto itself.
        if (kept != i) {
            _targets[kept] = std::move(t);
            _index[_targets[kept].node] = kept;
        }
        ++kept;
    }
    _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(kept), _targets.end());
}

void ActionManager::clear() {
    // List and index are emptied before the first stop(), so calls made from there see a manager
    // without actions, and a target added meanwhile lands in the new list.
    std::vector<Target> targets;
    targets.swap(_targets);
    _index.clear();
    for (Target& t : targets)
        for (ActionEntry& e : t.actions)
            if (e.action) {
                e.action->stop();
                e.action->release();
            }
}

}  // namespace mv
