/*
 * Packs a frame's draw calls into shared vertex and index arrays and plays them back through a
 * painter. A frame must begin with start, or its calls join those of the frame before. Replaying
 * leaves the recording as it was, so the same frame can be drawn repeatedly, on other renderers
 * too. Textures are kept as bare pointers and must still exist at replay.
 */
#include "sdl/FrameRecord.h"

#include <algorithm>

namespace mv {

void FrameRecord::start(Color4B clear) {
    _clear = clear;
    _calls.clear();
    _vertices.clear();
    _indices.clear();
}

void FrameRecord::add(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices) {
    // The sizes are read before the arrays grow, so they are this call's offsets: after a first
    // call of 4 vertices and 6 indices the next starts at 4 and 6. Indices stay relative to their
    // own call's vertices.
    _calls.push_back({texture, _vertices.size(), vertices.size(), _indices.size(), indices.size()});
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
}

GeometryPainter::Counts FrameRecord::replay(SDL_Renderer* renderer, GeometryPainter& painter,
                                            const TextureSwap& swap) const {
    GeometryPainter::Counts counts = painter.counts();
    // Counting from zero makes the result this replay's alone; the painter's earlier counts are
    // put back afterwards.
    painter.setCounts({});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, _clear.r, _clear.g, _clear.b, _clear.a);
    SDL_RenderClear(renderer);
    forEachCall([&](SDL_Texture* texture, const std::vector<Vertex>& vertices,
                    const std::vector<int>& indices) {
        painter.draw(swap && texture != nullptr ? swap(texture) : texture, vertices, indices);
    });
    GeometryPainter::Counts drawn = painter.counts();
    painter.setCounts(counts);
    return drawn;
}

void FrameRecord::forEachCall(const CallVisit& each) const {
    // Both buffers are refilled for each call, so a visitor must copy whatever it keeps.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const DrawCall& call : _calls) {
        auto v = _vertices.begin() + static_cast<std::ptrdiff_t>(call.firstVertex);
        auto i = _indices.begin() + static_cast<std::ptrdiff_t>(call.firstIndex);
        vertices.assign(v, v + static_cast<std::ptrdiff_t>(call.vertexCount));
        indices.assign(i, i + static_cast<std::ptrdiff_t>(call.indexCount));
        each(call.texture, vertices, indices);
    }
}

bool FrameRecord::texturesAll(const std::function<bool(SDL_Texture*)>& known) const {
    return std::all_of(_calls.begin(), _calls.end(), [&](const DrawCall& call) {
        return call.texture == nullptr || known(call.texture);
    });
}

}  // namespace mv
