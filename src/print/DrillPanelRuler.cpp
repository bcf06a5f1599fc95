// The screen and header furniture of a print-layout page: the count ruler, the page-view lock
// icon and its tinted SVG pictures.
#include <algorithm>
#include <map>
#include <tuple>

#include <wx/bmpbndl.h>
#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/image.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "foundation/Misc.h"
#include "print/DrillPanel.h"
#include "print/PrintCountRuler.h"

namespace drillpanel_ruler
{
// Tinted icons by file, size and tint, made once each.
using IconKey = std::tuple<wxString, int, int, wxUint32>;

// Looks the icon up by file, size and tint, and loads it through LoadTintedSvgBitmap only on the
// first request for that combination. Entries stay for the life of the program, so each new size
// or tint adds one. The fallback bitmap for a missing file is cached too, so a file that appears
// later is not picked up.
wxBitmap CachedIcon(const wxString& file, int size, const wxColour& tint)
{
    static std::map<IconKey, wxBitmap> icons;
    // An invalid colour has no components to read, so 0 stands for "no tint" in the key.
    const IconKey key(file, size, size, tint.IsOk() ? tint.GetRGBA() : 0u);
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.emplace(key, DrillPanel::LoadTintedSvgBitmap(file, size, size, tint)).first;
    return it->second;
}
} // namespace drillpanel_ruler

