// What the toolkit's printing does not do for us: tell where the paper lies in a printer's drawing
// context (the GTK print operation moves the context's origin to the corner of the printer's printable
// area, inside the paper's margins, while the context still reports the paper's whole size), and hand
// a file to the print dialog's print-to-file printer.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxPrintData;

namespace zeq::platform
{
// The paper's top-left corner in the context's device units: (0, 0) for a context drawn from the
// paper's corner (memory, preview and PDF contexts), left of and above the origin for a printer
// that draws from its printable area.
wxPoint PaperCornerOf(const wxDC& dc);

// The file the print dialog's print-to-file printer proposes: the path's folder and its name (the
// extension follows the output format chosen in the dialog). The toolkit keeps the path as the print
// data's file name but does not give it to GTK's dialog, which would propose "output" in the working
// folder.
void ProposeOutputFile(wxPrintData& data, const wxString& path);
} // namespace zeq::platform
