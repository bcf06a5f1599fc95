// Checks that the display test main brings up the toolkit with a real display and that the text
// helpers work on a real drawing context.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "foundation/Misc.h"

TEST(Display, WindowAndDrawingContext)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    frame->Show();
    EXPECT_TRUE(frame->IsShown());
    frame->Destroy();

    wxBitmap bitmap(200, 50);
    wxMemoryDC dc(bitmap);
    dc.SetFont(*wxNORMAL_FONT);
    const wxString text = "a rather long line of text";
    const wxString fitted = zeq::misc::FitTextToWidth(dc, text, 60.0f, "...");
    EXPECT_TRUE(fitted.EndsWith("..."));
    EXPECT_LE(dc.GetTextExtent(fitted).GetWidth(), 60);
    zeq::misc::DrawTextCentred(dc, fitted, wxPoint(100, 10), true);
}
