#include "print/PrintRange.h"

#include <wx/intl.h>

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "timeline/PanelTimeline.h"
#include "widgets/myStaticText.h"

namespace print_range
{
PlaybackRange* Get()
{
    PanelTimeline* timeline = DrillSetListSingleton::Instance()->GetTimeline();
    return timeline != nullptr ? &timeline->GetPlaybackRange() : nullptr;
}

void AllowReversed(bool allow)
{
    if (PlaybackRange* range = Get())
    {
        range->SetAllowReversed(allow);
        DrillSetListSingleton::Instance()->RefreshTimeline();
    }
}

DrillLocation Start()
{
    if (PlaybackRange* range = Get())
        return range->GetStart();
    return DrillLocation(1, 0, 0);
}

DrillLocation End()
{
    if (PlaybackRange* range = Get())
        return range->GetEnd();
    return DrillLocation(std::max(DrillSetListSingleton::Instance()->GetNumberOfSets(), 1), 0, 0);
}

wxString Label(const DrillLocation& location)
{
    return _("Set ") + DrillSetListSingleton::Instance()->GetSetLabel(location.GetSet(), location.GetSubset());
}

int PageOf(const DrillLocation& location)
{
    return DrillSetListSingleton::Instance()->GetStopIndex(location.GetSet(), location.GetSubset()) + 1;
}
} // namespace print_range

wxWindow* print_range::CreateHint(wxWindow* parent)
{
    auto* hint = new myStaticText(parent, wxID_ANY,
                                  "*" + _("Use the Multi-Range") + "\n" +
                                      _("Sliders in the timeline to") + "\n" +
                                      _("choose a starting") + "\n" + _("and ending set"),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    wxFont bold = hint->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    hint->SetFont(bold);
    return hint;
}
