// Drawing one print-layout page: the sheet and the desk, the header, the field layer with its grid
// cache, the overlay steps, the notes band and the frame of the field area. One operation serves
// the screen, printer pages (a memory context, with printing set) and PDF pages.
#include <algorithm>
#include <cmath>

#include <wx/datetime.h>
#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/Bezier.h"
#include "foundation/GlobalSettings.h"
#include "widgets/HighlightTextCtrl.h"
#include "foundation/Misc.h"
#include "platform/Log.h"
#include "platform/PdfDocument.h"
#include "print/DrillPanel.h"
#include "print/DrillPanelGOFunction.h"
#include "view/Gui.h"
#include "view/MainWindowServices.h"

namespace drillpanel_drawing
{
// The float literals widened to double keep their float rounding. DrawDrillPage divides the header
// height H by the first to get the unit u, and raises the count ruler's origin by the second, in
// those units, above the bottom of the header band.
constexpr double kRulerUnitDivisor = static_cast<double>(13.6f);
constexpr double kRulerRaise = static_cast<double>(3.8f);

// An absolute tolerance, used for the grid cache keys: two scales or origins that differ by less
// than a millionth count as the same, so rounding noise does not force a new render.
bool SameDouble(double a, double b)
{
    return std::fabs(a - b) < 0.000001;
}

// The logo as an image for PDF pages, converted once per run.
const wxImage& LogoImage(const wxBitmap& logo)
{
    // The static is filled by the first call; later calls return that same picture whatever bitmap
    // they pass. The reference stays valid until the program ends.
    static const wxImage image = logo.ConvertToImage();
    return image;
}
} // namespace drillpanel_drawing

void DrillPanel::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC paintDC(this);
    const wxSize client = GetClientSize();
    wxRect box = GetUpdateRegion().GetBox();
    // An update region that is empty or covers the client area is passed on as a null rectangle,
    // which makes DrawGrid hand the performer list no area to restrict itself to.
    const bool whole = box.IsEmpty() || (box.width == client.x && box.height == client.y);
    wxGCDC gcdc;
    if (wxGraphicsContext* context = wxGraphicsRenderer::GetDefaultRenderer()->CreateContext(paintDC))
        gcdc.SetGraphicsContext(context);
    // When no graphics context could be made, the page is drawn on the buffered DC directly. gcdc
    // is declared after paintDC, so it is destroyed first and its output is in the buffer before
    // the buffer is copied to the window.
    wxDC& dc = gcdc.GetGraphicsContext() ? static_cast<wxDC&>(gcdc) : static_cast<wxDC&>(paintDC);
    dc.SetMapMode(wxMM_TEXT);
    DrawDrillPage(dc, whole ? nullptr : &box);
}

void DrillPanel::prv_SetFontPixelHeight(int height)
{
    // Small pages give heights of zero through integer division (H / 6 for H below 6); the font
    // then keeps the size it had.
    if (height > 0)
        _font->SetPixelSize(wxSize(0, height));
}

// Multiplies the height the font has now, so it must follow prv_SetFontPixelHeight and run once
// per size; a second call would scale the scaled height again.
void DrillPanel::ScaleFontForPdf()
{
    if (!_drawingForPdf)
        return;
    const int height = _font->GetPixelSize().y;
    _font->SetPixelSize(wxSize(0, static_cast<int>(height * kPdfAdjustments.headerFontFactor)));
}

