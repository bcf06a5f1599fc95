/*
 * Keeps a font as its description, as a made toolkit font, or as both. GetFont makes the font from
 * the description on demand and leaves the text in place, so a record that was only read and drawn
 * is saved with the same text. Assigning or editing a font drops the description, and the text
 * then comes from the font itself.
 */
#include "platform/Archive.h"

#include "foundation/StoredFont.h"

#include <wx/app.h>

#include "foundation/FontDescription.h"
#include "platform/Log.h"

StoredFont& StoredFont::operator=(const wxFont& value)
{
    // GetDescription prefers the description, so a stale one would hide the new font.
    description.reset();
    font = value;
    return *this;
}

StoredFont StoredFont::FromDescription(const wxString& text)
{
    StoredFont stored;
    stored.description = text;
    return stored;
}

namespace
{
// The pixel size a description ends with ("Serif 12px"), or 0 when it gives none.
double StoredFontPixels(const wxString& description)
{
    // "Serif 12px" gives 12, "Serif 12" gives 0. The negated comparison also turns away a NaN.
    const wxString size = description.AfterLast(' ');
    double pixels = 0.0;
    if (!size.EndsWith("px") || !size.Left(size.length() - 2).ToCDouble(&pixels) || !(pixels > 0.0))
        return 0.0;
    return pixels;
}

bool HasDisplay()
{
    const wxAppConsole* app = wxAppConsole::GetInstance();
    return app != nullptr && app->IsGUI();
}
} // namespace

const wxFont& StoredFont::GetFont() const
{
    if (!font)
    {
        wxFont made;
        if (description)
        {
            SetStringFontData(*description, made);
            // Set as a pixel size, the toolkit keeps the size as given rather than measuring it.
            const double pixels = StoredFontPixels(*description);
            if (pixels > 0.0 && made.IsOk() && HasDisplay())
                made.SetPixelSize(wxSize(0, static_cast<int>(pixels + 0.5)));
        }
        // An invalid result is kept too, so the work is not repeated on each call.
        font = made;
    }
    return *font;
}

wxFont& StoredFont::EditFont()
{
    // Must come before the reset: it makes the font from the description and ensures there is one
    // to return.
    GetFont();
    description.reset();
    return *font;
}

wxString StoredFont::GetDescription() const
{
    if (description)
        return *description;
    return font && font->IsOk() ? font->GetNativeFontInfoDesc() : wxString();
}

// "Serif 10" with the size of "Sans 12px" gives "Serif 12px". A text without a space gets the size
// appended, and if either text is empty the font comes back unchanged.
StoredFont StoredFont::WithSizeOf(const StoredFont& other) const
{
    const wxString text = GetDescription();
    const wxString size = other.GetDescription().AfterLast(' ');
    if (text.empty() || size.empty())
        return *this;
    return FromDescription(text.Contains(" ") ? text.BeforeLast(' ') + " " + size : text + " " + size);
}

void StoredFont::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    const wxFont& made = GetFont();
    if (!made.IsOk())
    {
        EmitFontToJsonRapid(made, object, allocator);
        return;
    }
    // The toolkit works a pixel size out in points through the screen; without one the usual 96
    // pixels per inch stand in, and the point size is set on a copy.
    const double pixels = StoredFontPixels(GetDescription());
    if (pixels > 0.0 && !HasDisplay())
    {
        wxFont inPoints(made);
        // Rounded to the nearest point, then held within the allowed sizes: 16 pixels give 12
        // points, 13 pixels give 9.75 and so 10.
        const int points = static_cast<int>(pixels * 72.0 / 96.0 + 0.5);
        inPoints.SetPointSize(points < kFontSizeMin ? kFontSizeMin : points > kFontSizeMax ? kFontSizeMax : points);
        EmitFontToJsonRapid(inPoints, object, allocator);
        return;
    }
    EmitFontToJsonRapid(made, object, allocator);
}

void StoredFont::ImportJson(const zeq::json::Value& object)
{
    ImportFontFromJsonRapid(object, EditFont());
}

template <class Archive>
void StoredFont::save(Archive& ar, const unsigned int) const
{
    ZLOG_STATUS("StoredFont::save", "saving wxFont");
    const wxString text = GetDescription();
    // Looks at the font member directly, as GetFont would make a font just for the log.
    const wxSize pixelSize = font ? FontPixelSizeForLog(*font) : wxSize(0, 0);
    ZLOG_STATUS("StoredFont::save", "saving wxFont: %s, pixelSize:(%d, %d)", text, pixelSize.GetWidth(),
                pixelSize.GetHeight());
    ar << text;
}

template <class Archive>
void StoredFont::load(Archive& ar, const unsigned int)
{
    ZLOG_STATUS("StoredFont::load", "loading wxFont");
    wxString text;
    // The text replaces the whole object, so a font made earlier is dropped with it.
    ar >> text;
    *this = FromDescription(text);
}

// The template bodies live here, so each archive type that uses them needs its instantiation in
// this place.
template void StoredFont::save(zeq::archive::OArchive&, const unsigned int) const;
template void StoredFont::load(zeq::archive::IArchive&, const unsigned int);
