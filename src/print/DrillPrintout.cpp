#include "print/DrillPrintout.h"

#include <algorithm>

#include <wx/dcmemory.h>

#include "drill/DrillSetListSingleton.h"
#include "platform/Log.h"
#include "platform/PrinterContext.h"
#include "print/DrillPanel.h"

DrillPrintout::DrillPrintout(const wxString& title)
    : wxPrintout(title), sets(DrillSetListSingleton::Instance()),
      font(std::make_unique<wxFont>(1500, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false))
{
}

DrillPrintout::~DrillPrintout() = default;

void DrillPrintout::OnBeginPrinting()
{
    wxPrintout::OnBeginPrinting();
    if (!locationBefore)
        locationBefore = sets->GetCurrentLocation();
}

void DrillPrintout::OnEndPrinting()
{
    // A printout deleted at shutdown finds no drill left to put back.
    DrillSetListSingleton* drill = DrillSetListSingleton::ExistingInstance();
    if (locationBefore && drill != nullptr)
    {
        const DrillLocation location = *locationBefore;
        if (drill->GetCurrentLocation() != location)
        {
            drill->SetCurrentSetAndCount(location.GetSet(), location.GetCount());
            if (page != nullptr)
                page->SetNeedsRedraw(true);
        }
    }
    locationBefore.reset();
    wxPrintout::OnEndPrinting();
}

bool DrillPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool DrillPrintout::HasPage(int pageNumber)
{
    return pageNumber >= 1 && pageNumber <= sets->GetNumberOfStops();
}

void DrillPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    const int pages = sets->GetNumberOfStops();
    *minPage = 1;
    *maxPage = pages;
    *pageFrom = proposedFirst > 0 ? std::min(proposedFirst, pages) : 1;
    *pageTo = proposedLast > 0 ? std::clamp(proposedLast, *pageFrom, pages) : pages;
}

wxSize DrillPrintout::BitmapSizeFor(const wxSize& paper)
{
    wxSize size = paper;
    while (size.x > kMaxBitmapWidth)
    {
        size.x /= 2;
        size.y /= 2;
    }
    return wxSize(std::max(size.x, 1), std::max(size.y, 1));
}

bool DrillPrintout::OnPrintPage(int pageNumber)
{
    int set = 1, subset = 0;
    sets->GetSetAndSubsetFromStopIndex(pageNumber - 1, &set, &subset);
    const wxRect paper = GetLogicalPaperRect();
    ZLOG_DEBUG("DrillPrintout::OnPrintPage", "DrillPrintout::OnPrintPage: pageSize (%d, %d)", paper.width, paper.height);
    const wxSize size = BitmapSizeFor(paper.GetSize());

    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.SetFont(*font);
    memory.SetPen(*wxBLACK_PEN);
    memory.SetBrush(*wxBLACK_BRUSH);
    memory.SetMapMode(wxMM_TEXT);
    memory.Clear();

    sets->SetCurrentSetAndSubset(set, subset, 0);
    if (page != nullptr)
    {
        page->SetNeedsRedraw(true);
        page->SetPrinting(true);
        page->DrawDrillPage(memory, nullptr);
        page->SetPrinting(false);
    }

    // A printer's origin is the corner of its printable area, inside the paper's margins: the page
    // covers the whole paper, as the PDF export's pages do. The paper starts left of and above that
    // origin, as the logical paper rectangle says or (under GTK, whose rectangle starts at the
    // origin) as the context's own transformation does.
    if (wxDC* dc = GetDC())
    {
        const wxPoint corner = zeq::platform::PaperCornerOf(*dc);
        dc->StretchBlit(paper.x + dc->DeviceToLogicalXRel(corner.x), paper.y + dc->DeviceToLogicalYRel(corner.y),
                        paper.width, paper.height, &memory, 0, 0, size.x, size.y, wxCOPY, false);
    }
    return true;
}