void DrillPanel::DrawDrillPage(wxDC& dc, const wxRect* updateRect)
{
    using namespace drillpanel_drawing;
    PdfDocument* pdf = PdfDocument::FromDC(dc);
    // Set before anything is drawn, since the header, the notes and the font scaling all choose
    // their way by this member.
    _drawingForPdf = pdf != nullptr;
    // Without a set the DC is left untouched, not even cleared.
    if (SetDrillSet(-1) == nullptr)
        return;
    const wxSize dcSize = dc.GetSize();
    const wxSize client = GetClientSize();
    ZLOG_DEBUG("DrillPanel::DrawDrillPage",
               "DrillPanel::DrawDrillPage: dc.GetSize()=(%d,%d), GetClientSize()=(%d,%d), _currentDCSize=(%d,%d)",
               dcSize.x, dcSize.y, client.x, client.y, _currentDCSize.x, _currentDCSize.y);
    // On screen the layout follows the window; a printer or PDF page follows the size of the DC it
    // is drawn on.
    SetPageSize(IsOnScreen() ? client : dcSize);
    // prv_DrawHeaderText appends to this list, so it has to start empty or the texts of earlier
    // draws would pile up.
    _headerTexts.clear();

    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (IsOnScreen())
        DrawBackgroundBitmap(dc, _layout.pageWidth);

    const int L = _layout.marginTopLeft.x;
    const int T = _layout.marginTopLeft.y;
    const int R = _layout.marginBottomRight.x;
    dc.SetDeviceOrigin(L, T);
    // The header and the notes band take a tenth of the printable height each and the field area
    // the rest: a printable height of 1000 gives H = 100 and a field area 800 high.
    const int H = _layout.printableHeight / 10;
    _fieldAreaOrigin = wxPoint(L, T + H + GetPdfYOffset());
    double userX = 1.0, userY = 1.0;
    // DrawGrid leaves its own scale on the DC; the one read here is put back before the frame is
    // drawn.
    dc.GetUserScale(&userX, &userY);

    int logoX = 0, logoW = 0, logoH = 0;
    // The logo's place comes back through the last three arguments and positions the measures text
    // below. Without a logo the width and height stay 0 and logoX is the right edge of the
    // printable width.
    prv_DrawHeader(dc, H, logoX, logoW, logoH);
    if (IsOnScreen())
        DrawLockIcon(dc, H);

    // The musical measures and the rehearsal mark under the logo.
    dc.SetDeviceOrigin(0, 0);
    int subsetIndex = 0;
    const int set = _setList->GetCurrentSet(&subsetIndex);
    if (H / 6 >= 1)
        prv_SetFontPixelHeight(H / 6);
    // The DC keeps its own copy of the font, so the size, the PDF factor and the weight must all
    // be set before SetFont.
    ScaleFontForPdf();
    _font->SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(*_font);
    wxString measures;
    const wxString measuresText = _setList->GetMusicalMeasures(set, subsetIndex);
    if (!measuresText.empty())
        measures = wxGetTranslation("mm. ") + measuresText;
    if (_setList->HasRehearsalMark(set, subsetIndex))
        measures += " " + _setList->GetRehearsalMarkLabel(set, subsetIndex);
    // Shortened before it is measured, so the extent used for the position is that of the text
    // really drawn.
    measures = zeq::misc::FitTextToWidth(dc, measures, static_cast<float>(_layout.pageScale * 69.0), "...");
    wxCoord measuresW = 0, measuresH = 0;
    dc.GetTextExtent(measures, &measuresW, &measuresH);
    // The y is the middle of the gap between the logo's bottom and the field area, less one text
    // height. With T = 50, H = 100, a logo 75 high, no PDF offset and text 16 high, the gap runs
    // from 125 to 150 and y is 137.5 - 16, cut to 121.
    const wxPoint measuresAt(static_cast<int>(logoX + logoW * 0.38),
                             static_cast<int>((_fieldAreaOrigin.y - (logoH + T)) / 2.0 + (logoH + T) - measuresH));
    prv_DrawHeaderText(dc, measures, measuresAt, true);

    prv_DrawNotes(dc, H);

    // For H = 136 the unit is about 10, which puts the ruler's origin about 890 left of the right
    // margin and 38 above the bottom of the header band.
    const double u = H / kRulerUnitDivisor;
    dc.SetDeviceOrigin(static_cast<int>(_layout.pageWidth - R - 89.0 * u), static_cast<int>(H - kRulerRaise * u + T));
    DrawCountRuler(dc, u, _drawingForPdf);
    dc.SetDeviceOrigin(0, 0);
    // SetClippingRegion intersects with a region already in force, so any earlier one is dropped
    // before the field area is set.
    dc.DestroyClippingRegion();

    // The rectangle is in page coordinates, so the clip is set while the device origin is still
    // zero. DrawGrid computes the same size for its cache; the two must change together.
    const wxRect fieldArea(_fieldAreaOrigin, wxSize(_layout.printableWidth, _layout.printableHeight - 2 * H));
    dc.SetClippingRegion(fieldArea);
    // Returns with the DC still in the canvas frame (print origin and scale), which the steps
    // below rely on.
    DrawGrid(dc, _drawingForPdf, updateRect);

    // Members of the group that are not drawing steps are passed over by the cast.
    if (Group* steps = _groups.GetGroupByName(kDrawGroup))
        for (int i = 0; i < steps->GetSize(); ++i)
            if (auto step = std::dynamic_pointer_cast<DrillPanelGOFunction>(steps->GetMemberAt(i)))
                (*step)(this, dc);

    dc.DestroyClippingRegion();
    dc.SetDeviceOrigin(0, 0);
    // Back to page coordinates for the frame, which is drawn after the field layer and the steps
    // so that neither covers it.
    dc.SetUserScale(userX, userY);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The red that marks a locked view is for the screen only; printed and PDF pages get a black
    // frame.
    wxPen frame(IsOnScreen() && _pageViewLocked ? *wxRED : *wxBLACK, 1, wxPENSTYLE_SOLID);
    frame.SetCap(wxCAP_BUTT);
    dc.SetPen(frame);
    dc.DrawRectangle(fieldArea.x, fieldArea.y, fieldArea.width, fieldArea.height);

    DrawNoPerformersNote(dc, u);
    dc.SetDeviceOrigin(0, 0);
}

