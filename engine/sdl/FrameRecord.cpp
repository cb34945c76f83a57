#include "sdl/FrameRecord.h"

namespace mv {

void FrameRecord::start(Color4B clear) {
    clear_ = clear;
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

void FrameRecord::add(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices) {
    calls_.push_back({texture, vertices_.size(), vertices.size(), indices_.size(), indices.size()});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void FrameRecord::replay(SDL_Renderer* renderer, GeometryPainter& painter) const {
    int copied = painter.copiedQuads();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const DrawCall& call : calls_) {
        auto v = vertices_.begin() + static_cast<std::ptrdiff_t>(call.firstVertex);
        auto i = indices_.begin() + static_cast<std::ptrdiff_t>(call.firstIndex);
        vertices.assign(v, v + static_cast<std::ptrdiff_t>(call.vertexCount));
        indices.assign(i, i + static_cast<std::ptrdiff_t>(call.indexCount));
        painter.draw(call.texture, vertices, indices);
    }
    painter.setCopiedQuads(copied);
}

}  // namespace mv
