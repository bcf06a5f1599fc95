#include "platform/PrinterContext.h"

#include <cairo.h>
#include <wx/dc.h>

namespace zeq::platform
{
wxPoint PaperCornerOf(const wxDC& dc)
{
    const wxDCImpl* impl = dc.GetImpl();
    auto* cairo = impl != nullptr ? static_cast<cairo_t*>(impl->GetCairoContext()) : nullptr;
    if (cairo == nullptr)
        return wxPoint(0, 0);
    // The surface's corner is the paper's; the context's own units are the toolkit's device units.
    double x = 0.0;
    double y = 0.0;
    cairo_device_to_user(cairo, &x, &y);
    return wxPoint(static_cast<int>(x < 0.0 ? x - 0.5 : x + 0.5), static_cast<int>(y < 0.0 ? y - 0.5 : y + 0.5));
}
} // namespace zeq::platform