void DrillPanel::prv_DrawHeaderText(wxDC& dc, const wxString& text, const wxPoint& at, bool centred)
{
    const bool lower = _drawingForPdf && kPdfAdjustments.lowerTextByAscent;
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    const int left = centred ? at.x - w / 2 : at.x;
    if (centred)
        zeq::misc::DrawTextCentred(dc, text, at, lower);
    else
        zeq::misc::DrawTextAtBaseline(dc, text, at, lower);
    // The position is stored in device coordinates because callers use different origins: the
    // header texts are placed from the margins, the measures from the page corner. Empty texts
    // leave no record.
    if (!text.empty())
        _headerTexts.emplace_back(text, wxRect(dc.LogicalToDeviceX(left), dc.LogicalToDeviceY(at.y), w, h));
}

void DrillPanel::prv_DrawHeader(wxDC& dc, int H, int& logoX, int& logoW, int& logoH)
{
    const int L = _layout.marginTopLeft.x;
    const int T = _layout.marginTopLeft.y;
    // The logo at the right end of the header band.
    if (_logoBitmap.IsOk() && _logoBitmap.GetHeight() > 0)
    {
        // The height fixes the scale and the width follows: H = 100 and a bitmap of 300 by 150
        // give a height of 75, k = 0.5 and a width of 150. logoX then puts the right edge on the
        // right margin.
        logoH = static_cast<int>(H * 0.75);
        const float k = static_cast<float>(logoH) / static_cast<float>(_logoBitmap.GetHeight());
        logoW = static_cast<int>(_logoBitmap.GetWidth() * k);
        logoX = _layout.printableWidth - logoW + L;
        const int logoY = T;
        if (PdfDocument* pdf = _drawingForPdf ? PdfDocument::FromDC(dc) : nullptr)
        {
            // logoX and logoY already include the margins, so the origin must be at the page
            // corner here.
            dc.SetDeviceOrigin(0, 0);
            pdf->DrawImage("PageLogo", drillpanel_drawing::LogoImage(_logoBitmap), logoX, logoY, logoW, logoH);
        }
        else if (logoH > 0)
        {
            // The origin carries the position and the user scale only the size; drawing at 0, 0
            // keeps the scale from moving the logo.
            dc.SetDeviceOrigin(logoX, logoY);
            dc.SetUserScale(k, k);
            dc.DrawBitmap(_logoBitmap, 0, 0, false);
            // The texts that follow are laid out in unscaled pixels.
            dc.SetUserScale(1.0, 1.0);
        }
        dc.SetDeviceOrigin(L, T);
    }
    else
        logoX = _layout.printableWidth + L;

    // Production name, title, writer and the print date.
    _font->SetWeight(wxFONTWEIGHT_NORMAL);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetTextForeground(*wxBLACK);
    prv_SetFontPixelHeight(H / 4);
    ScaleFontForPdf();
    // Later changes to _font do not reach the DC by themselves, so SetFont is repeated after each
    // change of size.
    dc.SetFont(*_font);
    const float maxW = static_cast<float>(_layout.pageScale * 88.0);
    wxString name, title, writer;
    // Without the main window's services, a production or a segment, the strings stay empty; the
    // print date is drawn all the same.
    if (MainWindowServices::Get() != nullptr)
        if (ProductionInfo* production = _setList->GetProductionInfo())
        {
            name = production->GetName();
            if (ProductionSegment* segment = production->GetSegment(-1))
            {
                title = segment->GetTitle();
                writer = segment->GetWriter();
            }
        }
    // Offsets from the top margin, cut to whole pixels. For H = 120 the name is at 0, the title at
    // 34, the writer at 74 and the date at 98.
    wxPoint p(0, 0);
    prv_DrawHeaderText(dc, zeq::misc::FitTextToWidth(dc, name, maxW, "..."), p, false);
    p.y = static_cast<int>(p.y + H / 3.5);
    prv_DrawHeaderText(dc, zeq::misc::FitTextToWidth(dc, title, maxW, "..."), p, false);
    prv_SetFontPixelHeight(H / 6);
    ScaleFontForPdf();
    dc.SetFont(*_font);
    p.y += H / 3;
    prv_DrawHeaderText(dc, zeq::misc::FitTextToWidth(dc, writer, maxW, "..."), p, false);
    p.y += H / 5;
    prv_DrawHeaderText(dc, wxGetTranslation("Printed on: ") + wxDateTime::Now().Format("%Y.%m.%d"), p, false);
}

