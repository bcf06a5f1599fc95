/*
 * Turns presses of either mouse button into zoom steps on the owner's strip; double clicks share
 * the handlers, since a quick second press arrives as a double-click event and would otherwise be
 * lost.
 */
#include "timeline/ZoomButton.h"

#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"

// clang-format off
wxBEGIN_EVENT_TABLE(ZoomButton, wxBitmapButton)
    EVT_LEFT_DOWN(ZoomButton::OnLeft)
    EVT_LEFT_DCLICK(ZoomButton::OnLeft)
    EVT_RIGHT_DOWN(ZoomButton::OnRight)
    EVT_RIGHT_DCLICK(ZoomButton::OnRight)
wxEND_EVENT_TABLE()
// clang-format on

ZoomButton::ZoomButton(PanelTimeline* owner)
    : wxBitmapButton(owner, wxID_ANY, wxBitmap(1, 1), wxDefaultPosition, wxSize(25, 18), wxBORDER_NONE,
                     wxDefaultValidator, "button"),
      owner(owner)
{
}

void ZoomButton::OnLeft(wxMouseEvent& event)
{
    if (owner && owner->GetTimeline())
        owner->GetTimeline()->ZoomAtCentre(6.0f);
    // Skipping passes the press on to the native button, which needs it for its own pressed state.
    event.Skip();
}

void ZoomButton::OnRight(wxMouseEvent& event)
{
    if (owner && owner->GetTimeline())
        owner->GetTimeline()->ZoomAtCentre(-6.0f);
    event.Skip();
}
