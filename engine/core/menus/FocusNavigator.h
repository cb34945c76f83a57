#pragma once
// Keyboard and gamepad use of the screens' buttons: the arrow keys (or the
// d-pad, or the stick) move a visible focus ring from button to button in the
// direction pressed, and Enter (or A) presses the focused one. The buttons are
// the usable items of every enabled menu and every enabled push button of the
// running scene. Until the first arrow (and again after a touch) no ring shows,
// so the screens look as they always did to the mouse and the finger.

#include <vector>

#include "core/base/Geometry.h"
#include "core/base/Ref.h"
#include "core/input/InputEvent.h"

namespace mv {

class Node;
class RenderQueue;
class Scene;

/// The one focus of the running scene; the director feeds it the keys that no
/// listener stopped and draws its ring over the scene.
class FocusNavigator {
  public:
    /// Global z-order of the ring: above every scene node, below the host's ad overlays.
    static constexpr float kRingZ = 50.0f;
    /// Ring width and its gap around the button, in design units.
    static constexpr float kRingWidth = 5.0f;
    static constexpr float kRingGap = 3.0f;
    static constexpr Color4B kRingColour{255, 214, 0, 255};
    static constexpr Color4B kRingEdgeColour{30, 24, 20, 255};
    /// The name of the button that the first key focuses; without one, the
    /// first button in drawing order is focused.
    static constexpr const char* kFirstFocusName = "first focus";
    /// How much a step sideways counts against a step in the pressed direction
    /// when choosing the next button.
    static constexpr float kSidewaysWeight = 3.0f;

    /// A key press or release in `scene`; true when the focus used it.
    bool handleKey(Scene* scene, KeyCode key, bool pressed);
    /// Hides the ring (a touch began); the next arrow shows it again.
    void hide() { _shown = false; }
    /// The focused button while the ring shows in `scene`, else null.
    Node* focused(Scene* scene) const;
    /// Adds the ring around the focused button to a frame being drawn.
    void draw(RenderQueue& queue, Scene* scene) const;
    /// Forgets the focus (between runs and tests).
    void clear();

    /// The button the first key focuses among `targets`: the one named
    /// kFirstFocusName, else the first; null when there is none.
    static Node* firstFocus(const std::vector<Node*>& targets);
    /// The buttons of `scene` that can take the focus, in drawing order.
    static std::vector<Node*> targets(Scene* scene);
    /// The button that an arrow from `from` reaches among `targets`, or null
    /// when none lies in that direction.
    static Node* neighbour(const std::vector<Node*>& targets, const Node* from, KeyCode arrow);
    /// A node's box on the screen, in world (design) coordinates.
    static Rect worldBox(const Node* node);

  private:
    bool isUsable(Scene* scene) const;
    void press(Node* node);

    RefPtr<Node> _focused;
    bool _shown = false;
};

}  // namespace mv
