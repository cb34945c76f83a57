/*
 * Keeps only a size for each texture id and a triangle count, with no pixels behind them. Loading,
 * creating and rendering text all end in add, which issues the id, and textureSize answers from
 * the same map until the texture is released.
 */
#include "core/render/NullRenderDevice.h"

#include <algorithm>
#include <optional>
#include <string>

#include "system/FileUtils.h"
#include "system/ImageHeader.h"
#include "system/Log.h"

namespace mv {

TextureId NullRenderDevice::add(Size size) {
    // Ids count up from 1 and released ones are not handed out again, so 0 stays free to mean
    // failure.
    TextureId id = _next++;
    _sizes[id] = size;
    return id;
}

TextureId NullRenderDevice::loadTexture(const std::string& fullPath) {
    // Only the header is read, and held to the same limits as a real decode.
    std::string fault;
    const std::optional<std::string> bytes = FileUtils::readFile(fullPath, &fault);
    const std::optional<ImageHeader> header =
        bytes ? ImageHeader::check(*bytes, fullPath, fault) : std::nullopt;
    if (!header) {
        // The insert succeeds only for a path not refused before, so an image requested again and
        // again is logged once.
        if (_refused.insert(fullPath).second)
            Log::warn("NullRenderDevice", "cannot load image " + fault);
        return 0;
    }
    return add(Size(static_cast<float>(header->width), static_cast<float>(header->height)));
}

TextureId NullRenderDevice::createTexture(int width, int height, const uint8_t*) {
    return add(Size(static_cast<float>(width), static_cast<float>(height)));
}

TextureId NullRenderDevice::renderText(const std::string&, float pointSize, const std::string& utf8,
                                       TextAlign) {
    // A rough measure: 0.6 em per byte on the longest line, 1.2 em per line.
    size_t lines = 1, longest = 0, current = 0;
    for (char c : utf8) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    // For "ab\ncde" at size 10 this gives 18 by 24. Empty text still has one line, so its width is
    // 0 but its height is not.
    return add(Size(static_cast<float>(longest) * pointSize * 0.6f,
                    static_cast<float>(lines) * pointSize * 1.2f));
}

void NullRenderDevice::releaseTexture(TextureId id) {
    _sizes.erase(id);
}

Size NullRenderDevice::textureSize(TextureId id) const {
    auto it = _sizes.find(id);
    return it == _sizes.end() ? Size() : it->second;
}

void NullRenderDevice::drawTriangles(TextureId, const std::vector<Vertex>&,
                                     const std::vector<int>& indices) {
    _frameTriangles += indices.size() / 3;
}

}  // namespace mv
