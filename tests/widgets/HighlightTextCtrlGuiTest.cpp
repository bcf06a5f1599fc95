/*
 * Hands made-up enter and leave events to the control, so no real pointer is needed, and checks
 * that the background turns light blue on entering and white again on leaving.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "widgets/HighlightTextCtrl.h"

TEST(HighlightTextCtrl, LightsUpWhileTheMouseIsOver)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "highlight");
    auto* text = new HighlightTextCtrl(frame, wxID_ANY, "box");
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(text->GetBackgroundColour(), wxColour(226, 236, 255));
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(text->GetBackgroundColour(), *wxWHITE);
    frame->Destroy();
}