// Shows the current subset's notes in the bottom band by one of three ways: wrapped lines for PDF,
// a clipped label for printing, and the text control on screen. A missing subset counts as empty
// notes.
void DrillPanel::prv_DrawNotes(wxDC& dc, int H)
{
    const int L = _layout.marginTopLeft.x;
    const int T = _layout.marginTopLeft.y;
    const int n = H / 6;
    _font->SetWeight(wxFONTWEIGHT_NORMAL);
    prv_SetFontPixelHeight(n);
    dc.SetFont(*_font);
    Subset* subset = _drillSet->GetSubset(-1);
    const wxString notes = subset ? subset->GetNotes() : wxString();
    const int top = _layout.printableHeight + T - H;
    if (_drawingForPdf)
    {
        // Wrapped to the printable width, at most a few lines.
        dc.SetDeviceOrigin(0, 0);
        const auto wrapped = prv_FormatTextBoxString(dc, notes, _layout.printableWidth);
        // The null escape character turns off wxSplit's default backslash escaping, so backslashes
        // in the notes stay as typed.
        wxArrayString lines = wxSplit(wrapped.first, '\n', '\0');
        const int y0 = static_cast<int>(top + _layout.pageScale * 2.0);
        // Lines beyond the limit are dropped without a mark.
        for (size_t i = 0; i < lines.size() && static_cast<int>(i) < kPdfAdjustments.maxNoteLines; ++i)
        {
            wxString line = lines[i];
            line.Trim();
            // The step is at least one pixel, so lines do not fall on one another when H / 6 is
            // zero.
            dc.DrawText(line, L, y0 + static_cast<int>(i) * std::max(n, 1));
        }
    }
    else if (_printing)
    {
        dc.SetDeviceOrigin(L, top);
        dc.SetClippingRegion(0, 0, _layout.printableWidth, H + 24);
        // The label starts 5 below the top of the clip and is H + 19 high, so both end at H + 24.
        dc.DrawLabel(notes, wxRect(0, 5, _layout.printableWidth, H + 19), wxALIGN_LEFT | wxALIGN_TOP);
        dc.DestroyClippingRegion();
        dc.SetDeviceOrigin(0, 0);
    }
    else if (_notesTextCtrl)
    {
        // The text is replaced only when it differs, because setting it on every paint would move
        // the caret of someone typing. ChangeValue sends no text event, so the page's own update
        // does not look like typing.
        if (_notesTextCtrl->GetValue() != notes)
        {
            _notesTextCtrl->ChangeValue(notes);
            _notesTextCtrl->SetInsertionPointEnd();
        }
        const wxRect where(L, top + 5, _layout.printableWidth, H + 24);
        // Size and font too are touched only on a change, which spares the control needless layout
        // and repainting during a paint.
        if (_notesTextCtrl->GetRect() != where)
            _notesTextCtrl->SetSize(where);
        if (_notesTextCtrl->GetFont() != *_font)
            _notesTextCtrl->SetFont(*_font);
        if (!_notesTextCtrl->IsShown())
            _notesTextCtrl->Show();
    }
}

