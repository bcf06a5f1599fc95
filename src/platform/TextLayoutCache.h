// Short texts shaped once and drawn on many paints. A graphics context shapes a text afresh every
// time it draws it (a new layout, a font look-up, the shaping itself); a page that draws a thousand
// labels on every mouse motion keeps their layouts here instead and only renders them.
//
// Layouts are kept for one drawing target kind (surface type and font options), one transformation
// (its scale and rotation; a translation does not change the shapes) and one font. A change of any
// of them drops every layout made for the old one. Only contexts that draw through cairo take this
// path; for any other context Begin says no and the caller draws the text itself.
#pragma once

#include <cstddef>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/string.h>

class TextLayoutCache
{
public:
    // Starts a run of draws on context. False when context does not draw through cairo; DrawText
    // then refuses every text until a Begin on a context that does.
    static bool Begin(wxGraphicsContext& context);
    // Ends the run; layouts not drawn for a while are dropped when there are many more of them than
    // this run drew.
    static void End();
    // Draws text in font and colour with the top-left corner of its box at (x, y) of the context's
    // user space, where wxGraphicsContext::DrawText puts it. False, with nothing drawn, when the run
    // was not begun on this context, or for a text or font this path does not draw the same (several
    // lines, underlined or struck-through fonts): the caller draws it then.
    static bool DrawText(wxGraphicsContext& context, const wxFont& font, const wxColour& colour, const wxString& text,
                         double x, double y);

    // How many layouts are kept, and how many times a layout has been shaped (made, or shaped again
    // after a change) since the start (tests, benchmarks).
    static size_t GetLayoutCount();
    static size_t GetShapedCount();
    static void Clear();

    // Fonts or font rules were added to the process's font configuration: the font map that every
    // text drawing through Pango uses (widgets, graphics contexts, these layouts) looks again, and
    // texts are shaped anew with what it finds. Without this a font map that has already listed the
    // fonts never sees the new ones.
    static void FontConfigurationChanged();
};
