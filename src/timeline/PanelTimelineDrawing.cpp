// The layers of the timeline strip that the panel draws from its time model: the music's extent,
// the set and subset flags with their counts and focus names, the range markers, the seconds ruler,
// the count ticks, the play head and the performance-event rows.
#include <wx/dc.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerFocus.h"
#include "drill/Subset.h"
#include "ensemble/PerformanceEventRect.h"
#include "ensemble/PerformanceEventRows.h"
#include "ensemble/PerformanceEventTally.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/InterfaceBitmaps.h"
#include "timeline/DrillMediaCtrl.h"
#include "timeline/PanelTimeline.h"

namespace panel_timeline_drawing
{
const wxColour kSetFlag(179, 0, 0);
const wxColour kRehearsalFlag(0, 122, 0);
const wxColour kSubsetFlag(46, 46, 255);
const wxColour kDimmedFlag(97, 97, 97);
const wxColour kSelectedMark(0, 0, 255);

// The count picks the fill colour of the event marks; a null selection counts as 0 performers.
int SelectedPerformerCount()
{
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    return selection ? selection->GetSize() : 0;
}

// The closed polygon of an event mark: a box w wide and 7 high with a stem down to y + 10.
void DrawMark(wxDC& dc, const wxRect& rect)
{
    // The closing edge runs from (3, 7) back to (0, 10), so the stem tapers to a point at the left
    // edge. The rectangle gives the place and the width, and its height is not used.
    const wxPoint points[] = {{0, 10}, {0, 0}, {rect.width, 0}, {rect.width, 7}, {3, 7}};
    dc.DrawPolygon(5, points, rect.x, rect.y);
}
} // namespace panel_timeline_drawing

wxRect PanelTimeline::GetFlagRect(int x, bool isSetFlag, int top)
{
    // With top 0 a set flag covers y 14 to 24 and a subset flag y 16 to 26. Timeline::prv_FlagAt
    // tests the pointer against this same rectangle, so a change here moves the picture and the
    // grab area together.
    return wxRect(x, top + 14 + (isSetFlag ? 0 : 2), 24, 11);
}

void PanelTimeline::DrawSetFlag(wxDC& dc, int set, int subset, int x, bool dimmed, bool highlighted, int top)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    wxColour colour = panel_timeline_drawing::kSubsetFlag;
    wxString label;
    if (subset == 0)
    {
        colour = setList->HasRehearsalMark(set, 0) ? panel_timeline_drawing::kRehearsalFlag
                                                   : panel_timeline_drawing::kSetFlag;
        label = setList->GetSetLabel(set, 0);
    }
    else
    {
        label = setList->GetSubsetLabel(set, subset, false);
    }
    // Dimming comes before highlighting, so a flag with both gets the inverse of the grey: 255 -
    // 97 = 158 in each channel.
    if (dimmed)
        colour = panel_timeline_drawing::kDimmedFlag;
    // The inverse of the set colour (179, 0, 0) is (76, 255, 255), which is light; the label
    // therefore turns black below.
    if (highlighted)
        colour = wxColour(255 - colour.Red(), 255 - colour.Green(), 255 - colour.Blue());
    const wxRect rect = GetFlagRect(x, subset == 0, top);
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(rect);
    // DrawFlags goes on to write counts and focus names on this DC, so the brush and the text
    // colour are put back.
    dc.SetBrush(oldBrush);
    const wxColour oldText = dc.GetTextForeground();
    dc.SetTextForeground(highlighted ? *wxBLACK : *wxWHITE);
    dc.DrawText(label, x + 2, rect.GetBottom() - 11);
    dc.SetTextForeground(oldText);
}