// Draws the canvas, then the performers, text boxes and print arrows over it. Every branch for the
// canvas ends with the origin at ox, oy and the scale s, also when the grid is hidden, since what
// follows is drawn in that frame.
void DrillPanel::DrawGrid(wxDC& dc, bool forPdf, const wxRect* updateRect)
{
    using drillpanel_drawing::SameDouble;
    const wxRealPoint scale = _drillSet->GetPrintScale();
    // One factor, taken from scale.y, serves both axes.
    const float s = static_cast<float>(scale.y * _layout.zoom);
    const VECTOR2 origin = _drillSet->GetPrintOrigin();
    const double ox = origin.v[0] * _layout.zoom;
    const double oy = GetPdfYOffset() + origin.v[1] * _layout.zoom;
    const int* canvasOrigin = _gui->GetCanvasImageOrigin();

    // The damaged area in hundredths of field units, widened by half a unit.
    wxRect area;
    // A zero scale is excluded because the corners are divided by it below.
    const bool useArea = updateRect != nullptr && !updateRect->IsEmpty() && s != 0.0f;
    if (useArea)
    {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool firstCorner = true;
        for (const wxPoint& corner : {updateRect->GetTopLeft(), updateRect->GetBottomRight()})
        {
            // Undoes the canvas frame, then the canvas: 100 canvas units make one field unit and y
            // is flipped. With ox = 50, s = 0.5 and a canvas origin of 1000, x = 600 gives cx =
            // 1100 and fx = 1.
            const double cx = (corner.x - ox) / s;
            const double cy = (corner.y - oy) / s;
            const double fx = (cx - canvasOrigin[0]) / 100.0;
            const double fy = (cy - canvasOrigin[1]) / -100.0;
            // The flip of y swaps top and bottom, so the minimum and maximum are sought again in
            // field units. The first corner sets both, or the zeros they start with would count as
            // a point.
            minX = firstCorner ? fx : std::min(minX, fx);
            maxX = firstCorner ? fx : std::max(maxX, fx);
            minY = firstCorner ? fy : std::min(minY, fy);
            maxY = firstCorner ? fy : std::max(maxY, fy);
            firstCorner = false;
        }
        // A range from 1 to 3 becomes a start of 50 and a width of 300, that is 0.5 to 3.5 in
        // field units.
        area = wxRect(static_cast<int>((minX - 0.5) * 100), static_cast<int>((minY - 0.5) * 100),
                      static_cast<int>((maxX - minX + 1) * 100), static_cast<int>((maxY - minY + 1) * 100));
    }

    const bool showGrid = GlobalSettings::GetCurrentDisplaySettings().GetShowGrid();
    if (forPdf)
    {
        // PDF pages draw the canvas itself and never the cached bitmap.
        dc.SetDeviceOrigin(static_cast<int>(ox), static_cast<int>(oy));
        dc.SetUserScale(s, s);
        if (showGrid)
            _gui->DrawCanvasOnDC(dc, true);
    }
    else if (showGrid)
    {
        bool drawn = false;
        if (IsOnScreen())
        {
            const int H = _layout.printableHeight / 10;
            const wxSize size(_layout.printableWidth, _layout.printableHeight - 2 * H);
            const GridCacheKeys& k = _gridCacheKeys;
            // The cache holds the field area as it looked for one scale, origin, size, place,
            // canvas revision and texture setting. A new input that changes the canvas picture
            // needs a key here and in prv_RenderGridCache, or an old picture would stay on screen.
            const bool matches = _gridCacheValid && _gridCache.IsOk() && SameDouble(k.scale.x, scale.x) &&
                                 SameDouble(k.scale.y, scale.y) && SameDouble(k.canvasScale, s) &&
                                 SameDouble(k.origin.v[0], origin.v[0]) && SameDouble(k.origin.v[1], origin.v[1]) &&
                                 k.area == size && k.fieldAreaOrigin == _fieldAreaOrigin &&
                                 k.canvasRevision == FieldGeometry::GetCanvasRevision() &&
                                 k.textures == GlobalSettings::Instance()->GetCanvasTexturesEnabled();
            if (!matches)
                prv_RenderGridCache(scale, s, origin, size);
            // Tested again because the render refuses some sizes and clears the flag; the canvas
            // is then drawn directly below.
            if (_gridCacheValid)
            {
                ZLOG_DEBUG("DrillPanel::DrawGrid", "deviceOriginX: %d, deviceOriginY: %d", _fieldAreaOrigin.x,
                           _fieldAreaOrigin.y);
                // The picture is placed in page coordinates, so it must be drawn before the origin
                // and scale change.
                prv_DrawGridCache(dc);
                dc.SetDeviceOrigin(static_cast<int>(ox), static_cast<int>(oy));
                dc.SetUserScale(s, s);
                drawn = true;
            }
        }
        if (!drawn)
        {
            dc.SetDeviceOrigin(static_cast<int>(ox), static_cast<int>(oy));
            dc.SetUserScale(s, s);
            _gui->DrawCanvasOnDC(dc, false);
        }
    }
    else
    {
        dc.SetDeviceOrigin(static_cast<int>(ox), static_cast<int>(oy));
        dc.SetUserScale(s, s);
    }

    // The area is passed only for a partial repaint; otherwise the pointer is null.
    _performerList->DrawAllPerformersDC(&dc, forPdf && kPdfAdjustments.enlargePerformerLabels, -1, -1,
                                        useArea ? &area : nullptr, dc.GetGraphicsContext());
    DrawTextBoxes(dc, forPdf);
    DrawPrintArrows(dc);
}

