#pragma once
// Collects what a frame draws while the scene graph is visited, orders it by
// global z-order (stable, so the tree order decides ties) and submits it to the
// render device in as few batches as the texture changes allow.

#include <vector>

#include "core/base/Geometry.h"
#include "core/render/RenderDevice.h"

namespace mv {

/// The draw commands of one frame, in output pixels.
class RenderQueue {
  public:
    /// One command: a run of triangles with one texture, or a clip begin/end.
    struct Command {
        enum class Kind { Triangles, ClipBegin, ClipEnd };
        Kind kind;
        float globalZ;
        TextureId texture;
        uint32_t firstVertex;
        uint32_t vertexCount;
        uint32_t firstIndex;
        uint32_t indexCount;
        uint32_t clip;  // index into the clip polygons for ClipBegin
    };

    /// `worldToPixel` maps design units to output pixels; `screen` is the output
    /// rectangle in pixels, used to skip what lies entirely outside it.
    RenderQueue(const AffineTransform& worldToPixel, const Size& screen);
    RenderQueue() = default;
    /// Clears the queue and sets the mapping and output size of a new frame.
    void begin(const AffineTransform& worldToPixel, const Size& screen);

    const AffineTransform& getWorldToPixel() const { return _worldToPixel; }
    /// The output size in pixels.
    const Size& screenSize() const { return _screen; }
    /// The global z-order of what the current node adds.
    void setCurrentGlobalZ(float z);
    /// A rectangle of `size` in node space filled with a colour per edge
    /// (top for y = height, bottom for y = 0).
    void addColorQuad(const AffineTransform& nodeToWorld, const Size& size, Color4B top,
                      Color4B bottom);
    /// A rectangle of `size` in node space showing `rect` (texture pixels, from
    /// the top left) of a texture of `textureSize`.
    void addTexturedQuad(TextureId texture, const Size& textureSize, const Rect& rect,
                         const AffineTransform& nodeToWorld, const Size& size, Color4B color);
    /// Plain-colour triangles given in node space (three points each).
    void addTriangles(const AffineTransform& nodeToWorld, const std::vector<Vec2>& points,
                      Color4B color);
    /// Starts clipping to triangles given in node space; until `popClip`
    /// everything added keeps the clip's global z-order.
    void pushClip(const AffineTransform& nodeToWorld, const std::vector<Vec2>& triangles);
    /// Ends the innermost clip.
    void popClip();
    /// Draws everything on the device (between its beginFrame and endFrame).
    void submit(RenderDevice& device);
    /// Removes every command, keeping the buffers.
    void clear();
    /// True when drawing this queue gives the pixels drawing `other` gives:
    /// the same output size, commands, vertices, indices and clips.
    bool sameFrame(const RenderQueue& other) const;

    const std::vector<Command>& getCommands() const { return _commands; }
    const std::vector<Vertex>& getVertices() const { return _vertices; }
    const std::vector<int>& getIndices() const { return _indices; }
    /// Number of textured or coloured quads added this frame.
    size_t quadCount() const { return _quads; }

  private:
    bool offScreen(const Vec2* corners, int count) const;
    void addCommand(TextureId texture, uint32_t vertexStart, uint32_t indexStart);

    AffineTransform _worldToPixel;
    Size _screen;
    float _currentZ = 0.0f;
    int _clipDepth = 0;
    float _clipZ = 0.0f;
    std::vector<float> _clipZStack;
    std::vector<Command> _commands;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<std::vector<Vec2>> _clips;
    size_t _quads = 0;
    bool _needsSort = false;
    // Scratch buffers reused between frames.
    std::vector<uint32_t> _order;
    std::vector<Vertex> _batchVertices;
    std::vector<int> _batchIndices;
};

}  // namespace mv
