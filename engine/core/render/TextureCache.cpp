/*
 * Maps image names to live textures without owning them. A miss resolves the path, loads it on the
 * device and registers an autoreleased texture, so a caller that wants to keep it must retain it;
 * the texture's destructor removes the entry through forget.
 */
#include "core/render/TextureCache.h"

#include "core/director/Director.h"
#include "core/render/Texture.h"
#include "system/FileUtils.h"
#include "system/Log.h"

namespace mv {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::find(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* t = find(name))
        return t;
    std::string fault;
    std::string path = FileUtils::fullPathForFilename(name, fault);
    TextureId id = 0;
    if (!path.empty())
        id = Director::getInstance().getRenderDevice().loadTexture(path);
    if (id == 0) {
        // Indexing inserts false for a new name. Later calls still retry the load; only the log is
        // silenced.
        if (!_failed[name]) {
            _failed[name] = true;
            Log::error("engine",
                       path.empty() ? "image " + fault : name + ": image cannot be decoded");
        }
        return nullptr;
    }
    Texture* texture = Texture::create(id, name);
    _textures[name] = texture;
    return texture;
}

void TextureCache::forget(const Texture* texture) {
    auto it = _textures.find(texture->getCacheKey());
    // Comparing pointers keeps an entry that belongs to a different texture with the same key.
    if (it != _textures.end() && it->second == texture)
        _textures.erase(it);
}

void TextureCache::resetFailures() {
    _failed.clear();
}

}  // namespace mv
