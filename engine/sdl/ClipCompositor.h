#pragma once
// Clips drawn through layers: a clip opens a layer texture holding a copy of
// what lies below, the drawing goes into it, and closing the clip copies back
// only the pixels inside the clip triangles.

#include <SDL.h>

#include <vector>

#include "core/render/RenderDevice.h"
#include "sdl/SdlHandles.h"

namespace mv {

class WarnOnce;

/// The open clips of one frame and their layer textures.
class ClipCompositor {
  public:
    /// `software`: the renderer is SDL's software renderer, whose texture
    /// sampling can be a texel off, so covered pixels are picked on the CPU.
    /// The renderer and `warn` must outlive the compositor.
    ClipCompositor(SDL_Renderer* renderer, bool software, WarnOnce& warn);
    ClipCompositor(const ClipCompositor&) = delete;
    ClipCompositor& operator=(const ClipCompositor&) = delete;

    /// Destroys the layer textures and takes the size of the layers made from
    /// now on.
    void resetLayers(int width, int height);
    /// Forgets the open clips (a new frame).
    void clear() { _clips.clear(); }
    bool empty() const { return _clips.empty(); }
    /// Where drawing goes: the innermost layer, or `frame` with no clip open.
    SDL_Texture* target(SDL_Texture* frame) const;
    /// Opens a clip over `frame` (or the open layer) and draws into its layer;
    /// nothing happens when no layer can be made.
    void push(const std::vector<Vec2>& triangles, SDL_Texture* frame);
    /// Closes the innermost clip onto what lies below it; a warning without one.
    void pop(SDL_Texture* frame);

  private:
    /// One open clip: its layer texture and the triangles that mask it.
    struct Layer {
        SDL_Texture* texture = nullptr;
        std::vector<Vec2> triangles;
    };

    void compositeLayer(const Layer& layer);
    void compositeMasked(const Layer& layer, SDL_Texture* below);

    SDL_Renderer* _renderer;
    bool _software;
    WarnOnce& _warn;
    int _width = 0;
    int _height = 0;
    std::vector<Layer> _clips;         // open clips, innermost last
    std::vector<TextureHandle> _pool;  // layer textures by depth, reused
};

}  // namespace mv