// The scale is in pixels per unit of 25 ms, so one second is 40 * scale pixels wide.
void PanelTimeline::DrawTimeRuler(wxDC& dc, double scale, int origin, int width)
{
    if (scale <= 0.0)
        return;
    // This is the inverse of the position formula in the loop, in milliseconds: with scale 0.1 and
    // origin 0, x 400 gives 400 / 0.1 * 25 = 100000, and second 100 lands at 100 * 40 * 0.1 = 400
    // again.
    const auto timeAt = [scale, origin](int x) { return (x - origin) / scale * 25.0; };
    // Starting 10 pixels left of the strip keeps a label that is partly cut off, and the lower
    // bound keeps negative seconds away from RulerLabel.
    const int first = std::max(0, static_cast<int>(timeAt(-10) / 1000.0));
    const int last = static_cast<int>(timeAt(width) / 1000.0);
    // The steps keep labels apart as the scale shrinks: just above 0.1, 5 seconds take 20 pixels,
    // and just above 0.01, 60 seconds take 24.
    int step = 300;
    if (scale > 0.1)
        step = 5;
    else if (scale > 0.05)
        step = 10;
    else if (scale > 0.025)
        step = 30;
    else if (scale > 0.01)
        step = 60;
    dc.SetPen(*wxBLACK_PEN);
    for (int s = first; s <= last; ++s)
    {
        const int x = static_cast<int>(s * 40 * scale) + origin;
        if (s % step == 0)
        {
            dc.DrawLine(x, 0, x, 8);
            dc.DrawText(RulerLabel(s), x + 2, 1);
        }
        else if (scale > 0.15)
        {
            // Above 0.15 the seconds lie more than 6 pixels apart, which leaves room for a short
            // tick between labels.
            dc.DrawLine(x, 0, x, 5);
        }
    }
}

wxString PanelTimeline::RulerLabel(int seconds)
{
    // Below a minute the number is left out: 5 gives ":05" and 65 gives "1:05". Hours are not
    // split off, so 3600 gives "60:00".
    const int minutes = seconds / 60;
    return (minutes ? wxString::Format("%d", minutes) : wxString()) + wxString::Format(":%02d", seconds % 60);
}

void PanelTimeline::DrawMusicStrip(wxDC& dc, const wxBitmap& mediaStrip)
{
    if (!mediaStrip.IsOk())
        return;
    const int x0 = TimeToPosition(static_cast<double>(model.GetMusicStart()));
    const int x1 = TimeToPosition(static_cast<double>(model.GetMusicStart() + DrillMediaCtrl::Instance()->Length()));
    // The bitmap spans the strip from x 0 and the clip cuts out the music's part of it. The width
    // is held at 0 or more in case the end falls left of the start.
    dc.SetClippingRegion(wxRect(x0, 7, std::max(0, x1 - x0), 8));
    dc.DrawBitmap(mediaStrip, 0, 7);
    dc.DestroyClippingRegion();
}

void PanelTimeline::DrawFlags(wxDC& dc, int height, int width)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const std::vector<int>& positions = model.GetSubsetPositions();
    const int n = static_cast<int>(positions.size());
    const InterfaceBitmaps& images = InterfaceBitmaps::Instance();
    dc.SetBrush(wxBrush(panel_timeline_drawing::kSetFlag));
    int set = 1;
    int subset = 0;
    for (int i = 0; i < n; ++i)
    {
        const int x = GetFlagPosition(set, subset, i);
        // A flag is 24 wide from x to the right, so one that starts a little left of the strip can
        // still show.
        if (x >= -30 && x <= width)
        {
            dc.DrawLine(x, 16, x, height);
            DrawSetFlag(dc, set, subset, x, false, false, 0);
            // The count is written in the gap up to the next flag, and the last flag has no such
            // gap.
            if (i < n - 1)
            {
                const int next = positions[static_cast<size_t>(i + 1)];
                const int shift = model.GetScale() >= 0.2 ? 3 : 2;
                dc.DrawText(wxString::Format("%d", setList->GetCountsForSubset(set, subset)), (x + next) / 2 - shift, 24);
            }
            if (Subset* owner = setList->GetSubset(set, subset))
            {
                const PerformerFocus& focus = owner->GetPerformerFocus();
                const int left = focus.GetListBoxX();
                const int right = focus.GetListBoxRight();
                for (int row = 0; row < 2; ++row)
                {
                    const int y = 38 + 18 * row;
                    // The clip stops a long focus name from running under the selector image at
                    // the right edge.
                    dc.SetClippingRegion(wxRect(left, y, std::max(0, right - left), 14));
                    dc.DrawText(row == 0 ? focus.GetFocus1() : focus.GetFocus2(), left, y);
                    dc.DestroyClippingRegion();
                    if (images.flowSelectorBitmaps[0].IsOk())
                    {
                        // A new clipping region is intersected with the one in force, so the
                        // name's region has to be destroyed before this one is set.
                        dc.SetClippingRegion(wxRect(left, y, 600, 140));
                        dc.DrawBitmap(images.flowSelectorBitmaps[0], right, y, true);
                        dc.DestroyClippingRegion();
                    }
                }
            }
        }
        // This step also runs for flags outside the strip; without it set and subset would fall
        // behind the index i.
        int nextSet = set;
        int nextSubset = subset;
        setList->GetNextSubset(set, subset, &nextSet, &nextSubset);
        set = nextSet;
        subset = nextSubset;
    }
}

