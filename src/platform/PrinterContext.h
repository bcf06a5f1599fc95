// What the toolkit's printing does not do for us: tell where the paper lies in a printer's drawing
// context (the GTK print operation moves the context's origin to the corner of the printer's printable
// area, inside the paper's margins, while the context still reports the paper's whole size), hand a
// file to the print dialog's print-to-file printer, and print the pages of a range chosen in the
// print dialog.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxPrintData;
class wxPrintout;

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

// One print of a printout through the toolkit's GTK printer, watched while this lives (one print at
// a time). The toolkit tells GTK that a document printed with a page range has only as many pages
// as the range holds, while GTK numbers the chosen pages within the whole document and drops those
// beyond that count: a range that does not start at the first page printed too few pages or none,
// and a print of none ends as if it had been cancelled. While a watch lives, GTK is given the
// printout's whole page count as it lays the document out, so it prints exactly the pages chosen
// (the toolkit draws the printout's page that GTK names), and the pages drawn are counted.
class PrintWatch
{
public:
    explicit PrintWatch(wxPrintout& printout);
    ~PrintWatch();
    PrintWatch(const PrintWatch&) = delete;
    PrintWatch& operator=(const PrintWatch&) = delete;

    // Whether printing began: the dialog (when shown) was answered with Print.
    bool Began() const { return operation != nullptr; }
    int PagesDrawn() const { return pagesDrawn; }

private:
    friend struct PrintWatchHooks;
    wxPrintout& printout;
    // The print operation that began printing while this lives.
    void* operation = nullptr;
    int pagesDrawn = 0;
    unsigned long hooks[3] = {};
};
} // namespace zeq::platform
