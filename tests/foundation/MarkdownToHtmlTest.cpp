// The release notes' markdown: whole pages for the cases of each rule, HTML recognised and kept,
// everything else escaped, only web links made anchors, and a 4 MiB line converted.
#include <string>

#include <gtest/gtest.h>

#include "foundation/MarkdownToHtml.h"

namespace markdowntohtml_test
{
using zeq::markdown::ConvertMarkdown;
using zeq::markdown::LooksLikeHtml;
using zeq::markdown::MarkdownToHtml;

// Page puts this opening and kEnd around each expected body. The pages are compared character by
// character, so a change to the converter's body style has to be made here as well.
const std::string kStart = "<html><body style='font-family: sans-serif; padding: 10px;'>";
const std::string kEnd = "</body></html>";

std::string Page(const std::string& body)
{
    return kStart + body + kEnd;
}

// Runs the inline rules alone, without the paragraph and page around them, so the expected strings
// hold only the formatted line. The result goes back to UTF-8 bytes for the comparison.
std::string Inline(const std::string& line)
{
    wxString out;
    zeq::markdown::FormatInlineMarkdown(wxString::FromUTF8(line), out);
    return out.ToStdString(wxConvUTF8);
}

TEST(MarkdownToHtml, BlockRulesGiveTheirPages)
{
    struct Case
    {
        const char* markdown;
        const char* body;
    };
    // A fourth heading level is not known: "#### Four" becomes a third-level heading whose text
    // keeps the last "#". A blank line in a list gives an empty paragraph before the list closes,
    // and indented lines stay in the list with their leading space. A fence does not end the list
    // around it, and one left open is closed at the end of the text.
    const Case cases[] = {
        {"Hello <world> & 'you'", "<p>Hello &lt;world&gt; &amp; &#39;you&#39;</p>\n"},
        {"# One\n## Two\n### Three\n#### Four",
         "<h1>One</h1>\n<h2>Two</h2>\n<h3>Three</h3>\n<h3># Four</h3>\n"},
        {"- a\n- b", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n"},
        {"1. a\n2. b", "<ol>\n<li>a</li>\n<li>b</li>\n</ol>\n"},
        {"- a\n1. b", "<ul>\n<li>a</li>\n</ul>\n<ol>\n<li>b</li>\n</ol>\n"},
        {"- a\n\ntext", "<ul>\n<li>a</li>\n<p></p>\n</ul>\n<p>text</p>\n"},
        {"- a\n  still\n\tin\n  + b", "<ul>\n<li>a</li>\n<p>  still</p>\n<p>\tin</p>\n<li>b</li>\n</ul>\n"},
        {"```cpp\nint a<b;\n  **x**\n```", "<pre><code>int a&lt;b;\n  **x**\n</code></pre>\n"},
        {"```\nopen", "<pre><code>open\n</code></pre>\n"},
        {"- a\n```\ncode\n```\n- b", "<ul>\n<li>a</li>\n<pre><code>code\n</code></pre>\n<li>b</li>\n</ul>\n"},
        {"one\ntwo\n", "<p>one</p>\n<p>two</p>\n<p></p>\n"},
        {"-no blank", "<p>-no blank</p>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownToHtml(c.markdown).ToStdString(wxConvUTF8), Page(c.body)) << c.markdown;
    // Empty text gives an empty result, not a page with an empty body.
    EXPECT_EQ(MarkdownToHtml(""), "");
}

TEST(MarkdownToHtml, InlineFormsNestAndOnlyWebLinksBecomeAnchors)
{
    // Code spans are still searched for emphasis, and in "***w***" the bold pair ends up inside
    // the italic one. The scheme is matched without regard to case, but the address keeps its
    // spelling. A quote in an address becomes &quot;, otherwise it would end the href attribute
    // and start a new one.
    const std::pair<const char*, const char*> cases[] = {
        {"`a*b*`", "<code>a<i>b</i></code>"},
        {"**a *b* c**", "<b>a <i>b</i> c</b>"},
        {"***w***", "<i><b>w</b></i>"},
        {"*x* and ** y", "<i>x</i> and ** y"},
        {"[site](https://x.org/?a=1&b=2)", "<a href=\"https://x.org/?a=1&amp;b=2\">site</a>"},
        {"[Up](HTTP://X)", "<a href=\"HTTP://X\">Up</a>"},
        {"[bad](javascript:alert(1))", "[bad](javascript:alert(1))"},
        {"[f](file:///etc/passwd) [d](data:text/html,x)", "[f](file:///etc/passwd) [d](data:text/html,x)"},
        {"[q](https://x\" onclick=\"y)", "<a href=\"https://x&quot; onclick=&quot;y\">q</a>"},
        {"[] [a]() [b](c", "[] [a]() [b](c"},
    };
    for (const auto& [line, html] : cases)
        EXPECT_EQ(Inline(line), html) << line;
}

TEST(MarkdownToHtml, HtmlIsRecognisedAndKeptWhileScriptsInMarkdownAreEscaped)
{
    EXPECT_EQ(MarkdownToHtml("  <!DOCTYPE html><p>x</p>"), "  <!DOCTYPE html><p>x</p>");
    EXPECT_EQ(MarkdownToHtml("\n<HTML><body>x</body></HTML>"), "\n<HTML><body>x</body></HTML>");
    // One known tag is enough to count the text as HTML: it gets the page around it, but "# " and
    // "- " stay as they were written.
    EXPECT_EQ(MarkdownToHtml("# Title<br>\n- item").ToStdString(wxConvUTF8), Page("# Title<br>\n- item"));
    // The tag name must match as a whole and in either case, so "<B>" counts and "<bold>" does
    // not. An img tag counts only in its opening form.
    const std::pair<const char*, bool> detection[] = {
        {"a <B>b</B>", true}, {"x</EM>", true}, {"<img src=x>", true}, {"</img>", false},
        {"<script>alert(1)</script>", false}, {"<bold>", false}, {"a < b > c", false}, {"", false}};
    for (const auto& [text, html] : detection)
        EXPECT_EQ(LooksLikeHtml(text), html) << text;
    // A script tag is not among the tags that mark text as HTML, so this text takes the markdown
    // path, where its angle brackets are escaped.
    EXPECT_EQ(MarkdownToHtml("<script>alert(1)</script>").ToStdString(wxConvUTF8),
              Page("<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>\n"));
}

TEST(MarkdownToHtml, AFourMebibyteLineOfUnclosedMarkupConverts)
{
    // Unclosed openers at every position are the worst case of a backtracking matcher.
    for (const char filler : {'[', '*', '`'})
    {
        // The leading x keeps the run of backticks from being read as the start of a code fence.
        // With it the line has 4194304 + 1 characters.
        const std::string line = "x" + std::string(std::size_t(4) << 20, filler);
        const wxString html = ConvertMarkdown(line);
        EXPECT_GT(html.length(), line.size()) << filler;
    }
    // The repeated piece is 29 characters long, so 144632 copies are needed to reach 4194304,
    // which gives 4194328 characters of closed markup on one line.
    const std::string links = [] {
        std::string text;
        while (text.size() < (std::size_t(4) << 20))
            text += "[a](https://x) **b** *c* `d` ";
        return text;
    }();
    const wxString html = ConvertMarkdown(links);
    EXPECT_NE(html.Find("<a href=\"https://x\">a</a> <b>b</b> <i>c</i> <code>d</code>"), wxNOT_FOUND);
}
} // namespace markdowntohtml_test
