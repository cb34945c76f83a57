#pragma once
// The geometry of drawing a quad of the render queue as one SDL call on the
// software renderer: a textured rectangle of one colour as one (turned,
// flipped) copy, an opaque untextured rectangle square to the axes as one
// filled rectangle, each covering the pixels the triangle path would.

#include <SDL.h>

#include <vector>

#include "core/render/RenderDevice.h"

namespace mv {

/// A textured rectangle as one SDL copy: source texels, destination before
/// the turn, clockwise degrees and flip, colour and alpha modulation.
struct QuadCopy {
    SDL_Rect source{};
    SDL_FRect destination{};
    double angle = 0.0;
    SDL_FPoint centre{};  // of the turn, from the destination's top left
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color4B color;

    /// The corners, in order around the quad, of the two triangles `six`
    /// indexes into `vertices`; false when they are no quad or an index is bad.
    static bool corners(const std::vector<Vertex>& vertices, const int* six, const Vertex* c[4]);
    /// The copy that draws corners `c` (in order around the quad) of a
    /// texture of `texels`, or false when they are no single-colour textured
    /// rectangle.
    static bool fromRectangle(const Vertex* const* c, Vec2 texels, QuadCopy& out);
    /// The pixels an opaque untextured rectangle of one colour, square to
    /// the axes, covers on the triangle path (its corners' fractions dropped,
    /// like the copies); false for any other quad.
    static bool fillRect(const Vertex* const* c, SDL_Rect& out);
};

}  // namespace mv
