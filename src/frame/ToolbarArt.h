// What the two toolbars share: the four pictures of a button loaded from one base name, and the
// background strip tiled across a bar when it paints.
#pragma once

#include <array>

#include <wx/bitmap.h>
#include <wx/image.h>

class wxDC;

class ToolbarArt
{
public:
    enum ImageIndex
    {
        kOff = 0,
        kClick = 1,
        kOnOver = 2,
        kDisabled = 3
    };
    using ButtonImages = std::array<wxImage, 4>;

    // base + "_off.gif", "_click.gif", "_onover.gif", "_disabled.gif"; a missing file leaves its
    // image empty without a message.
    static ButtonImages LoadButtonImages(const wxString& base);
    // The bitmap of an image; the null bitmap for an empty one.
    static wxBitmap BitmapOf(const wxImage& image);
    // Tiles the strip over the whole area; nothing when the strip did not load.
    static void PaintStrip(wxDC& dc, const wxBitmap& strip, const wxSize& area);
};
