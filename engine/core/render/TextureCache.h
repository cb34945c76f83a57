#pragma once
#include <string>
#include <unordered_map>

namespace mv {

class Texture;

/// Loads each image file once while anything uses it. The cache holds no
/// reference: a texture leaves it when its last user releases it.
class TextureCache {
  public:
    static TextureCache& shared();
    /// The texture of an image file (name resolved through the search paths),
    /// or null when it cannot be found or decoded; each failure is logged once.
    Texture* addImage(const std::string& name);
    /// The cached texture of a name, or null.
    Texture* find(const std::string& name) const;
    /// Number of textures alive in the cache.
    size_t size() const { return _textures.size(); }
    /// Called by a texture that goes away.
    void forget(const Texture* texture);
    /// Forgets which files failed, so they are tried (and reported) again.
    void resetFailures();

  private:
    std::unordered_map<std::string, Texture*> _textures;
    std::unordered_map<std::string, bool> _failed;
};

}  // namespace mv
