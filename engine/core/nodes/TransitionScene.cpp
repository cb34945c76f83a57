/*
 * Plays a timed change between two scenes by drawing them under a moving or folding transform,
 * then has the director run the new one. The scene running at creation becomes the outgoing one
 * and may be null. Entering starts the incoming scene and the updates; each update adds to the
 * elapsed time, from which visit derives the transform. Both scenes stay retained until the
 * transition is destroyed.
 */
#include "core/nodes/TransitionScene.h"

#include <algorithm>

#include "core/director/Director.h"

namespace mv {

TransitionScene* TransitionScene::create(Style style, float duration, Scene* scene) {
    assert(scene && "a transition needs a scene to show");
    auto* t =
        new TransitionScene(style, duration, scene, Director::getInstance().getRunningScene());
    t->init();
    t->autorelease();
    return t;
}

TransitionScene::TransitionScene(Style style, float duration, Scene* in, Scene* out)
    : _style(style), _duration(std::max(duration, 0.0f)), _in(in), _out(out) {
    _in->retain();
    safeRetain(_out);
}

TransitionScene::~TransitionScene() {
    // Interrupted before it finished: the new scene was never handed over.
    if (!_finished && _in->isRunning())
        _in->onExit();
    _in->release();
    safeRelease(_out);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // An incoming scene that already runs must not be entered a second time.
    if (!_in->isRunning())
        _in->onEnter();
    scheduleUpdate();
}

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which also avoids dividing by zero.
    return _duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, _elapsed / _duration));
}

void TransitionScene::update(float dt) {
    if (_finished)
        return;
    _elapsed += dt;
    // The small tolerance lets summed frame times that end a rounding error short of the duration
    // count as finished.
    if (_elapsed + 1e-6 < _duration)
        return;
    // Set before the handover, so the destructor does not exit the scene that is now the
    // director's.
    _finished = true;
    unscheduleUpdate();
    Director::getInstance().replaceScene(_in);
}

AffineTransform TransitionScene::foldAbout(float factor) const {
    Size visible = Director::getInstance().getVisibleSize();
    Vec2 origin = Director::getInstance().getVisibleOrigin();
    float cx = origin.x + visible.width * 0.5f;
    float cy = origin.y + visible.height * 0.5f;
    float sx = _style == Style::FlipX ? factor : 1.0f;
    float sy = _style == Style::FlipY ? factor : 1.0f;
    // The translation keeps the centre fixed: with cx 640 and sx 0.5 it is 320, and 640 * 0.5 +
    // 320 is 640 again.
    return AffineTransform{sx, 0, 0, sy, cx - sx * cx, cy - sy * cy};
}

void TransitionScene::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                            uint8_t parentOpacity) {
    float p = getProgress();
    if (_style == Style::MoveInFromBottom) {
        if (_out)
            _out->visit(queue, parentToWorld, parentOpacity);
        float h = Director::getInstance().getVisibleSize().height;
        // The new scene starts one visible height below its place: with h 720 and p 0.25 it is
        // still 540 down.
        AffineTransform slide{1, 0, 0, 1, 0, -h * (1.0f - p)};
        _in->visit(queue, parentToWorld * slide, parentOpacity);
        return;
    }
    // A card turning: the old face narrows to a line, then the new face widens.
    if (p < 0.5f) {
        if (_out)
            _out->visit(queue, parentToWorld * foldAbout(1.0f - 2.0f * p), parentOpacity);
    } else {
        _in->visit(queue, parentToWorld * foldAbout(2.0f * p - 1.0f), parentOpacity);
    }
}

TransitionScene* TransitionFlipX(float duration, Scene* scene) {
    return TransitionScene::create(TransitionScene::Style::FlipX, duration, scene);
}

TransitionScene* TransitionFlipY(float duration, Scene* scene) {
    return TransitionScene::create(TransitionScene::Style::FlipY, duration, scene);
}

TransitionScene* TransitionMoveInB(float duration, Scene* scene) {
    return TransitionScene::create(TransitionScene::Style::MoveInFromBottom, duration, scene);
}

}  // namespace mv
