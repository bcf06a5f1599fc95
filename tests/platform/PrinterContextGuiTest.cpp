// Where the paper's corner lies in a drawing context whose origin was moved, as GTK's print operation
// moves a printer context's origin to the corner of the printable area.
#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "platform/PrinterContext.h"

TEST(PrinterContext, ThePaperCornerIsWhereTheContextsOriginWasMovedFrom)
{
    wxBitmap bitmap(200, 100);
    wxMemoryDC memory(bitmap);
    EXPECT_EQ(zeq::platform::PaperCornerOf(memory), wxPoint(0, 0));
    auto* cairo = static_cast<cairo_t*>(memory.GetImpl()->GetCairoContext());
    ASSERT_NE(cairo, nullptr);
    cairo_translate(cairo, 18, 24);
    EXPECT_EQ(zeq::platform::PaperCornerOf(memory), wxPoint(-18, -24));
}
