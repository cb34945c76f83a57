/*
 * Ties a device texture to a reference-counted object: the size is read from the device once at
 * construction, and destruction gives the id back.
 */
#include "core/render/Texture.h"

#include "core/director/Director.h"
#include "core/render/TextureCache.h"

namespace mv {

Texture* Texture::create(TextureId id, std::string cacheKey) {
    auto* t = new Texture(id, std::move(cacheKey));
    t->autorelease();
    return t;
}

Texture::Texture(TextureId id, std::string cacheKey) : _id(id), _key(std::move(cacheKey)) {
    _size = Director::getInstance().getRenderDevice().textureSize(id);
}

Texture::~Texture() {
    // The cache holds a raw pointer, so a keyed texture has to leave it before the object dies.
    if (!_key.empty())
        TextureCache::shared().forget(this);
    Director::getInstance().getRenderDevice().releaseTexture(_id);
}

void Texture::setNearestFilter(bool nearest) {
    Director::getInstance().getRenderDevice().setNearestFilter(_id, nearest);
}

}  // namespace mv
