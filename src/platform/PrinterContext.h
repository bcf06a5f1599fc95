// What the toolkit's printing does not do for us: tell where the paper lies in a printer's drawing
// context (the GTK print operation moves the context's origin to the corner of the printer's printable
// area, inside the paper's margins, while the context still reports the paper's whole size), hand a
// file to the print dialog's print-to-file printer, print the pages of a range chosen in the print
// dialog, and tell why a print failed.
#pragma once

#include <vector>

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

// A range of pages as GTK numbers a document's pages: from 0, both ends included. The toolkit draws
// the printout's page minPage + n for GTK's page n.
struct PageSpan
{
    int first = 0;
    int last = 0;
};

// Whether that release of the toolkit tells GTK that a document printed with page ranges has only as
// many pages as the ranges hold (counted as RangeCountOfFaultyToolkit does), while GTK numbers the
// chosen pages within the whole document and drops those beyond that count.
bool ToolkitCountsRangedPrintsShort(int major, int minor, int micro);
// The page count such a toolkit gives GTK for a print of those ranges of a printout of the pages
// minPage to maxPage: each range cut to the printout's pages (one of them when it lies outside).
int RangeCountOfFaultyToolkit(const std::vector<PageSpan>& ranges, int minPage, int maxPage);
// The page count to give GTK as it lays out a print of those ranges (ranged: the dialog chose
// "Pages"), once the toolkit has given it toolkitCount; 0 leaves the toolkit's count. The printout's
// whole count is given only where the toolkit's fault is: a faulty release that gave the ranges'
// count where it is short of the whole. A toolkit that gave the whole count is left alone.
int PageCountForGtk(bool faultyToolkit, bool ranged, const std::vector<PageSpan>& ranges, int toolkitCount,
                    int minPage, int maxPage);
// Whether any page of those ranges is a page of the printout (minPage to maxPage).
bool AnyPageOf(const std::vector<PageSpan>& ranges, int minPage, int maxPage);
// The pages typed into the print dialog's range with each range typed from its last page to its
// first ("3-2") turned round ("2-3"), so that it holds the pages between its ends; GTK would take
// only its first page. The rest stays as typed.
wxString RangesInOrder(const wxString& typed);

// One print of a printout through the toolkit's GTK printer, watched while this lives (one print at
// a time). GTK is given the printout's whole page count as it lays the document out where the
// toolkit gave it only the count of the range chosen (PageCountForGtk), so that it prints exactly
// the pages chosen (the toolkit draws the printout's page that GTK names); a range typed the wrong way
// round in the print dialog is turned round before GTK reads it; the pages drawn are counted, and
// what GTK said went wrong is kept.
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
    // Whether the dialog chose page ranges none of which holds a page of the printout.
    bool ChoseNoPageOfThePrintout() const;
    // What GTK said went wrong with the print (a file that could not be written, the printer's
    // error); empty when it said nothing.
    wxString Error() const;

private:
    friend struct PrintWatchHooks;
    wxPrintout& printout;
    // The print operation that began printing while this lives (a reference held).
    void* operation = nullptr;
    int pagesDrawn = 0;
    // The pages GTK prints, as the dialog chose them: all, or the ranges.
    bool ranged = false;
    std::vector<PageSpan> chosen;
    unsigned long hooks[4] = {};
};
} // namespace zeq::platform