void DrillPanel::prv_DrawGridCache(wxDC& dc)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (context == nullptr)
    {
        dc.DrawBitmap(_gridCache, _fieldAreaOrigin.x, _fieldAreaOrigin.y, false);
        return;
    }
    // Converting the picture for the context costs more than copying it: it is converted once.
    if (_gridCacheDrawn.IsNull() || _gridCacheRenderer != context->GetRenderer())
    {
        // A graphics bitmap belongs to the renderer that made it, so it is made anew when the
        // renderer changes, and after each render, which empties it.
        _gridCacheDrawn = context->CreateBitmap(_gridCache);
        _gridCacheRenderer = context->GetRenderer();
    }
    const wxSize size = _gridCache.GetSize();
    context->DrawBitmap(_gridCacheDrawn, _fieldAreaOrigin.x, _fieldAreaOrigin.y, size.x, size.y);
    // Drawing on the context goes past the DC, so the DC's bounding box is extended by hand to
    // both corners.
    dc.CalcBoundingBox(_fieldAreaOrigin.x, _fieldAreaOrigin.y);
    dc.CalcBoundingBox(_fieldAreaOrigin.x + size.x, _fieldAreaOrigin.y + size.y);
}

void DrillPanel::prv_RenderGridCache(const wxRealPoint& scale, float s, const VECTOR2& origin, const wxSize& area)
{
    // Sizes outside 1 to 10000 pixels get no cache, which bounds the memory the bitmap takes.
    if (area.x > 10000 || area.y > 10000 || area.x < 1 || area.y < 1)
    {
        _gridCacheValid = false;
        return;
    }
    _gridCache = wxBitmap(area.x, area.y);
    // The converted copy shows the old bitmap; emptying it makes prv_DrawGridCache convert the new
    // one.
    _gridCacheDrawn = wxGraphicsBitmap();
    _gridCacheRenderer = nullptr;
    {
        // The inner scope ends both DCs before the bitmap is used: the drawing is then finished
        // and the bitmap no longer selected into a DC.
        wxMemoryDC memory(_gridCache);
        wxGCDC dc(memory);
        wxDC& target = dc.IsOk() ? static_cast<wxDC&>(dc) : static_cast<wxDC&>(memory);
        target.SetBackground(*wxWHITE_BRUSH);
        target.Clear();
        target.SetClippingRegion(0, 0, area.x, area.y);
        // Pixel 0, 0 of the cache is the top left of the field area, so that corner is subtracted:
        // a print origin at 300 and a field area at 40 give 260.
        target.SetDeviceOrigin(static_cast<int>(origin.v[0] * _layout.zoom - _fieldAreaOrigin.x),
                               static_cast<int>(origin.v[1] * _layout.zoom - _fieldAreaOrigin.y));
        target.SetUserScale(s, s);
        _gui->DrawCanvasOnDC(target, false);
        target.DestroyClippingRegion();
    }
    // These are the values DrawGrid compares on the next paint; the flag is set only once they and
    // the picture are complete.
    _gridCacheKeys.scale = scale;
    _gridCacheKeys.origin = origin;
    _gridCacheKeys.canvasScale = s;
    _gridCacheKeys.area = area;
    _gridCacheKeys.fieldAreaOrigin = _fieldAreaOrigin;
    _gridCacheKeys.canvasRevision = FieldGeometry::GetCanvasRevision();
    _gridCacheKeys.textures = GlobalSettings::Instance()->GetCanvasTexturesEnabled();
    _gridCacheValid = true;
    ++_gridCacheRenders;
}

