#pragma once
#include <string>

#include "core/base/Geometry.h"
#include "core/base/Ref.h"
#include "core/render/RenderDevice.h"

namespace mv {

/// An image on the render device, shared by every sprite that shows it and
/// freed when the last one lets go.
class Texture : public Ref {
  public:
    /// Wraps a device texture; `cacheKey` is the file it came from ("" when none).
    static Texture* create(TextureId id, std::string cacheKey);
    ~Texture() override;
    TextureId getId() const { return _id; }
    /// Size in pixels.
    const Size& getPixelSize() const { return _size; }
    const std::string& getCacheKey() const { return _key; }
    /// Chooses nearest-neighbour filtering (true) or linear filtering.
    void setNearestFilter(bool nearest);

  private:
    Texture(TextureId id, std::string cacheKey);
    TextureId _id;
    Size _size;
    std::string _key;
};

}  // namespace mv
