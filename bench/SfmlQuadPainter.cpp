/*
 * Turns a recorded frame into SFML drawables once and then replays them. The calls have an order:
 * upload() makes the textures, prepare() builds a sprite or vertex list per item that refers to
 * them, and draw(), drawViaTexture() and readBack() send that list through the shared drawItems().
 * Another frame needs prepare() again, since drawing looks at the prepared list alone. readBack()
 * draws the picture anew instead of reading what an earlier draw() presented.
 */
#include "SfmlQuadPainter.h"

#include <SFML/OpenGL.hpp>

#include <cmath>

namespace mv::bench {

namespace {
sf::Color toSf(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

SfmlQuadPainter::SfmlQuadPainter(unsigned width, unsigned height, bool smooth)
    : _smooth(smooth), _width(width), _height(height) {
    // The size asked for may not be granted, so it is compared below; on a mismatch `_ready` stays
    // false and the off-screen target is not created.
    _window.create(sf::VideoMode(width, height), "bench_draw SFML", sf::Style::None);
    // No vsync: SFML leaves the swap interval alone unless asked (and asking
    // only prints a warning under Xvfb); no frame limit by default either.
    _ready = _window.isOpen() && _window.getSize() == sf::Vector2u(width, height) &&
             _offscreen.create(width, height);
    if (_ready) {
        // The sprite keeps a pointer to the render texture's own texture, so setting it once
        // serves later frames too; `true` sizes its rectangle to the whole texture.
        _offscreenSprite.setTexture(_offscreen.getTexture(), true);
        // glGetString() needs a current OpenGL context.
        if (_window.setActive(true)) {
            const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            _glRenderer = name != nullptr ? name : "unknown";
        }
    }
}

bool SfmlQuadPainter::upload(const RecordedFrame& frame, MirroredDevice& source) {
    auto done = [&](TextureId id) { return _textures.count(id) != 0; };
    return source.eachNewSurface(frame.textures(), done, [&](TextureId id, SDL_Surface& rgba) {
        sf::Image image;
        image.create(static_cast<unsigned>(rgba.w), static_cast<unsigned>(rgba.h));
        for (int y = 0; y < rgba.h; ++y) {
            // Steps by the pitch, since a surface row may be longer than width × 4 bytes.
            const auto* row = static_cast<const uint8_t*>(rgba.pixels) + y * rgba.pitch;
            for (int x = 0; x < rgba.w; ++x) {
                const uint8_t* p = row + x * 4;
                image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                               {p[0], p[1], p[2], p[3]});
            }
        }
        // Held by pointer so that its address stays put: prepared sprites and shapes refer to it.
        auto texture = std::make_unique<sf::Texture>();
        if (!texture->loadFromImage(image))
            return false;
        texture->setSmooth(_smooth && !source.isNearest(id));
        _textures[id] = std::move(texture);
        return true;
    });
}

sf::Sprite SfmlQuadPainter::makeSprite(const RecordedFrame::Quad& q) const {
    // at() throws for a texture that was not uploaded, so upload() has to come before prepare().
    const sf::Texture& texture = *_textures.at(q.texture);
    sf::Vector2u size = texture.getSize();
    auto left = static_cast<int>(std::lround(q.uvMin.x * static_cast<float>(size.x)));
    auto top = static_cast<int>(std::lround(q.uvMin.y * static_cast<float>(size.y)));
    int w = static_cast<int>(std::lround(q.uvMax.x * static_cast<float>(size.x))) - left;
    int h = static_cast<int>(std::lround(q.uvMax.y * static_cast<float>(size.y))) - top;
    sf::Sprite sprite(texture, {left, top, w, h});
    // With the origin in the middle of the source rectangle, scale, rotation and position all
    // refer to the quad's centre.
    sprite.setOrigin(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    // Scale is output size over source size, or 0 for an empty source rectangle, which avoids
    // dividing by zero.
    float sx = w > 0 ? q.width / static_cast<float>(w) : 0;
    float sy = h > 0 ? q.height / static_cast<float>(h) : 0;
    // A source 46 pixels high drawn 92 high gives 2, or -2 when mirrored. SFML scales before it
    // rotates, so the flip comes first, as Quad defines it.
    sprite.setScale(sx, q.mirrored ? -sy : sy);
    sprite.setRotation(q.angle);
    sprite.setPosition(q.centre.x, q.centre.y);
    sprite.setColor(toSf(q.color));
    return sprite;
}

sf::VertexArray SfmlQuadPainter::makeShape(const RecordedFrame::Triangles& t,
                                           const sf::Texture* tex) {
    sf::VertexArray shape(sf::Triangles);
    // sf::VertexArray has no index buffer, so shared vertices are repeated: a quad's 4 corners
    // become 6 vertices.
    for (int i : t.indices) {
        const Vertex& v = t.vertices[static_cast<size_t>(i)];
        // SFML takes texture coordinates in pixels: 0.5 on a texture 184 wide becomes 92.
        sf::Vector2f uv = tex ? sf::Vector2f(v.uv.x * static_cast<float>(tex->getSize().x),
                                             v.uv.y * static_cast<float>(tex->getSize().y))
                              : sf::Vector2f();
        shape.append(sf::Vertex({v.position.x, v.position.y}, toSf(v.color), uv));
    }
    return shape;
}

void SfmlQuadPainter::prepare(const RecordedFrame& frame) {
    _drawables.clear();
    for (const RecordedFrame::Item& item : frame.items()) {
        Drawable d;
        if (item.isQuad && frame.quads()[item.index].texture != 0) {
            d.sprite = makeSprite(frame.quads()[item.index]);
        } else if (item.isQuad) {
            // The corners already include the rotation, so plain quads need no angle here, whether
            // turned or not.
            const RecordedFrame::Quad& q = frame.quads()[item.index];
            RecordedFrame::Triangles t{0, {q.corners, q.corners + 4}, {0, 1, 2, 0, 2, 3}};
            d.isSprite = false;
            d.shape = makeShape(t, nullptr);
        } else {
            const RecordedFrame::Triangles& t = frame.triangles()[item.index];
            auto it = _textures.find(t.texture);
            // Null for a shape without a texture; SFML then uses the vertex colours alone.
            d.texture = it != _textures.end() ? it->second.get() : nullptr;
            d.isSprite = false;
            d.shape = makeShape(t, d.texture);
        }
        _drawables.push_back(std::move(d));
    }
}

void SfmlQuadPainter::drawItems(sf::RenderTarget& target) const {
    target.clear(sf::Color::Black);
    for (const Drawable& d : _drawables) {
        if (d.isSprite)
            target.draw(d.sprite);
        else
            target.draw(d.shape, sf::RenderStates(d.texture));
    }
}

void SfmlQuadPainter::draw() {
    drawItems(_window);
    _window.display();
}

void SfmlQuadPainter::drawViaTexture() {
    drawItems(_offscreen);
    // Completes the render texture; its contents are not ready to be drawn from before this call.
    _offscreen.display();
    _window.clear(sf::Color::Black);
    // Replaces the window's pixels, so alpha left in the render texture cannot change the copied
    // colours.
    _window.draw(_offscreenSprite, sf::RenderStates(sf::BlendNone));
    _window.display();
}

void SfmlQuadPainter::activate() {
    // Releasing first makes the second call a real switch; asking for `true` alone does nothing
    // while SFML takes its context for current.
    if (_window.setActive(false))
        (void)_window.setActive(true);
    sf::Event event;
    while (_window.pollEvent(event)) {
    }
}

void SfmlQuadPainter::finish() {
    if (_window.setActive(true))
        glFinish();
}

std::vector<uint32_t> SfmlQuadPainter::readBack() {
    // Drawn again because the back buffer is undefined after display(); for the same reason the
    // read below comes before presenting.
    drawItems(_window);
    std::vector<uint8_t> rgba(static_cast<size_t>(_width) * _height * 4);
    if (_window.setActive(true)) {
        glFinish();
        glReadBuffer(GL_BACK);
        // Rows arrive without padding, as the row arithmetic below requires.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, static_cast<GLsizei>(_width), static_cast<GLsizei>(_height), GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.data());
    }
    _window.display();
    // OpenGL's rows run bottom-up.
    std::vector<uint32_t> pixels(static_cast<size_t>(_width) * _height);
    for (unsigned y = 0; y < _height; ++y) {
        // With a height of 1080, output row 0 takes row 1079 of the data read.
        const uint8_t* p = rgba.data() + static_cast<size_t>(_height - 1 - y) * _width * 4;
        uint32_t* out = pixels.data() + static_cast<size_t>(y) * _width;
        // Bytes R, G, B, A become 0xAARRGGBB: hex 10, 20, 30, FF give FF102030.
        for (unsigned x = 0; x < _width; ++x, p += 4)
            out[x] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    return pixels;
}

}  // namespace mv::bench
