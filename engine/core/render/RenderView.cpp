/*
 * Maps a design coordinate space onto the pixels of a render device. The policy picks one scale
 * for both axes, and the visible area, the world-to-pixel transform and its inverse all follow
 * from it. These are computed on each call, so a new output size takes effect at once.
 */
#include "core/render/RenderView.h"

#include <algorithm>

#include "core/render/NullRenderDevice.h"

namespace mv {

namespace {
RenderView::Factory& factory() {
    // Built on first use, so a factory can be installed even during static initialisation.
    static RenderView::Factory f;
    return f;
}
}  // namespace

void RenderView::setFactory(Factory f) {
    factory() = std::move(f);
}

RenderView* RenderView::create(const std::string& name) {
    std::unique_ptr<RenderDevice> device;
    if (factory())
        device = factory()(name);
    // Covers both a missing factory and one that returns no device, as the constructor needs a
    // device to ask for its size.
    if (!device)
        device = std::make_unique<NullRenderDevice>(Size(1280, 720));
    return createWithDevice(name, std::move(device));
}

RenderView* RenderView::createWithDevice(const std::string& name,
                                         std::unique_ptr<RenderDevice> device) {
    auto* view = new RenderView(name, std::move(device));
    view->autorelease();
    return view;
}

RenderView::RenderView(std::string name, std::unique_ptr<RenderDevice> device)
    : _name(std::move(name)), _device(std::move(device)) {
    _design = _device->outputSize();
}

Size RenderView::getFrameSize() const {
    return _device->outputSize();
}

void RenderView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    _design = Size(width, height);
    _policy = policy;
}

float RenderView::getScale() const {
    Size frame = getFrameSize();
    if (_design.width <= 0 || _design.height <= 0)
        return 1.0f;
    float sx = frame.width / _design.width;
    float sy = frame.height / _design.height;
    // For a 960 by 640 design on 1280 by 720 pixels the ratios are 1.333 and 1.125. NoBorder takes
    // the larger and crops the height; the other policies take the smaller, so the whole design
    // fits.
    return _policy == ResolutionPolicy::NoBorder ? std::max(sx, sy) : std::min(sx, sy);
}

Size RenderView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::ShowAll)
        return _design;
    Size frame = getFrameSize();
    float s = getScale();
    // In that NoBorder case 720 / 1.333 leaves 540 of the 640 design units visible, and the
    // visible origin lies at y 50.
    return Size(std::min(_design.width, frame.width / s),
                std::min(_design.height, frame.height / s));
}

Vec2 RenderView::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((_design.width - visible.width) * 0.5f, (_design.height - visible.height) * 0.5f);
}

AffineTransform RenderView::getWorldToPixel() const {
    Size frame = getFrameSize();
    float s = getScale();
    float offsetX = (frame.width - _design.width * s) * 0.5f;
    // Design y 0 lands offsetY above the bottom pixel edge, and the design's top lands offsetY
    // below the top edge. The offsets turn negative where the design is cropped.
    float offsetY = (frame.height - _design.height * s) * 0.5f;
    // y flips: design y grows upwards, pixel rows grow downwards.
    return AffineTransform{s, 0, 0, -s, offsetX, frame.height - offsetY};
}

Vec2 RenderView::pixelToDesign(const Vec2& pixel) const {
    return getWorldToPixel().inverted().apply(pixel);
}

}  // namespace mv
