// The canvas on paper: the field drawn in the print colours onto a toolkit drawing context for
// the print-layout page, printed pages, the page's bitmap cache and PDF pages. One field unit is
// 100 canvas pixels; the field spans x from 0 to W and y from Md to Md + D, with a band of the
// depth axis's major spacing Md above and below it for the grid's line ends and labels.
#include <algorithm>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/translation.h>

#include "drill/DrillSetListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/WindowServices.h"
#include "platform/PdfDocument.h"
#include "view/Gui.h"

namespace
{
// The front and back hash rows, in pixels below the field's front edge, of a field type.
struct HashRows
{
    int type;
    double front;
    double back;
};
constexpr HashRows kHashRows[] = {{FieldGeometry::kCollegeFootball, 600.0, 1000.0},
                                  {FieldGeometry::kHighSchoolFootball, 533.3, 1066.6},
                                  {FieldGeometry::kPerfectCollegeFootball, 600.0, 975.0},
                                  {FieldGeometry::kPerfectHighSchoolFootball, 525.0, 1050.0},
                                  {FieldGeometry::kWideFootball, 720.0, 1230.0},
                                  {FieldGeometry::kNflFootball, 709.0, 893.0}};

// An unknown type draws the college rows.
HashRows HashRowsOf(int type)
{
    for (const HashRows& rows : kHashRows)
        if (rows.type == type)
            return rows;
    return kHashRows[0];
}

// The colour channels come from the canvas colour set as VECTOR4 values, and every pen and text
// colour below goes through this one conversion.
wxColour PrintColour(const VECTOR4& colour)
{
    return CanvasColourSet::ToColour(colour);
}

// The casts drop the fraction toward zero, so a row at 633.3 is drawn at 633. Callers can
// therefore calculate in doubles and leave the rounding to this function.
void Line(wxDC& dc, double x0, double y0, double x1, double y1)
{
    dc.DrawLine(static_cast<wxCoord>(x0), static_cast<wxCoord>(y0), static_cast<wxCoord>(x1),
                static_cast<wxCoord>(y1));
}
} // namespace