// Expects the DC in the canvas frame, as DrawGrid leaves it. The shaft is a straight line between
// the two ends of the curve.
void DrillPanel::DrawPrintArrows(wxDC& dc)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (const std::shared_ptr<Bezier>& arrow : _setList->GetDrillSetAt(-1)->GetPrintArrows())
    {
        // Null arrows and arrows without nodes have no points to ask for.
        if (!arrow || arrow->GetNodeCount() < 1)
            continue;
        const VECTOR3 a = FieldToCanvas(arrow->GetPointAt(0.0f));
        const VECTOR3 b = FieldToCanvas(arrow->GetPointAt(1.0f));
        const wxPoint start(static_cast<int>(a.v[0]), static_cast<int>(a.v[1]));
        const wxPoint end(static_cast<int>(b.v[0]), static_cast<int>(b.v[1]));
        dc.DrawLine(start, end);
        // Negated because y runs the other way on the canvas than on the field.
        const double angle = -arrow->GetAngleAt(0.99f);
        wxPoint head[3];
        const VECTOR2 corners[3] = {VECTOR2(0.0f, 10.0f), VECTOR2(20.0f, -10.0f), VECTOR2(-20.0f, -10.0f)};
        for (int i = 0; i < 3; ++i)
        {
            const VECTOR2 r = corners[i].Rotate(angle);
            head[i] = wxPoint(static_cast<int>(r.v[0]), static_cast<int>(r.v[1]));
        }
        // The rotated corners are relative to the tip's end point, which is passed as the
        // polygon's offset.
        dc.DrawPolygon(3, head, end.x, end.y, wxODDEVEN_RULE);
        dc.DrawCircle(start, 10);
    }
}

