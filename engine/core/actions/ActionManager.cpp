#include "core/actions/ActionManager.h"

#include <algorithm>

#include "core/actions/Action.h"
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

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    Target* t = find(target);
    if (!t) {
        _index[target] = _targets.size();
        _targets.push_back({target, {}, paused});
        t = &_targets.back();
    }
    action->retain();
    action->startWithTarget(target);
    t->actions.push_back({action, _startOffset, _pass});
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    Target* t = find(action->getTarget());
    if (!t)
        return;
    for (Entry& e : t->actions) {
        if (e.action == action) {
            e.action = nullptr;
            _needsCompact = true;
            action->stop();
            action->release();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Target* t = find(target);
    if (!t)
        return;
    std::vector<Entry> entries;
    entries.swap(t->actions);
    _needsCompact = true;
    for (Entry& e : entries) {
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
    return static_cast<size_t>(
        std::count_if(t->actions.begin(), t->actions.end(),
                      [](const Entry& e) { return e.action && !e.action->isDone(); }));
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

void ActionManager::update(double dt) {
    // Work on a snapshot: closures may add, stop or destroy anything.
    struct Work {
        Node* node;
        Action* action;
        double carry;
    };
    std::vector<Work> work;
    for (Target& t : _targets) {
        if (t.paused)
            continue;
        for (Entry& e : t.actions) {
            if (!e.action || e.addedAt == _pass)
                continue;  // started this frame
            work.push_back({t.node, e.action, e.carry});
            e.carry = 0.0;
        }
    }
    for (const Work& w : work) {
        w.node->retain();
        w.action->retain();
    }
    for (const Work& w : work) {
        Target* t = find(w.node);
        // Skip actions stopped, or nodes paused, by an earlier closure in this pass.
        bool live = t && !t->paused && w.action->getTarget() == w.node && !w.action->isDone();
        if (live) {
            double rest = w.action->step(dt + w.carry);
            if (rest >= 0 || w.action->isDone())
                removeAction(w.action);
        }
    }
    for (const Work& w : work) {
        w.action->release();
        w.node->release();
    }
    if (_needsCompact)
        compact();
}

void ActionManager::compact() {
    _needsCompact = false;
    std::vector<Target> kept;
    kept.reserve(_targets.size());
    for (Target& t : _targets) {
        std::erase_if(t.actions, [](const Entry& e) { return e.action == nullptr; });
        if (!t.actions.empty())
            kept.push_back(std::move(t));
    }
    _targets.swap(kept);
    _index.clear();
    for (size_t i = 0; i < _targets.size(); ++i)
        _index[_targets[i].node] = i;
}

void ActionManager::clear() {
    std::vector<Target> targets;
    targets.swap(_targets);
    _index.clear();
    for (Target& t : targets)
        for (Entry& e : t.actions)
            if (e.action) {
                e.action->stop();
                e.action->release();
            }
}

}  // namespace mv
