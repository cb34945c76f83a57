// The readable text of the privacy page: title, blocks, entities, and markup
// that a hand-written page may hold.

#include "HtmlText.h"

#include <gtest/gtest.h>

#include "system/FileUtils.h"

namespace morvanta::desktop {
namespace {

TEST(HtmlTextTest, TitleAndBlocksOfAPage) {
    struct Case {
        const char* name;
        const char* html;
        const char* title;
        std::vector<std::string> paragraphs;
    };
    // The first row shows that an h1 wins over the title element and is then left out of the
    // paragraphs. Runs of spaces and line breaks shrink to one space, and a non-breaking space
    // next to an ordinary one shrinks with it. The entity &#x263A; comes out as its three UTF-8
    // bytes E2 98 BA, while &#99999999; lies beyond the last Unicode code point, 10FFFF in hex,
    // and stays as written.
    const Case cases[] = {
        {"headings and paragraphs",
         "<html><head><title>Doc</title><style>p{x}</style></head><body><h1>The title</h1>\n"
         "<p>One\n  two</p><h2>Part</h2><p>Three</p></body></html>",
         "The title",
         {"One two", "Part", "Three"}},
        {"no h1: the document's title", "<title> Doc  title </title><p>a</p>", "Doc title", {"a"}},
        {"entities",
         "<p>a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39; &#x263A; &nbsp;f</p>",
         "",
         {"a & b <c> \"d\" 'e' \xE2\x98\xBA f"}},
        {"unknown and broken entities stay",
         "<p>a &bogus; b & c &#xZZ; &#99999999;</p>",
         "",
         {"a &bogus; b & c &#xZZ; &#99999999;"}},
        {"inline tags join their words",
         "<p>one <b>bold</b> <a href=\"x\">link</a>.</p>",
         "",
         {"one bold link."}},
        {"list items and line breaks", "<ul><li>a</li><li>b<br>c</li></ul>", "", {"a", "b", "c"}},
        {"comments and scripts hold no text",
         "<!-- <p>hidden</p> --><script>var p = '<p>x</p>';</script><p>shown</p>",
         "",
         {"shown"}},
        {"plain text", "just words\nhere", "", {"just words here"}},
        {"a tag cut off at the end", "<p>a</p><p", "", {"a"}},
        {"empty", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HtmlText::Page page = HtmlText::read(c.html);
        EXPECT_EQ(page.title, c.title);
        EXPECT_EQ(page.paragraphs, c.paragraphs);
    }
}

TEST(HtmlTextTest, TheShippedPrivacyPageReadsAsItsHeadingsAndParagraphs) {
    const HtmlText::Page page =
        HtmlText::read(mv::FileUtils::getStringFromFile(MORVANTA_ASSETS_DIR "/privacy.html"));
    EXPECT_EQ(page.title, "Morvanta - Privacy Policy");
    // This must stop the test on failure, because the next check indexes the list.
    ASSERT_GE(page.paragraphs.size(), 10u);
    EXPECT_EQ(page.paragraphs[1], "What the game keeps on your device");
    for (const std::string& paragraph : page.paragraphs) {
        // Entities are decoded by now, so an &lt; in the page's text would also trip this check,
        // not only a leftover tag.
        EXPECT_EQ(paragraph.find('<'), std::string::npos) << paragraph;
        EXPECT_EQ(paragraph.find('\n'), std::string::npos) << paragraph;
    }
}

}  // namespace
}  // namespace morvanta::desktop
