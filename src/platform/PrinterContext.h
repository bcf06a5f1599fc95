// What the toolkit's printer drawing context does not tell: where the paper lies in it. The GTK print
// operation moves the context's origin to the corner of the printer's printable area (inside the
// paper's margins) while the context still reports the paper's whole size.
#pragma once

#include <wx/gdicmn.h>

class wxDC;

namespace zeq::platform
{
// The paper's top-left corner in the context's device units: (0, 0) for a context drawn from the
// paper's corner (memory, preview and PDF contexts), left of and above the origin for a printer
// that draws from its printable area.
wxPoint PaperCornerOf(const wxDC& dc);
} // namespace zeq::platform
