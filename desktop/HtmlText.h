#pragma once
// The readable text of a simple HTML page (the privacy policy): its title and
// its paragraphs, for a page drawn by the host itself when no browser opens it.

#include <string>
#include <vector>

namespace morvanta::desktop {

/// Plain text out of HTML: no layout, no scripts, no styles.
class HtmlText {
  public:
    /// What a page says.
    struct Page {
        /// The first <h1>, else the <title>; empty when neither has text.
        std::string title;
        /// Every other block (heading, paragraph, list item, line) with text,
        /// its white space folded to single blanks and its entities decoded.
        std::vector<std::string> paragraphs;
    };

    /// Reads `html`; never fails (a page without markup is one paragraph).
    static Page read(const std::string& html);
    /// `text` with the entities &amp; &lt; &gt; &quot; &apos; &#39; &nbsp;
    /// and numeric ones (&#NNN; &#xHH;) replaced; unknown ones stay as written.
    static std::string decodeEntities(const std::string& text);
};

}  // namespace morvanta::desktop