void PanelTimeline::DrawPlaybackRangeMarkers(wxDC& dc)
{
    const InterfaceBitmaps& images = InterfaceBitmaps::Instance();
    // The image goes to the top left of the marker rectangle that Timeline::LeftMouseDown tests
    // for a grab.
    PlaybackRange& range = model.GetActivePlaybackRangeRef();
    if (images.playbackRangeBitmaps[0].IsOk())
        dc.DrawBitmap(images.playbackRangeBitmaps[0], range.GetStartPtr().GetMarker().GetTopLeft(), true);
    if (images.playbackRangeBitmaps[1].IsOk())
        dc.DrawBitmap(images.playbackRangeBitmaps[1], range.GetEndPtr().GetMarker().GetTopLeft(), true);
}

void PanelTimeline::DrawMultiRangeMarkers(wxDC& dc)
{
    const InterfaceBitmaps& images = InterfaceBitmaps::Instance();
    PlaybackRange& range = model.GetPlaybackRange();
    if (images.multiRangeBitmaps[0].IsOk())
        dc.DrawBitmap(images.multiRangeBitmaps[0], range.GetStartPtr().GetMarker().GetTopLeft(), true);
    if (images.multiRangeBitmaps[1].IsOk())
        dc.DrawBitmap(images.multiRangeBitmaps[1], range.GetEndPtr().GetMarker().GetTopLeft(), true);
}

void PanelTimeline::DrawCountTicks(wxDC& dc, int height)
{
    if (model.GetScale() < 0.2)
        return;
    dc.SetPen(*wxBLACK_PEN);
    for (const int x : model.GetCountPositions())
    {
        dc.DrawLine(x, 27, x, 32);
        // One tick for each 18 pixel row, five pixels upward from y 87, 105 and so on, each just
        // above the row's lower line in the background.
        for (int y = 87; y <= height; y += 18)
            dc.DrawLine(x, y, x, y - 5);
    }
}

void PanelTimeline::DrawPlayHead(wxDC& dc)
{
    dc.SetBrush(*wxBLACK_BRUSH);
    // The x of the play head rectangle is the left corner of the triangle; the tip lies 5 pixels
    // to the right of it.
    const int px = model.GetPlayHeadRect().x;
    const wxPoint head[] = {{px, 33}, {px + 5, 25}, {px + 10, 33}};
    dc.DrawPolygon(3, head);
}

void PanelTimeline::DrawPerformanceEvents(wxDC& dc, const std::vector<PerformanceEventRect*>& bandEvents)
{
    // The rectangles are brought up to date before they are drawn; the hit tests in Timeline read
    // the same ones.
    CalculatePerformanceEventPositions();
    PerformanceEventRows& rows = model.GetEventRows();
    const int selected = panel_timeline_drawing::SelectedPerformerCount();
    dc.SetPen(*wxBLACK_PEN);
    for (const auto& tally : rows.GetTallies())
    {
        for (const auto& rect : tally->GetRects())
        {
            wxColour fill;
            // A false result means that this mark is not drawn for the present selection of
            // performers.
            if (!PerformanceEventRows::GetFillColour(tally->GetGroupSize(rect->GetTypeName()), selected, &fill))
                continue;
            dc.SetBrush(wxBrush(fill));
            panel_timeline_drawing::DrawMark(dc, rect->GetRect());
        }
    }
    dc.SetBrush(wxBrush(panel_timeline_drawing::kSelectedMark));
    for (const PerformanceEventRect* rect : rows.GetSelectedEvents())
        panel_timeline_drawing::DrawMark(dc, rect->GetRect());
    // Marks under an open band are not in the list of selected events until the button is
    // released, so they are drawn from their own list in the same colour.
    for (const PerformanceEventRect* rect : bandEvents)
        panel_timeline_drawing::DrawMark(dc, rect->GetRect());
    // Combining with AND lets what lies under a moving mark show through: blue on white stays
    // blue, and black stays black. The mode must go back to copy, since the band is drawn on this
    // DC afterwards.
    dc.SetLogicalFunction(wxAND);
    for (const auto& rect : rows.GetMovingEvents())
        panel_timeline_drawing::DrawMark(dc, rect->GetRect());
    dc.SetLogicalFunction(wxCOPY);
}