// Paints in layers, each over the one before: floor image, grid, football markings, outline, and
// last the two edge words. The same code serves paper, bitmap and PDF; isPdf selects only the way
// the image is placed, the size of the numbers and the variant of the text helpers. The caller
// sets the scale and origin of the context beforehand, since all coordinates here are canvas
// pixels.
void Gui::DrawCanvasOnDC(wxDC& dc, bool isPdf)
{
    FieldGeometry& field = prv_Field();
    // Both fonts are made at the first drawing and kept in the Gui, so later code that changes
    // their size has to put it back.
    if (!_bigFont || !_smallFont)
    {
        _bigFont = prv_CanvasFont(80);
        _smallFont = prv_CanvasFont(28);
    }
    const VECTOR2 size = field.GetFieldSize();
    // At 100 pixels a unit the last factor of 2 shows that the field size is stored as half
    // extents: a width of 18 gives W = 18 * 200 = 3600.
    const double W = static_cast<double>(size.v[0]) * 10.0 * 10.0 * 2.0;
    const double D = static_cast<double>(size.v[1]) * 10.0 * 10.0 * 2.0;
    const double Mw = static_cast<double>(field.GetMajorGridDistance(FieldGeometry::kWidth)) * 10.0;
    const double Md = static_cast<double>(field.GetMajorGridDistance(FieldGeometry::kDepth)) * 10.0;
    const int widthDivisions = field.GetMinorGridDivisions(FieldGeometry::kWidth);
    // A field without minor divisions gets a minor step of 0 instead of a division by zero; the
    // side labels then stand right at the line ends.
    const double mw = widthDivisions != 0 ? Mw / widthDivisions : 0.0;
    int* origin = field.GetCanvasImageOrigin();
    // The centre of the field, with the band above it added to y: W 3600, D 1600 and Md 120 give
    // (1800, 920). The centre mark and the edge words are placed from it.
    origin[0] = static_cast<int>(W / 2.0);
    origin[1] = static_cast<int>(D / 2.0 + Md);
    const int ox = origin[0];
    const int oy = origin[1];
    const bool custom = field.GetFieldType() == FieldGeometry::kCustom;
    const CanvasColourSet& colours = field.GetPrintColours();
    const wxCoord bottom = static_cast<wxCoord>(D + 2.0 * Md);

    wxPen pen(PrintColour(colours.majorColor), 12, wxPENSTYLE_SOLID);
    // Butt caps end a line exactly at its end point; other caps would lengthen it by half the pen
    // width.
    pen.SetCap(wxCAP_BUTT);

    // The floor image over the field.
    if (field.IsUsingTexture() && GlobalSettings::Instance()->GetCanvasTexturesEnabled() && canvasBitmap.IsOk())
    {
        // A PDF takes the image at its target size in one call. When there is no PDF document
        // behind the context, the bitmap is stretched through the user scale instead.
        if (PdfDocument* document = isPdf ? PdfDocument::FromDC(dc) : nullptr)
            document->DrawImage("CanvasImage", canvasBitmap.ConvertToImage(), 0.0, Md,
                                static_cast<int>(W), static_cast<int>(D));
        else
        {
            double sx = 1.0, sy = 1.0;
            dc.GetUserScale(&sx, &sy);
            // The IsOk test above keeps these divisors from being zero. A bitmap 1000 pixels wide
            // on a field of 3600 gives kx = 3.6.
            const double kx = W / canvasBitmap.GetWidth();
            const double ky = D / canvasBitmap.GetHeight();
            dc.SetUserScale(kx * sx, ky * sy);
            // The enlarged scale also applies to the position, so the offset is divided by it
            // first: Md 120 with ky 1.6 is passed as 75 and lands at 75 * 1.6 = 120. The old scale
            // must return afterwards, or everything drawn later would be stretched too.
            dc.DrawBitmap(canvasBitmap, 0, static_cast<wxCoord>(Md / ky), false);
            dc.SetUserScale(sx, sy);
        }
    }

    // The grid: minor lines, then the major lines with their labels on a custom canvas.
    if (GetCurrentDisplaySettings().GetShowGrid())
    {
        CanvasGridIterator& depth = field.GetDepthIterator();
        CanvasGridIterator& width = field.GetWidthIterator();
        // The iterators belong to the field and keep their position between uses, so without a
        // reset a second drawing would find them used up.
        depth.Reset();
        width.Reset();
        dc.SetBrush(*wxBLACK_BRUSH);
        pen.SetWidth(1);
        pen.SetColour(PrintColour(colours.stepColor));
        // wxPen is copy-on-write, so a change to pen does not reach the context until SetPen is
        // called again; each new colour or width below is followed by it.
        dc.SetPen(pen);
        while (depth.HasNextSmall())
        {
            const double y = depth.GetNextSmallPixel();
            Line(dc, static_cast<int>(-Mw), y, static_cast<int>(W + Mw), y);
        }
        while (width.HasNextSmall())
        {
            const double x = width.GetNextSmallPixel();
            Line(dc, x, 0, x, bottom);
        }
        pen.SetColour(PrintColour(colours.minorColor));
        pen.SetWidth(4);
        dc.SetPen(pen);
        wxString label;
        wxCoord w = 0, h = 0;
        // Fills the shared label, w and h for the line just fetched, and returns false for a line
        // without a marker. The label is cleared first so that the previous line's text cannot be
        // left in it.
        auto measureLabel = [&](const CanvasGridIterator& iterator)
        {
            label.clear();
            iterator.GetGridMarkerPruned(label);
            if (label.empty())
                return false;
            dc.SetFont(*_smallFont);
            dc.GetTextExtent(label, &w, &h);
            return true;
        };
        while (width.HasNext())
        {
            const double x = width.GetNextPixel();
            Line(dc, x, 0, x, bottom);
            if (custom && measureLabel(width))
            {
                // The label starts half its height below the line end. Its twin at the top is
                // turned by 180 degrees about its anchor and so runs left and up from there: with
                // h = 20 it is anchored at -10 and reaches -30, the mirror image of the lower one.
                dc.DrawText(label, static_cast<wxCoord>(x - w / 2), static_cast<wxCoord>(D + 2.0 * Md + h - h / 2));
                dc.DrawRotatedText(label, static_cast<wxCoord>(x + w / 2), -h + h / 2, 180.0);
            }
        }
        while (depth.HasNext())
        {
            const double y = depth.GetNextPixel();
            Line(dc, static_cast<int>(-Mw), y, static_cast<int>(W + Mw), y);
            if (custom && measureLabel(depth))
            {
                // The text ends one minor step beyond the line end at -Mw. On the right the anchor
                // is moved out by w, because the turned text runs back toward the field.
                dc.DrawText(label, static_cast<wxCoord>(-w - (Mw + mw)), static_cast<wxCoord>(y - h / 2));
                dc.DrawRotatedText(label, static_cast<wxCoord>(W + (Mw + mw) + w), static_cast<wxCoord>(y + h / 2),
                                   180.0);
            }
        }
    }

    // Football markings: hash marks, yard lines and one-yard ticks, the numbers and the centre mark.
    if (!custom)
    {
        const HashRows rows = HashRowsOf(field.GetFieldType());
        // The table counts from the field's edge at y = Md, so the band is added: with Md 120 the
        // college rows lie at 720 and 1120.
        const double hA = Md + rows.front;
        const double hB = Md + rows.back;
        const double t = Md / 3.0;
        constexpr double L = 150.0;
        // L is five yards, which makes a tick step 30 pixels or one yard.
        constexpr double tick = L / 5.0;
        pen.SetColour(PrintColour(colours.majorColor));
        pen.SetWidth(5);
        dc.SetPen(pen);
        // The first and last lines stay 300 pixels, ten yards, from the ends. With W = 3600, x
        // runs from 300 to 3300 and gives 21 lines.
        for (double x = 2.0 * L; x <= W - 300.0; x += L)
        {
            Line(dc, static_cast<int>(x - 37.5), hA, static_cast<int>(x + 37.5), hA);
            Line(dc, static_cast<int>(x - 37.5), hB, static_cast<int>(x + 37.5), hB);
            Line(dc, x, Md, x, D + Md);
            // The last line gets no ticks, as they would stand beyond it in the end strip. Four
            // ticks are enough in between, since a fifth would fall on the next yard line.
            if (x < W - 300.0)
                for (int j = 1; j <= 4; ++j)
                {
                    const double u = x + tick * j;
                    Line(dc, u, Md, u, Md + t);
                    Line(dc, u, D + Md, u, D + Md - t);
                    // The ticks at the two rows point away from each other, which leaves the strip
                    // between the rows free.
                    Line(dc, u, hA, u, hA - t);
                    Line(dc, u, hB, u, hB + t);
                }
        }

        // The big font is shared and is resized for the numbers only, so its size is kept here and
        // restored after the last number.
        const wxSize numberSize = _bigFont->GetPixelSize();
        _bigFont->SetPixelSize(wxSize(0, isPdf ? 110 : 80));
        dc.SetFont(*_bigFont);
        // The numbers stand five yards (L) apart. A font whose figures are wider than the height
        // suggests would run neighbours into each other: it is made smaller until the widest number
        // takes at most three quarters of that space.
        {
            wxCoord widest = 0, h = 0;
            for (int n = 0; n <= 50; n += 5)
            {
                wxCoord w = 0;
                dc.GetTextExtent(wxString::Format("%d", n), &w, &h);
                widest = std::max(widest, w);
            }
            const double room = 0.75 * L;
            if (widest > room)
            {
                const int height = _bigFont->GetPixelSize().y;
                // Width is taken to shrink in proportion to height: at height 110 a widest number
                // of 150 against a room of 112.5 gives 82. The lower limit of 1 keeps the height
                // from becoming zero. The context needs the font again after the change.
                _bigFont->SetPixelSize(wxSize(0, std::max(1, static_cast<int>(height * room / widest))));
                dc.SetFont(*_bigFont);
            }
        }
        dc.SetTextForeground(PrintColour(colours.fieldNumbersColor));
        dc.SetTextBackground(wxColour(0, 0, 0, 0));
        const int yB = static_cast<int>(D - 283.0 + static_cast<int>(Md));
        for (int n = 50; n >= 0; n -= 5)
        {
            const wxString text = wxString::Format("%d", n);
            wxCoord w = 0, h = 0, descent = 0, leading = 0;
            dc.GetTextExtent(text, &w, &h, &descent, &leading);
            const int yT = static_cast<int>(Md) + leading + 283;
            // The left number moves 30 pixels for each yard, from 1800 for 50 to 300 for 0, and
            // the right one mirrors it. On a field 3600 wide both 50s fall on the same spot at the
            // middle.
            const int xL = 30 * n + 300;
            const int xR = static_cast<int>(W - xL);
            for (const int x : {xL, xR})
            {
                zeq::misc::DrawTextAtBaseline(dc, text, wxPoint(x - w / 2, yB), isPdf);
                // A turned number runs to the left of its anchor, so half the width is added here
                // where the upright one subtracts it; both end up centred on x.
                zeq::misc::DrawRotatedTextAtBaseline(dc, text, wxPoint(x + w / 2, yT), 180.0, isPdf);
            }
        }
        _bigFont->SetPixelSize(numberSize);

        pen.SetWidth(1);
        dc.SetPen(pen);
        auto at = [&](double dx, double dy) { return wxPoint(static_cast<int>(ox + dx), static_cast<int>(oy + dy)); };
        // Two slim four-cornered shapes along opposite diagonals cross at the field's centre and
        // form an X.
        const wxPoint first[] = {at(-30, -20), at(-17.5, -15), at(30, 20), at(17.5, 15)};
        const wxPoint second[] = {at(-30, 20), at(-17.5, 15), at(30, -20), at(17.5, -15)};
        dc.DrawPolygon(4, first, 0, 0, wxODDEVEN_RULE);
        dc.DrawPolygon(4, second, 0, 0, wxODDEVEN_RULE);
    }

    // The outline of the field.
    pen.SetColour(PrintColour(colours.majorColor));
    pen.SetWidth(field.GetOutlineWidth());
    dc.SetPen(pen);
    // The outline comes after the grid and the markings, and a filled rectangle would cover them.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, static_cast<wxCoord>(Md), static_cast<wxCoord>(W), static_cast<wxCoord>(D));

    // "Front" below the field and "Back" above it.
    dc.SetTextForeground(PrintColour(colours.majorColor));
    wxFont font;
    if (GetWindowServices().IsChineseLocale())
    {
        PdfDocument::MapFontFaces();
        font = wxFont(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      PdfDocument::kSongFaceName);
    }
    else
        font = *_smallFont;
    // This resizes a local font. Assigning _smallFont shares its data only until the first change,
    // so the member keeps its own size.
    font.SetPixelSize(wxSize(0, custom ? 15 : 45));
    dc.SetFont(font);
    dc.SetTextBackground(wxColour(0, 0, 0, 0));
    const wxString front = wxGetTranslation("Front");
    const wxString back = wxGetTranslation("Back");
    wxCoord backWidth = 0, backHeight = 0;
    dc.GetTextExtent(back, &backWidth, &backHeight);
    zeq::misc::DrawTextCentred(dc, front, wxPoint(ox, bottom), isPdf);
    // "Back" is anchored one text height above y = 0, where the vertical grid lines begin, to keep
    // it clear of them.
    zeq::misc::DrawTextCentred(dc, back, wxPoint(ox, -backHeight), isPdf);
}
