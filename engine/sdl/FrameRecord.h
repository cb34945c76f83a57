#pragma once
// The draw calls of a frame drawn straight into the window, so that the same
// frame can be drawn again into an off-screen texture.

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "core/render/RenderDevice.h"
#include "sdl/GeometryPainter.h"

namespace mv {

/// One frame's clear colour and draw calls.
class FrameRecord {
  public:
    /// Forgets the calls; the frame is cleared to `clear`.
    void start(Color4B clear);
    /// Remembers one draw call.
    void add(SDL_Texture* texture, const std::vector<Vertex>& vertices,
             const std::vector<int>& indices);
    /// The texture of another renderer that stands for one of the recording's.
    using TextureSwap = std::function<SDL_Texture*(SDL_Texture*)>;

    /// Clears the current target and draws the calls into it again (they do
    /// not count as copies again: they were counted when first drawn); with
    /// `swap`, on another renderer, each texture replaced by its stand-in.
    /// Returns what the replay drew as copies and without blending.
    GeometryPainter::Counts replay(SDL_Renderer* renderer, GeometryPainter& painter,
                                   const TextureSwap& swap = {}) const;
    /// Calls `each` with every call's texture (null: untextured), vertices
    /// and indices, in order.
    using CallVisit =
        std::function<void(SDL_Texture*, const std::vector<Vertex>&, const std::vector<int>&)>;
    void forEachCall(const CallVisit& each) const;
    /// True when `known` holds for every texture the calls draw.
    bool texturesAll(const std::function<bool(SDL_Texture*)>& known) const;

  private:
    /// One call; its vertices and indices are ranges of the shared arrays.
    struct DrawCall {
        SDL_Texture* texture = nullptr;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
    };

    Color4B _clear;
    std::vector<DrawCall> _calls;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace mv
