/*
 * Renders text into a texture and draws that texture as a coloured quad. Changes of text or
 * alignment go through render, which replaces the texture and the content size; a new colour is
 * only used at the next draw and needs no new texture. With a missing font or empty text there is
 * no texture, and draw does nothing.
 */
#include "core/nodes/Label.h"

#include <set>

#include "core/director/Director.h"
#include "core/render/RenderQueue.h"
#include "core/render/Texture.h"
#include "system/FileUtils.h"
#include "system/Log.h"

namespace mv {

namespace {
// Each missing font is reported once per run.
void reportMissingFont(const std::string& file) {
    static std::set<std::string> reported;
    // The second value is true only for a name that was not yet in the set.
    if (reported.insert(file).second)
        Log::error("engine", file + ": font cannot be opened");
}
}  // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() {
    safeRelease(_texture);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            TextAlign hAlign) {
    auto* label = new Label();
    if (label->initWithTTF(text, fontFile, fontSize, hAlign)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        TextAlign hAlign) {
    if (!Node::init())
        return false;
    _text = text;
    _fontFile = fontFile;
    // The path is resolved once here; render treats an empty one as a missing font.
    _fontPath = FileUtils::fullPathForFilename(fontFile);
    _fontSize = fontSize;
    _align = hAlign;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text)
        return;
    _text = text;
    render();
}

void Label::setTextColor(const Color4B& color) {
    _textColor = color;
    // Qualified on purpose: the override of setColor calls this method, so a virtual call would
    // recurse without end.
    Node::setColor(Color3B{color.r, color.g, color.b});
}

void Label::setColor(const Color3B& color) {
    setTextColor(Color4B{color.r, color.g, color.b, 255});
}

void Label::setHorizontalAlignment(TextAlign align) {
    if (align == _align)
        return;
    _align = align;
    render();
}

void Label::render() {
    safeRelease(_texture);
    // Cleared at once because the early returns below leave the label without a texture, and a
    // stale pointer would be released again later.
    _texture = nullptr;
    ++_renders;
    if (_fontPath.empty()) {
        reportMissingFont(_fontFile);
        setContentSize(Size());
        return;
    }
    if (_text.empty()) {
        setContentSize(Size(0, 0));
        return;
    }
    RenderDevice& device = Director::getInstance().getRenderDevice();
    TextureId id = device.renderText(_fontPath, _fontSize, _text, _align);
    if (id == 0) {
        reportMissingFont(_fontFile);
        setContentSize(Size());
        return;
    }
    _texture = Texture::create(id, "");
    // The label's own reference, given back by the next render or the destructor.
    _texture->retain();
    setContentSize(_texture->getPixelSize());
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!_texture || opacity == 0)
        return;
    Size s = _texture->getPixelSize();
    Color4B c = _textColor;
    c.a = static_cast<uint8_t>(c.a * opacity / 255);
    queue.addTexturedQuad(_texture->getId(), s, Rect(0, 0, s.width, s.height), nodeToWorld,
                          getContentSize(), c);
}

}  // namespace mv
