#pragma once
#include <functional>
#include <string>

#include "core/nodes/Node.h"

namespace mv {

class Sprite;
class Touch;

/// A push button with a normal, a pressed and a disabled image, a click
/// handler, a bright or dim look and, unless it adapts to its image, a fixed
/// content size to which its images are stretched. Default anchor: the centre.
class Button : public Node {
  public:
    using ClickHandler = std::function<void(Ref* sender)>;
    /// Null (and a log line) when the normal image cannot be loaded.
    static Button* create(const std::string& normal, const std::string& pressed,
                          const std::string& disabled);
    bool initWithImages(const std::string& normal, const std::string& pressed,
                        const std::string& disabled);
    void addClickEventListener(ClickHandler handler) { _click = std::move(handler); }
    /// Clicks the button as a tap would (keyboard or gamepad focus); an
    /// enabled, touch-enabled button only.
    void press();
    /// Whether touches reach the button.
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    /// A disabled button ignores touches.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Bright shows the normal image; dim shows the disabled image.
    void setBright(bool bright) { _bright = bright; }
    bool isBright() const { return _bright; }
    bool isHighlighted() const { return _pressed; }
    /// With true the content size follows the normal image; with false it stays as set.
    void ignoreContentAdaptWithSize(bool adapt);
    void setContentSize(const Size& size) override;
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  private:
    Button() = default;
    ~Button() override;
    bool hit(Touch* touch) const;

    Sprite* _normal = nullptr;
    Sprite* _pressedImage = nullptr;
    Sprite* _disabled = nullptr;
    ClickHandler _click;
    bool _touchEnabled = true;
    bool _enabled = true;
    bool _bright = true;
    bool _pressed = false;
    bool _adapt = true;
};

}  // namespace mv
