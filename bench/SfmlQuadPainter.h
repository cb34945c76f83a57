#pragma once
// Draws a recorded frame with SFML: one sf::Sprite per textured quad into an
// sf::RenderTexture, with textures rebuilt from the same pixels.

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
    /// An off-screen SFML target of `width` × `height`; `smooth` picks linear filtering.
    SfmlQuadPainter(unsigned width, unsigned height, bool smooth);
    /// False when SFML could not make its target (no OpenGL context).
    bool ready() const { return _ready; }
    /// Makes an SFML texture for every texture of `frame`; false when one fails.
    bool upload(const RecordedFrame& frame, MirroredDevice& source);
    /// Builds the sprites of a frame once; `draw` then only draws them.
    void prepare(const RecordedFrame& frame);
    /// Draws the prepared frame and finishes the target.
    void draw();
    /// Makes SFML's context current again after another library used OpenGL
    /// behind SFML's back (SFML only tracks its own switches).
    void activate();
    /// Waits until OpenGL has finished every queued command.
    void finish();
    /// Reads the target back as ARGB8888 pixels.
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

    sf::Context _context;
    sf::RenderTexture _target;
    bool _ready = false;
    bool _smooth;
    std::string _glRenderer;
    std::unordered_map<TextureId, std::unique_ptr<sf::Texture>> _textures;
    std::vector<Drawable> _drawables;
};

}  // namespace mv::bench