// Gathers the counts around the current set, lets PrintCountRuler::Layout decide what appears
// where, then draws the items it returns. Everything is relative to the DC's origin: the ruler
// line is y = 0, negative y lies above it, and u is the unit that distances scale with. The shared
// _font is resized and reweighted on the way, so each change to it needs another dc.SetFont to
// reach the drawing.
void DrillPanel::DrawCountRuler(wxDC& dc, double u, bool)
{
    int sub = 0;
    const int S = _setList->GetCurrentSet(&sub);
    const int n = _setList->GetNumberOfSets();
    const int tick = static_cast<int>(4 * u);

    PrintCountRuler::Input input;
    input.set = S;
    input.subset = sub;
    input.tick = tick;
    input.left = static_cast<int>(_layout.pageScale * -35);
    // Only the sets the ruler can show: the current one and its neighbours.
    input.subsetCounts.resize(static_cast<size_t>(std::max(n, 0)));
    // Sets count from 1 but the vector from 0. With S = 5 and n = 12 this fills indexes 3 to 5 and
    // leaves the rest empty; with S = 1 it starts at set 1, and with n = 0 it does not run.
    for (int j = std::max(1, S - 1); j <= std::min(n, S + 1); ++j)
    {
        DrillSet* set = _setList->GetDrillSetAt(j);
        std::vector<int>& counts = input.subsetCounts[static_cast<size_t>(j - 1)];
        for (int l = 0; l < set->GetNumberOfSubsets(); ++l)
            counts.push_back(set->GetCountsForSubset(l));
    }
    // For subset 0, or when no subset is found, subsetIsHalt keeps the default of Input.
    if (sub >= 1)
        if (Subset* subset = _setList->GetSubset(S, sub))
            input.subsetIsHalt = subset->IsHalt();
    const std::vector<PrintCountRuler::Item> items = PrintCountRuler::Layout(input);

    const bool lower = _drawingForPdf && kPdfAdjustments.lowerTextByAscent;
    auto at = [](double v) { return static_cast<int>(v); };
    // A halt warning as the first item replaces the whole ruler: the message is drawn and nothing
    // else.
    if (!items.empty() && items.front().kind == PrintCountRuler::Kind::HaltWarning)
    {
        const wxSize previous = _font->GetPixelSize();
        // A very small u truncates to a height of 0, in which case the font keeps its present
        // size. With u = 0.15, 5 * u gives 0.
        if (at(5 * u) > 0)
            prv_SetFontPixelHeight(at(5 * u));
        _font->SetWeight(wxFONTWEIGHT_BOLD);
        dc.SetFont(*_font);
        dc.SetTextForeground(*wxRED);
        zeq::misc::DrawTextAtBaseline(dc, wxGetTranslation("This page will not print"),
                                      wxPoint(at(-20 * u), at(-2 * u)), lower);
        _font->SetWeight(wxFONTWEIGHT_NORMAL);
        _font->SetPixelSize(previous);
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        return;
    }

    dc.SetPen(wxPen(*wxBLACK, at(u / 3), wxPENSTYLE_SOLID));
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetTextForeground(*wxBLACK);
    if (at(2 * u) > 0)
        prv_SetFontPixelHeight(at(2 * u));
    ScaleFontForPdf();
    _font->SetWeight(wxFONTWEIGHT_NORMAL);
    dc.SetFont(*_font);
    const wxString cts = wxGetTranslation("cts");
    for (const PrintCountRuler::Item& item : items)
    {
        const int x = item.x;
        wxCoord w = 0, h = 0;
        switch (item.kind)
        {
        case PrintCountRuler::Kind::SetTick:
        case PrintCountRuler::Kind::SubsetTick:
            dc.DrawLine(x, at(u), x, at(-3 * u));
            break;
        case PrintCountRuler::Kind::SetLabel:
        {
            const wxString text = wxGetTranslation("Set ") + _setList->GetSetLabel(item.set, 0);
            dc.GetTextExtent(text, &w, &h);
            zeq::misc::DrawTextAtBaseline(dc, text, wxPoint(x - w / 2, at(-7.5 * u)), lower);
            break;
        }
        case PrintCountRuler::Kind::SubsetLabel:
        {
            const wxString text =
                _setList->GetSetLabel(item.set, 0) + _setList->GetSubsetLabel(item.set, item.subset, false);
            // Read after the ScaleFontForPdf call above, so it holds the finished small size.
            // Restoring it below therefore needs no second scaling.
            const wxSize previous = _font->GetPixelSize();
            if (item.current)
            {
                _font->SetWeight(wxFONTWEIGHT_BOLD);
                if (at(4 * u) > 0)
                    prv_SetFontPixelHeight(at(4 * u));
                ScaleFontForPdf();
                dc.SetFont(*_font);
            }
            // Measured after the font switch, because the bold, larger label of the current subset
            // is wider and must still be centred on x.
            dc.GetTextExtent(text, &w, &h);
            zeq::misc::DrawTextAtBaseline(dc, text, wxPoint(x - w / 2, at((item.current ? -9.5 : -5.5) * u)), lower);
            if (item.current)
            {
                _font->SetWeight(wxFONTWEIGHT_NORMAL);
                _font->SetPixelSize(previous);
                dc.SetFont(*_font);
            }
            break;
        }
        case PrintCountRuler::Kind::Marker:
        {
            // A triangle standing on the ruler line with its tip upwards: u = 4 gives (-6, 0), (0,
            // -8) and (6, 0), shifted by x.
            const wxPoint marker[3] = {wxPoint(at(-1.5 * u), 0), wxPoint(0, at(-2 * u)), wxPoint(at(1.5 * u), 0)};
            dc.DrawPolygon(3, marker, x, 0);
            break;
        }
        case PrintCountRuler::Kind::CountTick:
            dc.DrawLine(x, 0, x, at(-u));
            break;
        case PrintCountRuler::Kind::FirstDot:
            dc.DrawCircle(x, 0, at(0.5 * u));
            break;
        case PrintCountRuler::Kind::SecondDot:
            dc.DrawCircle(x, 0, at(0.5 * u));
            // The second dot sits halfway along the span: from = 100 and x = 160 put it at 130.
            dc.DrawCircle(item.from + (x - item.from) / 2, 0, at(0.5 * u));
            break;
        case PrintCountRuler::Kind::SubsetLength:
        {
            const wxString text = wxString::Format("%d", item.counts) + cts;
            const int mid = item.from + (x - item.from) / 2;
            dc.GetTextExtent(text, &w, &h);
            zeq::misc::DrawTextCentred(dc, text, wxPoint(mid, at(-4 * u)), lower);
            // The rule is split to leave a gap for the text. With from = 0, x = 100, w = 20 and u
            // = 4, left is 40 and the pieces run from 4 to 36 and from 96 back to 64.
            const int left = mid - w / 2;
            dc.DrawLine(at(item.from + u), at(-2 * u), at(left - u), at(-2 * u));
            dc.DrawLine(at(x - u), at(-2 * u), at(left + u + w), at(-2 * u));
            break;
        }
        case PrintCountRuler::Kind::SetLength:
        {
            const wxString text = wxString::Format("%d", item.counts) + cts;
            dc.GetTextExtent(text, &w, &h);
            const int left = item.from + (x - item.from) / 2 - w / 2;
            zeq::misc::DrawTextAtBaseline(dc, text, wxPoint(left, at(1.5 * u)), lower);
            // The rules lie at the text height h below the ruler line, so they follow the font's
            // size and not u directly.
            dc.DrawLine(at(item.from + u), h, at(left - u), h);
            dc.DrawLine(at(x - u), h, at(left + u + w), h);
            break;
        }
        default:
            break;
        }
    }
}

