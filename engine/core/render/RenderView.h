#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/base/Geometry.h"
#include "core/base/Ref.h"
#include "core/render/RenderDevice.h"

namespace mv {

/// How the design resolution is fitted to the frame.
enum class ResolutionPolicy {
    /// Scale to cover the whole frame, keeping the aspect ratio; what does not
    /// fit is cut off on two sides.
    NoBorder,
    /// Scale to fit inside the frame, keeping the aspect ratio.
    ShowAll,
};

/// The surface the game draws on: a window or an off-screen frame with its
/// size in pixels, the design resolution and the scale between the two.
class RenderView : public Ref {
  public:
    /// Makes the device of a new view from its name (the host installs it).
    using Factory = std::function<std::unique_ptr<RenderDevice>(const std::string& name)>;
    /// Installs the host's factory; without one views are off-screen 1280 × 720.
    static void setFactory(Factory factory);
    /// A new view named `name` (the window title), autoreleased.
    static RenderView* create(const std::string& name);
    /// A new view over a given device, autoreleased.
    static RenderView* createWithDevice(const std::string& name,
                                        std::unique_ptr<RenderDevice> device);

    const std::string& getName() const { return _name; }
    /// The frame (window or surface) size in pixels.
    Size getFrameSize() const;
    /// Sets the design resolution and the policy that fits it to the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _design; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    /// The part of the design area that is on screen, in design units.
    Size getVisibleSize() const;
    /// Lower left corner of the visible part, in design units.
    Vec2 getVisibleOrigin() const;
    /// Pixels per design unit.
    float getScale() const;
    /// Maps design units (origin lower left) to output pixels (origin top left).
    AffineTransform getWorldToPixel() const;
    /// Maps output pixels (origin top left) to design units.
    Vec2 pixelToDesign(const Vec2& pixel) const;
    RenderDevice& getDevice() const { return *_device; }

  private:
    RenderView(std::string name, std::unique_ptr<RenderDevice> device);
    std::string _name;
    std::unique_ptr<RenderDevice> _device;
    Size _design;
    ResolutionPolicy _policy = ResolutionPolicy::NoBorder;
};

}  // namespace mv
