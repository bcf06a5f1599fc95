/*
 * Loads button pictures by naming convention and tiles a background bitmap, keeping no state
 * between calls.
 */
#include "frame/ToolbarArt.h"

#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/log.h>

ToolbarArt::ButtonImages ToolbarArt::LoadButtonImages(const wxString& base)
{
    // In the order of ImageIndex, since the position here becomes the slot in the result.
    static const char* const suffixes[] = {"_off.gif", "_click.gif", "_onover.gif", "_disabled.gif"};
    ButtonImages images;
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        const wxString file = base + suffixes[i];
        if (wxFileExists(file))
        {
            wxLogNull quiet;
            images[i].LoadFile(file, wxBITMAP_TYPE_ANY, 0);
        }
    }
    return images;
}

wxBitmap ToolbarArt::BitmapOf(const wxImage& image)
{
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

void ToolbarArt::PaintStrip(wxDC& dc, const wxBitmap& strip, const wxSize& area)
{
    // A strip of zero width or height would keep the loops below from advancing.
    if (!strip.IsOk() || strip.GetWidth() <= 0 || strip.GetHeight() <= 0)
        return;
    // A strip 100 wide over an area of 250 is drawn at 0, 100 and 200; the last tile runs past the
    // edge.
    for (int y = 0; y < area.y; y += strip.GetHeight())
        for (int x = 0; x < area.x; x += strip.GetWidth())
            dc.DrawBitmap(strip, x, y, false);
}