// Runs as a step of the page's draw group, added by LeftMouseDown when a press hits nothing, so
// its coordinates and its pen width are in canvas units.
void DrillPanel::DrawSelectionSquare(wxDC& dc)
{
    if (_printing)
        return;
    wxPen pen(wxColour("Orange"), 8, wxPENSTYLE_LONG_DASH);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const VECTOR3 a = FieldToCanvas(_performerList->GetMouseDownPoint());
    const VECTOR3 b = FieldToCanvas(_performerList->GetMousePoint());
    // Sorting the corners gives a width and height that are not negative whichever way the mouse
    // was dragged.
    const int x0 = static_cast<int>(std::min(a.v[0], b.v[0]));
    const int y0 = static_cast<int>(std::min(a.v[1], b.v[1]));
    const int x1 = static_cast<int>(std::max(a.v[0], b.v[0]));
    const int y1 = static_cast<int>(std::max(a.v[1], b.v[1]));
    dc.DrawRectangle(x0, y0, x1 - x0, y1 - y0);
}

// Fills the part of the window to the right of x, the page's width. It leaves unit scale, zero
// origin and no clip, also when there is no bitmap to draw.
void DrillPanel::DrawBackgroundBitmap(wxDC& dc, int x)
{
    dc.SetUserScale(1.0, 1.0);
    dc.SetDeviceOrigin(0, 0);
    dc.DestroyClippingRegion();
    if (!_deskBitmap.IsOk() || _deskBitmap.GetWidth() < 1 || _deskBitmap.GetHeight() < 1)
        return;
    const wxSize size = dc.GetSize();
    dc.SetClippingRegion(x + 1, 0, size.x - x, size.y);
    // The bitmap is stretched to the size of the whole DC and the clip cuts what runs over. With a
    // DC 1000 wide, a bitmap 500 wide and x = 600, sx is 2 and the bitmap is drawn at 300, which
    // lands on 600.
    const double sx = static_cast<double>(size.x) / _deskBitmap.GetWidth();
    const double sy = static_cast<double>(size.y) / _deskBitmap.GetHeight();
    dc.SetUserScale(sx, sy);
    dc.DrawBitmap(_deskBitmap, static_cast<int>(x / sx), 0, false);
    dc.DestroyClippingRegion();
    dc.SetUserScale(1.0, 1.0);
}

// Resets origin and scale even when it draws nothing. The note appears only on screen, and only if
// no performer is both shown and part of the current subset.
void DrillPanel::DrawNoPerformersNote(wxDC& dc, double u)
{
    dc.SetDeviceOrigin(0, 0);
    dc.SetUserScale(1.0, 1.0);
    if (_printing || _drawingForPdf)
        return;
    int subset = 0;
    const int set = _setList->GetCurrentSet(&subset);
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
        if (performer && performer->IsShown() && performer->HasSubset(set, subset))
            return;
    // With u = 10 the text is 50 pixels high and placed at 100, 500.
    if (static_cast<int>(5 * u) > 0)
        prv_SetFontPixelHeight(static_cast<int>(5 * u));
    _font->SetWeight(wxFONTWEIGHT_BOLD);
    dc.SetFont(*_font);
    const wxColour previousBackground = dc.GetTextBackground();
    dc.SetTextForeground(*wxRED);
    // A solid white background keeps the red text readable over the grid.
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextBackground(*wxWHITE);
    zeq::misc::DrawTextAtBaseline(dc, wxGetTranslation("Note: No visible performers currently attached to this subset"),
                                  wxPoint(static_cast<int>(10 * u), static_cast<int>(50 * u)), false);
    // The font is shared by the whole page, so its weight is put back along with the DC's text
    // settings.
    _font->SetWeight(wxFONTWEIGHT_NORMAL);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextBackground(previousBackground);
    dc.SetTextForeground(*wxBLACK);
}
