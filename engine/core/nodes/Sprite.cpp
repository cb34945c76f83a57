/*
 * Shows a rectangle of a texture as a node. The file-based paths look in the shared atlas first
 * and fall back to loading the picture itself; they and the texture-based paths meet in
 * initWithTexture, which takes a reference on the texture that the destructor gives back. Setting
 * the rectangle also sets the content size, which draw and getDrawExtent both use, so the
 * off-screen test agrees with what is drawn.
 */
#include "core/nodes/Sprite.h"

#include "core/render/RenderQueue.h"
#include "core/render/Texture.h"
#include "core/render/TextureAtlas.h"
#include "core/render/TextureCache.h"

namespace mv {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() {
    safeRelease(_texture);
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(file)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(file, rect)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // A null texture gives an empty rectangle here and is turned down by initWithTexture, so the
    // result is null.
    Size s = texture ? texture->getPixelSize() : Size();
    return createWithTexture(texture, Rect(0, 0, s.width, s.height));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture, rect)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

namespace {

/// The atlas texture holding `file` and the file's rectangle in it, or null.
Texture* fromAtlas(const std::string& file, Rect& place) {
    std::string atlas;
    if (!TextureAtlas::shared().find(file, atlas, place))
        return nullptr;
    Texture* texture = TextureCache::shared().addImage(atlas);
    if (!texture)
        return nullptr;
    const Size& s = texture->getPixelSize();
    // An index that does not fit its picture is not used.
    return place.maxX() <= s.width && place.maxY() <= s.height ? texture : nullptr;
}

}  // namespace

bool Sprite::initWithFile(const std::string& file) {
    Rect place;
    Texture* texture = fromAtlas(file, place);
    if (!texture) {
        texture = TextureCache::shared().addImage(file);
        if (!texture)
            return false;
        place = Rect(Vec2(), texture->getPixelSize());
    }
    // initWithTexture clears the file name, so named must run after it; its constant true only
    // lets it join the chain.
    return initWithTexture(texture, place) && named(file);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Rect place;
    Texture* texture = fromAtlas(file, place);
    if (texture) {
        // The caller's rectangle is relative to the picture, so it moves by the picture's place in
        // the atlas: origin (8, 16) in a picture placed at (100, 40) becomes (108, 56), size
        // unchanged.
        place = Rect(place.origin + rect.origin, rect.size);
    } else {
        texture = TextureCache::shared().addImage(file);
        place = rect;
    }
    return texture && initWithTexture(texture, place) && named(file);
}

bool Sprite::named(const std::string& file) {
    _file = file;
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture || !Node::init())
        return false;
    // Retained before the old one is released, so passing the texture already held cannot destroy
    // it in between.
    texture->retain();
    safeRelease(_texture);
    _texture = texture;
    _file.clear();
    setTextureRect(rect);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

// The filter is set on the texture, so other sprites sharing it change too.
void Sprite::setNearestFilter(bool nearest) {
    if (_texture)
        _texture->setNearestFilter(nearest);
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!_texture || opacity == 0)
        return;
    const Color3B& c = getColor();
    queue.addTexturedQuad(_texture->getId(), _texture->getPixelSize(), _rect, nodeToWorld,
                          getContentSize(), Color4B{c.r, c.g, c.b, opacity});
}

bool Sprite::getDrawExtent(Rect& extent) const {
    extent = Rect(Vec2(), getContentSize());
    return true;
}

}  // namespace mv
