/*
 * Shows the timeline's playback range as text. Create builds the label pairs a panel asks for,
 * Update reads the range and writes each end into its text, and DescribeLocation turns one
 * location into words. A part left out at creation keeps null pointers, which Update tests, so
 * Create must run before Update has any effect.
 */
#include "tools/PlugSetDisplay.h"

#include <wx/sizer.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "timeline/PanelTimeline.h"
#include "widgets/myStaticText.h"

namespace plugsetdisplay_detail
{
// Hands both controls back through the reference parameters, so one routine fills either the from
// or the until members.
void AddPart(wxWindow* parent, wxSizer* sizer, const wxString& title, myStaticText*& label, myStaticText*& text)
{
    label = new myStaticText(parent, wxID_ANY, title);
    sizer->Add(label, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    text = new myStaticText(parent, wxID_ANY, _("Set: x  Subet: y"), wxDefaultPosition, wxSize(145, -1),
                            wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    sizer->Add(text, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}
} // namespace plugsetdisplay_detail

void PlugSetDisplay::Create(wxWindow* parent, wxSizer* sizer, bool withFrom, bool withUntil)
{
    if (withFrom)
        plugsetdisplay_detail::AddPart(parent, sizer, _("From:"), fromLabel, fromText);
    if (withUntil)
        plugsetdisplay_detail::AddPart(parent, sizer, _("Until:"), untilLabel, untilText);
}

wxString PlugSetDisplay::DescribeLocation(const DrillLocation& location)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    wxString text = _("Set ") + sets->GetSetLabel(location.GetSet(), 0);
    // Subset 0 stands for the set itself, so only a location inside the set gets a subset label.
    if (location.GetSubset() > 0)
        text += sets->GetSubsetLabel(location.GetSet(), location.GetSubset(), true);
    return text;
}

void PlugSetDisplay::Update()
{
    PanelTimeline* timeline = DrillSetListSingleton::Instance()->GetTimeline();
    if (timeline == nullptr)
        return;
    const PlaybackRange& range = timeline->GetPlaybackRange();
    if (fromText != nullptr)
        fromText->SetLabel(DescribeLocation(range.GetStart()));
    if (untilText != nullptr)
        untilText->SetLabel(DescribeLocation(range.GetEnd()));
}
