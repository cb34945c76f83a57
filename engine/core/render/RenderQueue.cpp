/*
 * Turns node-space quads, triangles and clips into pixel-space vertices plus a list of commands,
 * and later plays that list to a device. The add methods append to shared vertex and index arrays,
 * and addCommand records the new range or extends the previous run. The depth set beforehand is
 * stamped on each command, and submit orders by it and merges neighbouring runs of one texture.
 * Submitting leaves the commands and geometry untouched, so a drawn queue can still be compared
 * with another through sameFrame.
 */
#include "core/render/RenderQueue.h"

#include <algorithm>
#include <numeric>

namespace mv {

RenderQueue::RenderQueue(const AffineTransform& worldToPixel, const Size& screen)
    : _worldToPixel(worldToPixel), _screen(screen) {}

void RenderQueue::begin(const AffineTransform& worldToPixel, const Size& screen) {
    clear();
    _worldToPixel = worldToPixel;
    _screen = screen;
}

// The clip depth value _clipZ is not reset, since it matters only inside a clip and the outermost
// pushClip sets it anew.
void RenderQueue::clear() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _clips.clear();
    _clipZStack.clear();
    _clipDepth = 0;
    _quads = 0;
    _currentZ = 0.0f;
    _needsSort = false;
}

namespace {

bool sameCommand(const RenderQueue::Command& a, const RenderQueue::Command& b) {
    return a.kind == b.kind && a.globalZ == b.globalZ && a.texture == b.texture &&
           a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount &&
           a.firstIndex == b.firstIndex && a.indexCount == b.indexCount && a.clip == b.clip;
}

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color == b.color &&
           a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

bool samePoint(const Vec2& a, const Vec2& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

bool RenderQueue::sameFrame(const RenderQueue& other) const {
    // Cheap comparisons come first, so a changed command list is found before the vertices are
    // walked. Floats are compared exactly. The sort flag is left out because equal commands carry
    // equal depths and so draw in the same order.
    return _screen.width == other._screen.width && _screen.height == other._screen.height &&
           std::equal(_commands.begin(), _commands.end(), other._commands.begin(),
                      other._commands.end(), sameCommand) &&
           _indices == other._indices &&
           std::equal(_vertices.begin(), _vertices.end(), other._vertices.begin(),
                      other._vertices.end(), sameVertex) &&
           std::equal(_clips.begin(), _clips.end(), other._clips.begin(), other._clips.end(),
                      [](const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
                          return std::equal(a.begin(), a.end(), b.begin(), b.end(), samePoint);
                      });
}

void RenderQueue::setCurrentGlobalZ(float z) {
    // Inside a clip everything keeps the clip's order so the group stays whole.
    _currentZ = _clipDepth > 0 ? _clipZ : z;
    // A change of depth in either direction asks for a sort. Going from 0 to 5 would not need one,
    // but the stable sort then simply keeps the order.
    if (!_commands.empty() && _commands.back().globalZ != _currentZ)
        _needsSort = true;
}

bool RenderQueue::offScreen(const Vec2* corners, int count) const {
    // The test uses the bounding box of the corners, so a rotated quad just outside a screen
    // corner may be kept, but one that reaches into the screen is not dropped.
    const Extent e = Extent::of(corners, static_cast<std::size_t>(count));
    return e.max.x < 0 || e.max.y < 0 || e.min.x > _screen.width || e.min.y > _screen.height;
}

// Callers append their vertices and indices first and pass where these began; the counts are taken
// from the present ends of the arrays.
void RenderQueue::addCommand(TextureId texture, uint32_t vertexStart, uint32_t indexStart) {
    auto vertexEnd = static_cast<uint32_t>(_vertices.size());
    auto indexEnd = static_cast<uint32_t>(_indices.size());
    if (!_commands.empty()) {
        Command& last = _commands.back();
        // Extend the previous run when nothing separates the two.
        if (last.kind == Command::Kind::Triangles && last.texture == texture &&
            last.globalZ == _currentZ && last.firstVertex + last.vertexCount == vertexStart) {
            // Two adjoining quads become one run: 4 vertices and 6 indices grow to 8 and 12. A
            // clip command in between prevents this, because the last command is then not a
            // triangle run.
            last.vertexCount = vertexEnd - last.firstVertex;
            last.indexCount = indexEnd - last.firstIndex;
            return;
        }
    }
    _commands.push_back({Command::Kind::Triangles, _currentZ, texture, vertexStart,
                         vertexEnd - vertexStart, indexStart, indexEnd - indexStart, 0});
}

void RenderQueue::addColorQuad(const AffineTransform& nodeToWorld, const Size& size, Color4B top,
                               Color4B bottom) {
    AffineTransform t = _worldToPixel * nodeToWorld;
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}),
                       t.apply({size.width, size.height}), t.apply({0, size.height})};
    if (offScreen(corners, 4))
        return;
    auto base = static_cast<int>(_vertices.size());
    auto indexStart = static_cast<uint32_t>(_indices.size());
    // Corners run bottom left, bottom right, top right, top left, so the first two take the bottom
    // colour.
    _vertices.push_back({corners[0], bottom, {0, 0}});
    _vertices.push_back({corners[1], bottom, {0, 0}});
    _vertices.push_back({corners[2], top, {0, 0}});
    _vertices.push_back({corners[3], top, {0, 0}});
    // Indices count from the start of the frame's vertex array: with base 4 the two triangles are
    // 4 5 6 and 4 6 7.
    for (int i : {0, 1, 2, 0, 2, 3})
        _indices.push_back(base + i);
    ++_quads;
    addCommand(0, static_cast<uint32_t>(base), indexStart);
}

