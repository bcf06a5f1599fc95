// The print-layout pages as a printout: one page per stop of the drill, each drawn by the page view
// after its subset was made current, into a bitmap no wider than 4400 pixels that is stretched
// onto the printer's page. The drill is put back where it was once the pages are drawn: a preview
// draws a page whenever it is shown, and leaves the drill where it found it each time.
#pragma once

#include <memory>
#include <optional>

#include <wx/font.h>
#include <wx/print.h>

#include "drill/DrillLocation.h"

class DrillPanel;
class DrillSetListSingleton;

class DrillPrintout : public wxPrintout
{
public:
    static constexpr int kMaxBitmapWidth = 4400;

    explicit DrillPrintout(const wxString& title);
    ~DrillPrintout() override;

    void SetDrillPanel(DrillPanel* panel) { page = panel; }
    // The pages the print dialog proposes (as its range "Pages:" when they are not every page):
    // first .. last, each kept among the pages there are; 0 stands for the first or the last page.
    void ProposePages(int first, int last)
    {
        proposedFirst = first;
        proposedLast = last;
    }

    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int pageNumber) override;
    bool OnPrintPage(int pageNumber) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // The size of the bitmap a printer page of that size is rendered into.
    static wxSize BitmapSizeFor(const wxSize& paper);

private:
    DrillSetListSingleton* sets = nullptr;
    DrillPanel* page = nullptr;
    std::unique_ptr<wxFont> font;
    // Where the drill was when the pages began to be drawn.
    std::optional<DrillLocation> locationBefore;
    int proposedFirst = 0;
    int proposedLast = 0;
};
