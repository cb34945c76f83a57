#pragma once
#include <string>

#include "core/nodes/Node.h"

namespace mv {

class Texture;

/// A node that shows an image, or a rectangle of one. Its content size is the
/// rectangle's size; its default anchor is its centre.
class Sprite : public Node {
  public:
    /// A sprite of a whole image; null (and one log line) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    /// A sprite of a rectangle of an image, in texture pixels from the top left.
    static Sprite* create(const std::string& file, const Rect& rect);
    /// A sprite of a whole texture.
    static Sprite* createWithTexture(Texture* texture);
    /// A sprite of a rectangle of a texture.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    ~Sprite() override;

    /// Initialises from a whole image file; false when it cannot be loaded.
    virtual bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return _texture; }
    /// The picture file the sprite shows, as it was asked for (also when it is
    /// drawn from an atlas, see TextureAtlas); empty when made from a texture.
    const std::string& getFileName() const { return _file; }
    /// The rectangle of the texture shown, in pixels from the top left.
    const Rect& getTextureRect() const { return _rect; }
    /// Shows another rectangle of the texture and takes its size as content size.
    void setTextureRect(const Rect& rect);
    /// Chooses nearest-neighbour filtering for this sprite's texture.
    void setNearestFilter(bool nearest);
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) override;
    /// The content rectangle, which `draw` fills.
    bool getDrawExtent(Rect& extent) const override;

  protected:
    Sprite();

  private:
    // Remembers the file shown; true.
    bool named(const std::string& file);

    Texture* _texture = nullptr;
    Rect _rect;
    std::string _file;
};

}  // namespace mv
