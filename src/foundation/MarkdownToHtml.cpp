/*
 * Decides whether a text is already HTML and otherwise converts it line by line into an HTML body,
 * which is then wrapped as a page. The converter carries the open code block and the open list
 * from line to line and closes both at the end of the text. Text inside a line passes through a
 * fixed chain of replacements that begins with escaping, and each later step works on the output
 * of the one before. The order of that chain matters, because the tags it inserts must not be
 * escaped again.
 */
#include "foundation/MarkdownToHtml.h"

#include <cwctype>
#include <string>
#include <vector>

namespace markdowntohtml_impl
{
using Text = std::wstring;
constexpr std::size_t npos = Text::npos;

const wchar_t* const kPageStart = L"<html><body style='font-family: sans-serif; padding: 10px;'>";
const wchar_t* const kPageEnd = L"</body></html>";

// Opening tags that mark a text as HTML; the closing list leaves out img, br and hr.
const wchar_t* const kOpeningTags[] = {L"html", L"body", L"head", L"div", L"p",  L"span", L"h1", L"h2",
                                       L"h3",   L"h4",   L"h5",   L"h6",  L"ul", L"ol",   L"li", L"table",
                                       L"tr",   L"td",   L"th",   L"a",   L"img", L"br",  L"hr", L"strong",
                                       L"em",   L"b",    L"i",    L"code", L"pre"};

bool IsSpace(wchar_t c)
{
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

Text TrimLeft(const Text& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    return text.substr(start);
}

Text Lower(const Text& text)
{
    Text lower(text);
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower;
}

// The comparison is clipped to the text that is left, so a text shorter than the prefix does not
// match. The start position must not lie beyond the end of the text, or compare throws.
bool StartsWith(const Text& text, const wchar_t* prefix, std::size_t at = 0)
{
    return text.compare(at, std::char_traits<wchar_t>::length(prefix), prefix) == 0 &&
           text.size() >= at + std::char_traits<wchar_t>::length(prefix);
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const Text& text, const wchar_t* prefix)
{
    const std::size_t n = std::char_traits<wchar_t>::length(prefix);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::towlower(static_cast<wint_t>(text[i])) != static_cast<wint_t>(prefix[i]))
            return false;
    return true;
}

// Finds the next occurrence of one character for positions that only move forward, so a scan
// that asks at every position stays linear.
class NextOf
{
public:
    NextOf(const Text& text, wchar_t c) : text(text), c(c) {}
    // Gives the first match at or after the position, npos when there is none. The last answer is
    // reused until the position passes it: with a match at 9, queries from 3 to 9 search once.
    // Positions must therefore never decrease, and an npos answer is final.
    std::size_t From(std::size_t position)
    {
        if (!known || (cached != npos && cached < position))
        {
            cached = position >= text.size() ? npos : text.find(c, position);
            known = true;
        }
        return cached;
    }

private:
    // Held by reference, so the text must outlive this object and stay unchanged while it is used.
    const Text& text;
    wchar_t c;
    std::size_t cached = npos;
    bool known = false;
};

// Each character is looked at once, so the "&" of an entity just written is not escaped again.
void AppendEscaped(const Text& text, Text& out)
{
    for (wchar_t c : text)
    {
        switch (c)
        {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&#39;";
            break;
        default:
            out += c;
        }
    }
}

Text Escape(const Text& text)
{
    Text out;
    out.reserve(text.size());
    AppendEscaped(text, out);
    return out;
}

// A run of one or more characters other than the delimiter, between two delimiters:
// "`x`" becomes "<code>x</code>", "*x*" becomes "<i>x</i>".
Text ReplaceDelimited(const Text& s, wchar_t delimiter, const wchar_t* open, const wchar_t* close)
{
    Text out;
    out.reserve(s.size());
    NextOf next(s, delimiter);
    std::size_t i = 0;
    while (i < s.size())
    {
        if (s[i] == delimiter)
        {
            const std::size_t j = next.From(i + 1);
            // An empty run is not a match. The first delimiter is then copied and the next one is
            // tried as an opener, so "**x*" with a star as delimiter gives "*<i>x</i>".
            if (j != npos && j > i + 1)
            {
                out += open;
                out.append(s, i + 1, j - i - 1);
                out += close;
                i = j + 1;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// "**x**" with no star inside becomes "<b>x</b>".
Text ReplaceBold(const Text& s)
{
    Text out;
    out.reserve(s.size());
    NextOf star(s, L'*');
    std::size_t i = 0;
    while (i < s.size())
    {
        if (s[i] == L'*' && i + 1 < s.size() && s[i + 1] == L'*')
        {
            const std::size_t j = star.From(i + 2);
            // The first star after the opener must begin the closing pair, so "**a *b* c**" is
            // left alone here. For "***x***" the first star is copied and the match starts at the
            // second, giving "*<b>x</b>*".
            if (j != npos && j > i + 2 && j + 1 < s.size() && s[j + 1] == L'*')
            {
                out += L"<b>";
                out.append(s, i + 2, j - i - 2);
                out += L"</b>";
                i = j + 2;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// "[text](address)": an anchor when the address is http or https, otherwise the text as written.
Text ReplaceLinks(const Text& s)
{
    Text out;
    out.reserve(s.size());
    NextOf closeBracket(s, L']');
    NextOf closeParen(s, L')');
    std::size_t i = 0;
    while (i < s.size())
    {
        if (s[i] == L'[')
        {
            const std::size_t j = closeBracket.From(i + 1);
            if (j != npos && j > i + 1 && j + 1 < s.size() && s[j + 1] == L'(')
            {
                const std::size_t k = closeParen.From(j + 2);
                if (k != npos && k > j + 2)
                {
                    // FormatInline has escaped the line before this step, so a quote in the
                    // address is already an entity and cannot end the href attribute.
                    const Text address = s.substr(j + 2, k - j - 2);
                    if (StartsWithNoCase(address, L"http://") || StartsWithNoCase(address, L"https://"))
                    {
                        out += L"<a href=\"";
                        out += address;
                        out += L"\">";
                        out.append(s, i + 1, j - i - 1);
                        out += L"</a>";
                    }
                    else
                        out.append(s, i, k + 1 - i);
                    i = k + 1;
                    continue;
                }
            }
        }
        out += s[i++];
    }
    return out;
}

// Replaces from left to right without overlap, so three stars become one replacement followed by a
// single star. The pair must not be empty, or the scan would not advance.
Text ReplacePair(const Text& s, const Text& pair, const Text& with)
{
    Text out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size())
    {
        if (s.compare(i, pair.size(), pair) == 0 && i + pair.size() <= s.size())
        {
            out += with;
            i += pair.size();
        }
        else
            out += s[i++];
    }
    return out;
}

void FormatInline(const Text& line, Text& output)
{
    // Escaping comes first: done later, it would turn the tags inserted by the following steps
    // into visible text.
    Text s = Escape(line);
    s = ReplaceDelimited(s, L'`', L"<code>", L"</code>");
    s = ReplaceLinks(s);
    s = ReplaceBold(s);
    // Hide the remaining pairs from the italic rule, then bring them back for a second bold pass
    // (bold text holding italic text).
    const Text placeholder(2, wchar_t(1));
    // Without this the italic rule would take single stars out of the pairs. For "**a *b* c**" the
    // first bold pass finds nothing, the italic rule then gives "**a <i>b</i> c**" once the pairs
    // are back, and the second bold pass completes it.
    s = ReplacePair(s, L"**", placeholder);
    s = ReplaceDelimited(s, L'*', L"<i>", L"</i>");
    s = ReplacePair(s, placeholder, L"**");
    s = ReplaceBold(s);
    output += s;
}

// "- x", "* x", "+ x" or "12. x": the item's text in rest, whether it is numbered in ordered.
bool MatchListItem(const Text& trimmed, bool& ordered, Text& rest)
{
    std::size_t i = 0;
    while (i < trimmed.size() && IsSpace(trimmed[i]))
        ++i;
    if (i >= trimmed.size())
        return false;
    std::size_t markerEnd;
    if (trimmed[i] == L'-' || trimmed[i] == L'*' || trimmed[i] == L'+')
    {
        markerEnd = i + 1;
        ordered = false;
    }
    else
    {
        std::size_t d = i;
        while (d < trimmed.size() && trimmed[d] >= L'0' && trimmed[d] <= L'9')
            ++d;
        // A number needs at least one digit and a dot right after it, so "12 x" is not an item.
        if (d == i || d >= trimmed.size() || trimmed[d] != L'.')
            return false;
        markerEnd = d + 1;
        ordered = true;
    }
    std::size_t start = markerEnd;
    while (start < trimmed.size() && IsSpace(trimmed[start]))
        ++start;
    // White space must follow the marker. This keeps "**bold**" and "-5" from being read as list
    // items, while a marker followed only by white space is an item with empty text.
    if (start == markerEnd)
        return false;
    rest = trimmed.substr(start);
    return true;
}

// The position is the one just after "<" or "</", and the text must already be in lower case
// because the tag names are compared exactly.
bool HasTagAt(const Text& lower, std::size_t at, bool closing)
{
    for (const wchar_t* tag : kOpeningTags)
    {
        const Text name(tag);
        if (closing && (name == L"img" || name == L"br" || name == L"hr"))
            continue;
        if (lower.compare(at, name.size(), name) != 0 || at + name.size() >= lower.size())
            continue;
        // The character after the name decides the match: in "<body>" the entry "b" fails because
        // "o" follows, and "body" succeeds. An opening tag may also be followed by white space,
        // which lets attributes come after it.
        const wchar_t after = lower[at + name.size()];
        if (closing ? after == L'>' : (after == L'>' || IsSpace(after)))
            return true;
    }
    return false;
}

Text Wrap(const Text& body)
{
    Text page;
    // The extra 96 characters cover the page start and end, so the page is built without growing
    // again.
    page.reserve(body.size() + 96);
    page += kPageStart;
    page += body;
    page += kPageEnd;
    return page;
}

void CloseList(bool ordered, Text& body)
{
    body += ordered ? L"</ol>\n" : L"</ul>\n";
}

// Code is escaped but gets no inline formatting, so stars and brackets in it appear as written.
// The buffer is emptied so that the next block starts afresh.
void FlushCode(Text& code, Text& body)
{
    body += L"<pre><code>";
    AppendEscaped(code, body);
    body += L"</code></pre>\n";
    code.clear();
}

void AppendHeading(const Text& trimmed, std::size_t marks, Text& body)
{
    // Builds the level as one digit, so marks must lie between 1 and 9; the callers pass 1 to 3.
    const wchar_t level = static_cast<wchar_t>(L'0' + marks);
    body += Text(L"<h") + level + L">";
    // Heading text is only escaped; code spans, links, bold and italic are not formatted in it.
    AppendEscaped(TrimLeft(trimmed.substr(marks)), body);
    body += Text(L"</h") + level + L">\n";
}
} // namespace markdowntohtml_impl

namespace zeq::markdown
{

wxString EscapeHtml(const wxString& text)
{
    using namespace markdowntohtml_impl;
    return wxString(Escape(text.ToStdWstring()));
}

void FormatInlineMarkdown(const wxString& line, wxString& output)
{
    using namespace markdowntohtml_impl;
    Text out;
    FormatInline(line.ToStdWstring(), out);
    output += wxString(out);
}

bool LooksLikeHtml(const wxString& text)
{
    using namespace markdowntohtml_impl;
    if (text.empty())
        return false;
    wxString trimmed(text);
    trimmed.Trim(true).Trim(false);
    // Tag names match in any case because the whole text is lowered first; the trimming lets a
    // doctype after leading blanks count as the beginning.
    const Text lower = Lower(trimmed.ToStdWstring());
    if (StartsWith(lower, L"<!doctype") || StartsWith(lower, L"<html"))
        return true;
    for (std::size_t at = lower.find(L'<'); at != npos; at = lower.find(L'<', at + 1))
        if (HasTagAt(lower, at + 1, false))
            return true;
    // The first loop cannot find closing tags, since a "/" follows their "<", so they need a
    // search of their own.
    for (std::size_t at = lower.find(L"</"); at != npos; at = lower.find(L"</", at + 1))
        if (HasTagAt(lower, at + 2, true))
            return true;
    return false;
}

wxString ConvertMarkdown(const wxString& text)
{
    using namespace markdowntohtml_impl;
    const Text all = text.ToStdWstring();
    Text body;
    body.reserve(all.size() + all.size() / 4);
    Text code;
    bool inCode = false;
    bool inList = false;
    bool orderedList = false;

    std::size_t start = 0;
    while (true)
    {
        // A CR before the LF stays in the raw line. A line holding nothing else still counts as
        // empty, because trimming removes the CR as white space.
        const std::size_t end = all.find(L'\n', start);
        const Text raw = all.substr(start, end == npos ? npos : end - start);
        const Text trimmed = TrimLeft(raw);

        bool ordered = false;
        Text rest;
        // Tested before everything else, so a fence can end a block whose other lines are taken
        // literally. Whatever follows the three marks on the fence line is dropped.
        if (StartsWith(trimmed, L"```"))
        {
            if (inCode)
                FlushCode(code, body);
            inCode = !inCode;
        }
        else if (inCode)
        {
            code += raw;
            code += L'\n';
        }
        else
        {
            const bool item = MatchListItem(trimmed, ordered, rest);
            // An open list ends only at a line that is not empty, not an item and not indented by
            // two spaces or a tab. Empty lines therefore leave it open, and a numbered list goes
            // on counting after them.
            if (inList && !trimmed.empty() && !StartsWith(raw, L"  ") && !StartsWith(raw, L"\t") && !item)
            {
                CloseList(orderedList, body);
                inList = false;
            }
            // The longest mark is tested first, because a line starting with "###" also starts
            // with "##" and "#".
            if (StartsWith(trimmed, L"###"))
                AppendHeading(trimmed, 3, body);
            else if (StartsWith(trimmed, L"##"))
                AppendHeading(trimmed, 2, body);
            else if (StartsWith(trimmed, L"#"))
                AppendHeading(trimmed, 1, body);
            else if (item)
            {
                // A change of kind starts a new list: "- a" followed by "1. b" closes the bullet
                // list and opens a numbered one.
                if (!inList || orderedList != ordered)
                {
                    if (inList)
                        CloseList(orderedList, body);
                    body += ordered ? L"<ol>\n" : L"<ul>\n";
                    inList = true;
                    orderedList = ordered;
                }
                body += L"<li>";
                FormatInline(rest, body);
                body += L"</li>\n";
            }
            else if (trimmed.empty())
                body += L"<p></p>\n";
            else
            {
                body += L"<p>";
                FormatInline(raw, body);
                body += L"</p>\n";
            }
        }
        // The last line has no LF and is handled before the loop ends. A text that ends in LF thus
        // gives one more empty line, and an empty text gives a single empty paragraph.
        if (end == npos)
            break;
        start = end + 1;
    }
    // A fence that was never closed still yields its collected lines; otherwise they would be
    // lost.
    if (inCode)
        FlushCode(code, body);
    if (inList)
        CloseList(orderedList, body);
    return wxString(Wrap(body));
}

wxString MarkdownToHtml(const wxString& text)
{
    using namespace markdowntohtml_impl;
    if (text.empty())
        return wxString();
    if (LooksLikeHtml(text))
    {
        // The lowered copy serves only for the test. A complete page is returned as it came, and a
        // fragment is wrapped with its own markup unescaped.
        const Text lower = Lower(TrimLeft(text.ToStdWstring()));
        if (StartsWith(lower, L"<!doctype") || StartsWith(lower, L"<html"))
            return text;
        return wxString(Wrap(text.ToStdWstring()));
    }
    return ConvertMarkdown(text);
}
} // namespace zeq::markdown
