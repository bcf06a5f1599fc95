// Turns the release notes and notifications of the web service into an HTML page for the notes
// window. Text that is HTML already is wrapped (or kept whole when it is a complete page); other
// text is read as a small markdown subset line by line: headings, flat bullet and numbered lists,
// fenced code blocks, one paragraph per line, and the inline code span, link, bold and italic.
// Everything but that markup is escaped, and only http and https links become anchors.
// The matching is done by hand in one pass per rule, so a line of any length converts in linear
// time without recursion.
#pragma once

#include <wx/string.h>

namespace zeq::markdown
{
// The page for a release note or notification text; empty text gives empty text.
wxString MarkdownToHtml(const wxString& text);
// Whether the text is HTML already: it begins with a doctype or <html>, or holds one of the
// common opening or closing tags anywhere (tag names in any case).
bool LooksLikeHtml(const wxString& text);
// The page for a markdown text.
wxString ConvertMarkdown(const wxString& text);
// The text with &, <, >, " and ' replaced by their entities.
wxString EscapeHtml(const wxString& text);
// Appends the escaped line with its code spans, links, bold and italic formatted.
void FormatInlineMarkdown(const wxString& line, wxString& output);
} // namespace zeq::markdown
