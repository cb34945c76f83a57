#pragma once
// One frame of the engine as a flat list in drawing order: textured or plain
// quads (rectangle, rotation, mirroring and source rectangle recovered from
// the four vertices) and loose triangles, ready to be drawn by other renderers.

#include <vector>

#include "core/render/RenderDevice.h"
#include "core/render/RenderQueue.h"

namespace mv::bench {

/// A copied frame of textured quads.
class RecordedFrame {
  public:
    /// A quad: centre, size and clockwise rotation in output pixels.
    struct Quad {
        TextureId texture = 0;  // 0: plain colour
        Vec2 centre;
        float width = 0;
        float height = 0;
        float angle = 0;        // degrees, clockwise on screen
        bool mirrored = false;  // flipped top to bottom before the rotation
        Vec2 uvMin;             // source rectangle, 0..1 from the top left
        Vec2 uvMax;
        Color4B color;
        Vertex corners[4];
    };
    /// Triangles that are not quads (plain-colour shapes).
    struct Triangles {
        TextureId texture = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    /// One item: a quad or a triangle run.
    struct Item {
        bool isQuad = true;
        size_t index = 0;  // into quads or triangles
    };

    /// Copies the commands of a finished frame in the order the queue submits them.
    static RecordedFrame fromQueue(const RenderQueue& queue);

    const std::vector<Item>& items() const { return _items; }
    const std::vector<Quad>& quads() const { return _quads; }
    const std::vector<Triangles>& triangles() const { return _triangles; }
    /// Clip commands met (not reproduced by the other renderers).
    size_t clipCount() const { return _clips; }
    /// Every texture used, without repeats.
    std::vector<TextureId> textures() const;

  private:
    void addRun(const RenderQueue& queue, const RenderQueue::Command& command);
    static bool isQuadRun(const RenderQueue& queue, const RenderQueue::Command& command);
    static Quad makeQuad(TextureId texture, const Vertex* v);

    std::vector<Item> _items;
    std::vector<Quad> _quads;
    std::vector<Triangles> _triangles;
    size_t _clips = 0;
};

}  // namespace mv::bench