// Renders the SVG at the asked size and recolours it. A file that is missing or can't be read
// yields a new 32-bit bitmap of that size with no picture drawn in it, so callers still get the
// dimensions they asked for.
wxBitmap DrillPanel::LoadTintedSvgBitmap(const wxString& file, int width, int height, const wxColour& tint)
{
    // Sizes of zero or less become 1, since a bitmap needs at least one pixel each way.
    const wxSize size(std::max(width, 1), std::max(height, 1));
    wxBitmapBundle bundle;
    if (wxFileExists(file))
        bundle = wxBitmapBundle::FromSVGFile(file, size);
    if (!bundle.IsOk())
        return wxBitmap(size.x, size.y, 32);
    wxBitmap bitmap = bundle.GetBitmap(size);
    if (tint.IsOk() && bitmap.IsOk())
    {
        wxImage image = bitmap.ConvertToImage();
        if (image.IsOk())
        {
            // Only pixels whose colour is exactly black take the tint; other colours in the
            // picture stay. An SVG meant to be tinted must therefore be drawn in pure black.
            image.Replace(0, 0, 0, tint.Red(), tint.Green(), tint.Blue());
            bitmap = wxBitmap(image);
        }
    }
    return bitmap;
}

// Draws the icon for the current lock and press state and records its place in _lockIconRect,
// which IsPointInLockIcon tests. The device origin is put back at the end, while the user scale is
// left at 1.0 whatever it was on entry.
void DrillPanel::DrawLockIcon(wxDC& dc, int H)
{
    const wxPoint previousOrigin = dc.GetDeviceOrigin();
    // The size is 35% of H, truncated: H = 50 gives 17.
    const int size = std::max(static_cast<int>(H * 0.35), 1);
    wxBitmap icon;
    if (_pageViewLocked)
        icon = drillpanel_ruler::CachedIcon("bitmaps/lock.svg", size,
                                            _lockIconPressed ? wxColour(180, 0, 0) : wxColour(255, 0, 0));
    else if (_lockIconPressed)
        icon = drillpanel_ruler::CachedIcon("bitmaps/lock-unlock.svg", size, wxColour(50, 50, 50));
    else
        icon = drillpanel_ruler::CachedIcon("bitmaps/lock-unlock.svg", size, wxNullColour);
    const double ps = _layout.pageScale;
    dc.SetDeviceOrigin(static_cast<int>(ps / 2), static_cast<int>(ps * 30));
    const int iconX = static_cast<int>(ps);
    const int iconY = static_cast<int>(ps);
    // The rectangle adds the shifted origin to the icon's offset, giving device coordinates that
    // pointer positions can be compared with. With ps = 10 the origin is (5, 300), the icon is
    // drawn at (10, 10) and the rectangle starts at (15, 310). Changing the origin or the offset
    // means changing this line too.
    _lockIconRect = wxRect(iconX + static_cast<int>(ps / 2), iconY + static_cast<int>(ps * 30), size, size);
    // The hover disc goes down before the icon so that it lies behind it. For size 17 its radius
    // is 11, a little beyond the icon's sides.
    if (_overLockIcon)
    {
        dc.SetPen(_lockIconPressed ? wxPen(wxColour(150, 150, 150, 200), 1) : wxPen(wxColour(200, 200, 200, 150), 1));
        dc.SetBrush(wxBrush(wxColour(0, 0, 0, _lockIconPressed ? 150 : 100)));
        dc.DrawCircle(iconX + size / 2, iconY + size / 2 + 1, (size + 4) / 2 + 1);
    }
    if (icon.IsOk())
        dc.DrawBitmap(icon, iconX, iconY, false);
    dc.SetDeviceOrigin(previousOrigin.x, previousOrigin.y);
    dc.SetUserScale(1.0, 1.0);
}

// Uses the rectangle from the latest DrawLockIcon call, so the answer is only as current as the
// last drawing of the icon.
bool DrillPanel::IsPointInLockIcon(const wxPoint& p) const
{
    // Asked at every move of the pointer over the page: nothing is logged.
    return IsOnScreen() && _lockIconRect.Contains(p);
}