void RenderQueue::addTexturedQuad(TextureId texture, const Size& textureSize, const Rect& rect,
                                  const AffineTransform& nodeToWorld, const Size& size,
                                  Color4B color) {
    AffineTransform t = _worldToPixel * nodeToWorld;
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}),
                       t.apply({size.width, size.height}), t.apply({0, size.height})};
    if (offScreen(corners, 4))
        return;
    // A texture of unknown size reports 0, and dividing by 1 instead keeps the coordinates finite.
    float tw = textureSize.width > 0 ? textureSize.width : 1.0f;
    float th = textureSize.height > 0 ? textureSize.height : 1.0f;
    float u0 = rect.minX() / tw, u1 = rect.maxX() / tw;
    float v0 = rect.minY() / th, v1 = rect.maxY() / th;  // v grows downwards in the image
    auto base = static_cast<int>(_vertices.size());
    auto indexStart = static_cast<uint32_t>(_indices.size());
    // The bottom corners take v1, the lower edge of the picture part. For x 16 to 48 and y 0 to 32
    // of a 64 by 64 texture, u runs from 0.25 to 0.75 and the bottom corners get v 0.5.
    _vertices.push_back({corners[0], color, {u0, v1}});
    _vertices.push_back({corners[1], color, {u1, v1}});
    _vertices.push_back({corners[2], color, {u1, v0}});
    _vertices.push_back({corners[3], color, {u0, v0}});
    for (int i : {0, 1, 2, 0, 2, 3})
        _indices.push_back(base + i);
    ++_quads;
    addCommand(texture, static_cast<uint32_t>(base), indexStart);
}

void RenderQueue::addTriangles(const AffineTransform& nodeToWorld, const std::vector<Vec2>& points,
                               Color4B color) {
    if (points.size() < 3)
        return;
    AffineTransform t = _worldToPixel * nodeToWorld;
    auto base = static_cast<int>(_vertices.size());
    auto indexStart = static_cast<uint32_t>(_indices.size());
    // Only whole triangles are taken, so 7 points give two and the last point is dropped.
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            _indices.push_back(static_cast<int>(_vertices.size()));
            _vertices.push_back({t.apply(points[i + k]), color, {0, 0}});
        }
    }
    addCommand(0, static_cast<uint32_t>(base), indexStart);
}

void RenderQueue::pushClip(const AffineTransform& nodeToWorld, const std::vector<Vec2>& triangles) {
    AffineTransform t = _worldToPixel * nodeToWorld;
    std::vector<Vec2> pixels;
    pixels.reserve(triangles.size());
    for (const Vec2& p : triangles)
        pixels.push_back(t.apply(p));
    // Each level saves the previous value for popClip to restore, but only the outermost clip
    // takes the current depth. Nested clips therefore share it, and the sort cannot pull the group
    // apart.
    _clipZStack.push_back(_clipZ);
    if (_clipDepth == 0)
        _clipZ = _currentZ;
    ++_clipDepth;
    _clips.push_back(std::move(pixels));
    _commands.push_back({Command::Kind::ClipBegin, _clipZ, 0, 0, 0, 0, 0,
                         static_cast<uint32_t>(_clips.size() - 1)});
}

void RenderQueue::popClip() {
    // An end without a matching begin is ignored; going on would read from an empty stack.
    if (_clipDepth == 0)
        return;
    // The end command must carry the clip's own depth, so it is recorded before the outer value is
    // restored.
    _commands.push_back({Command::Kind::ClipEnd, _clipZ, 0, 0, 0, 0, 0, 0});
    --_clipDepth;
    _clipZ = _clipZStack.back();
    _clipZStack.pop_back();
}

void RenderQueue::submit(RenderDevice& device) {
    // Positions are sorted rather than the commands themselves, which keeps the recorded list as
    // it was added.
    _order.resize(_commands.size());
    std::iota(_order.begin(), _order.end(), 0u);
    if (_needsSort) {
        // Stability is essential: commands of equal depth keep the order they were added in, so a
        // clip's begin stays before its contents and its end after them.
        std::stable_sort(_order.begin(), _order.end(), [this](uint32_t a, uint32_t b) {
            return _commands[a].globalZ < _commands[b].globalZ;
        });
    }
    TextureId batchTexture = 0;
    auto flush = [&] {
        if (!_batchIndices.empty())
            device.drawTriangles(batchTexture, _batchVertices, _batchIndices);
        _batchVertices.clear();
        _batchIndices.clear();
    };
    for (uint32_t i : _order) {
        const Command& c = _commands[i];
        if (c.kind != Command::Kind::Triangles) {
            // Triangles gathered so far belong to the clip state before this command and must be
            // drawn before it changes.
            flush();
            if (c.kind == Command::Kind::ClipBegin)
                device.pushClip(_clips[c.clip]);
            else
                device.popClip();
            continue;
        }
        if (c.texture != batchTexture)
            flush();
        batchTexture = c.texture;
        // Indices are rebased from the frame's array to the batch: if the batch holds 4 vertices
        // and the run began at 8, the offset is -4 and index 8 becomes 4.
        auto offset = static_cast<int>(_batchVertices.size()) - static_cast<int>(c.firstVertex);
        _batchVertices.insert(_batchVertices.end(), _vertices.begin() + c.firstVertex,
                              _vertices.begin() + c.firstVertex + c.vertexCount);
        for (uint32_t k = 0; k < c.indexCount; ++k)
            _batchIndices.push_back(_indices[c.firstIndex + k] + offset);
    }
    // The last batch has no later texture change or clip to push it out.
    flush();
}

}  // namespace mv
