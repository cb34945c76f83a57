#pragma once
// Texts kept whole on every screen: a label shrunk into its box, and
// paragraphs broken into lines that fit a width, measured as rendered.

#include <string>
#include <vector>

namespace mv {

class Label;

/// Label sizing measured on the rendered text.
class TextFit {
  public:
    /// Scales `label` down (never up) so that it is at most `width` by `height`.
    static void shrinkInto(mv::Label* label, float width, float height);
    /// `paragraphs` in lines no wider than `width` when drawn in `font` at
    /// `size` points, broken at blanks (and between any two characters of a
    /// word longer than a line, as East Asian texts are written); paragraphs
    /// apart by an empty line.
    static std::string wrap(const std::vector<std::string>& paragraphs, const std::string& font,
                            float size, float width);
};

}  // namespace mv
