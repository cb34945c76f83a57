#pragma once
#include <string>

#include "core/nodes/Node.h"
#include "core/render/RenderDevice.h"

namespace mv {

class Texture;

/// A line (or lines) of text drawn with a TTF font at a point size. The text's
/// texture is made again only when the text changes; the content size is the
/// size of the rendered text. Default anchor: the centre.
class Label : public Node {
  public:
    /// A label with `text` in the font file at `fontSize` points. A font that
    /// cannot be opened gives an empty label and one log line.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, TextAlign hAlign = TextAlign::Center);
    ~Label() override;

    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     TextAlign hAlign);
    /// Changes the text; the texture is rebuilt only when it differs.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// Text colour (alpha multiplies the node's opacity).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    /// Same as setTextColor with full alpha.
    void setColor(const Color3B& color) override;
    void setHorizontalAlignment(TextAlign align);
    const std::string& getFontFile() const { return _fontFile; }
    float getFontSize() const { return _fontSize; }
    /// Number of times the texture was rendered (for tests of the cache rule).
    int getRenderCount() const { return _renders; }
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  protected:
    Label();

  private:
    void render();

    std::string _text;
    std::string _fontFile;
    std::string _fontPath;
    float _fontSize = 12.0f;
    TextAlign _align = TextAlign::Center;
    Color4B _textColor{255, 255, 255, 255};
    Texture* _texture = nullptr;
    int _renders = 0;
};

}  // namespace mv
