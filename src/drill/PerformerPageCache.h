// What drawing the performers of a page keeps from one paint to the next: each marker picture in
// the form a graphics context draws it (converting a bitmap for the context costs more than
// drawing it), and the sizes of the label texts for the font and scale they were measured with.
//
// Pictures are kept under the identity of the bitmap's shared data (and the size they are drawn at), with a copy of the bitmap
// holding that data alive: a performer whose colour or marker changes gets a new bitmap, so it
// can never meet the old picture. Label sizes are kept only between Begin and End on one context,
// and only while that context still has the font and scale it had at Begin; any other measure
// goes to the context itself. Label texts drawn on a screen or memory picture keep their shaped
// layouts too (TextLayoutCache), under the same conditions.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/string.h>

class PerformerPageCache
{
public:
    struct TextSize
    {
        wxCoord width = 0;
        wxCoord height = 0;
        wxCoord descent = 0;
    };

    // Starts drawing a page's performers on dc; the label sizes measured until End are kept for
    // dc's current font and scale (and for the kind of context dc is).
    static void Begin(wxDC& dc);
    static void End();
    // The size of text in dc's current font.
    static TextSize MeasureText(wxDC& dc, const wxString& text);
    // Draws one line of text in dc's current font and text colour at (x, y) of context (dc's own
    // graphics context), from a kept layout. False, with nothing drawn, when dc was not begun, is a
    // PDF page or its context keeps no layouts: the caller draws the text itself.
    static bool DrawText(wxDC& dc, wxGraphicsContext& context, const wxString& text, double x, double y);
    // The bitmap as context draws it: made once per bitmap and renderer.
    static wxGraphicsBitmap GetGraphicsBitmap(wxGraphicsContext& context, const wxBitmap& bitmap);
    // Draws the bitmap into the rectangle (x, y, width, height) of context's user space. On a
    // picture (screen or memory) the bitmap is kept scaled to the rectangle's size in pixels and
    // copied pixel for pixel at the nearest whole pixel; scaling 64-pixel markers down on every
    // paint costs more than the rest of the page. A PDF page (dc) gets the whole bitmap, scaled by
    // the page, so that printed markers keep their resolution.
    static void DrawBitmap(wxDC& dc, wxGraphicsContext& context, const wxBitmap& bitmap, double x, double y,
                           double width, double height);

    // How many marker pictures and label sizes are kept (for tests and benchmarks).
    static size_t GetBitmapCount();
    static size_t GetTextCount();
    static void Clear();
};
