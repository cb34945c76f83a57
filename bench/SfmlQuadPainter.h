#pragma once
// Draws a recorded frame with SFML: one sf::Sprite per textured quad into an
// sf::RenderWindow of the frame's size, then display(), with textures rebuilt
// from the same pixels. For reference it can also draw into an
// sf::RenderTexture first and copy that to the window, as our device does.

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "MirroredDevice.h"
#include "RecordedFrame.h"

namespace mv::bench {

/// SFML drawing of recorded quads.
class SfmlQuadPainter {
  public:
    /// A window of `width` × `height` (and an off-screen target of that size);
    /// `smooth` picks linear filtering.
    SfmlQuadPainter(unsigned width, unsigned height, bool smooth);
    /// False when SFML could not make its window at the asked size (no
    /// display or no OpenGL context).
    bool ready() const { return _ready; }
    /// Makes an SFML texture for every texture of `frame`; false when one fails.
    bool upload(const RecordedFrame& frame, MirroredDevice& source);
    /// Builds the sprites of a frame once; `draw` then only draws them.
    void prepare(const RecordedFrame& frame);
    /// Draws the prepared frame into the window and presents it (display()).
    void draw();
    /// Draws the prepared frame into the render texture, copies that to the
    /// window and presents it.
    void drawViaTexture();
    /// Makes SFML's context current again after another library used OpenGL
    /// behind SFML's back (SFML only tracks its own switches); also takes the
    /// window's pending events.
    void activate();
    /// Waits until OpenGL has finished every queued command.
    void finish();
    /// Draws the frame into the window without presenting it and reads the
    /// back buffer as ARGB8888 pixels, top row first.
    std::vector<uint32_t> readBack();
    /// The OpenGL renderer SFML runs on.
    const std::string& glRenderer() const { return _glRenderer; }

  private:
    /// A prepared item: a sprite, or plain vertices.
    struct Drawable {
        bool isSprite = true;
        sf::Sprite sprite;
        sf::VertexArray shape;
        const sf::Texture* texture = nullptr;
    };
    sf::Sprite makeSprite(const RecordedFrame::Quad& q) const;
    static sf::VertexArray makeShape(const RecordedFrame::Triangles& t, const sf::Texture* tex);
    void drawItems(sf::RenderTarget& target) const;

    sf::RenderWindow _window;
    sf::RenderTexture _offscreen;
    sf::Sprite _offscreenSprite;
    bool _ready = false;
    bool _smooth;
    unsigned _width;
    unsigned _height;
    std::string _glRenderer;
    std::unordered_map<TextureId, std::unique_ptr<sf::Texture>> _textures;
    std::vector<Drawable> _drawables;
};

}  // namespace mv::bench
