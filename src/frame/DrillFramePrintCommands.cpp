// The print commands: page setup, print preview, dot sheets, printing and PDF.
#include "foundation/ViewModeIds.h"
#include "frame/DrillFrame.h"

#include <optional>

#include <wx/printdlg.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "foundation/GlobalSettings.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "frame/PanelMain.h"
#include "print/DrillPanel.h"
#include "print/DrillPrintout.h"
#include "print/PdfExport.h"
#include "print/PrintJob.h"
#include "print/PrintoutDotSheet.h"

namespace frameprint_impl
{
constexpr int kPrintLayoutView = zeq::view_id::kPrintLayout;

// Switches the main view to the print layout for its lifetime and puts the drill back where it
// was: the location (its count is the set's), the page redrawn and the view mode.
class PrintLayoutScope
{
public:
    // A null main is allowed: then only the location is saved and put back. When the main view
    // already shows the print layout, neither end of the scope changes the view mode.
    explicit PrintLayoutScope(PanelMain* main) : main(main)
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        location = sets->GetCurrentLocation();
        if (main != nullptr)
        {
            viewMode = main->GetViewMode();
            if (viewMode != kPrintLayoutView)
                main->SetViewMode(kPrintLayoutView);
        }
    }
    ~PrintLayoutScope()
    {
        // The location goes back first, so that the update below already draws the place the user
        // left.
        DrillSetListSingleton::Instance()->SetCurrentSetAndCount(location.GetSet(), location.GetCount());
        if (main == nullptr)
            return;
        if (DrillPanel* page = main->GetDrillPanel())
            page->SetNeedsRedraw(true);
        main->UpdateView();
        if (viewMode != kPrintLayoutView)
            main->SetViewMode(viewMode);
    }
    // A copy would put the view and the location back a second time.
    PrintLayoutScope(const PrintLayoutScope&) = delete;
    PrintLayoutScope& operator=(const PrintLayoutScope&) = delete;

private:
    PanelMain* main;
    DrillLocation location {1, 0, 0};
    int viewMode = kPrintLayoutView;
};

// Shows a valid preview in its frame; a preview that is not valid is deleted with a message.
void ShowPreview(wxPrintPreview* preview, wxWindow* parent)
{
    // This function takes over the preview: a bad one is deleted here, a good one goes to the
    // wxPreviewFrame, which deletes it on closing. Callers must not touch it afterwards.
    if (!preview->IsOk())
    {
        delete preview;
        PromptService::Instance().ShowMessage(_("There was a problem previewing.") + "\n" +
                                                  _("Perhaps your current printer is not set correctly?"),
                                              _("Previewing"), wxOK);
        return;
    }
    auto* frame = new wxPreviewFrame(preview, parent, _("Drill Print Preview"), wxPoint(100, 100), wxSize(850, 700),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show(true);
}

// The pages the Print Mode tool set on the print dialog data for the print or preview it starts are
// those the print dialog proposes. The data keeps them while this lives (the print or the making of
// the preview), so that a later print proposes every page.
class ToolsPages
{
public:
    ToolsPages(wxPrintDialogData& data, DrillPrintout& printout) : data(data)
    {
        // The range is handed over once, here; the destructor then sets both ends to 0. A range of
        // 3 to 5 thus reaches this printout but not the next one.
        printout.ProposePages(data.GetFromPage(), data.GetToPage());
    }
    ~ToolsPages()
    {
        data.SetFromPage(0);
        data.SetToPage(0);
    }
    ToolsPages(const ToolsPages&) = delete;
    ToolsPages& operator=(const ToolsPages&) = delete;

private:
    wxPrintDialogData& data;
};

// Gives an empty title when there is no production or no segment, so callers need no check of
// their own.
wxString CurrentTitle(DrillFrame* frame)
{
    ProductionInfo* production = frame->GetProductionInfo();
    ProductionSegment* segment = production != nullptr ? production->GetSegment(-1) : nullptr;
    return segment != nullptr ? segment->GetTitle() : wxString();
}
} // namespace frameprint_impl

void DrillFrame::OnPageSetup(wxCommandEvent&)
{
    GlobalSettings* settings = GlobalSettings::Instance();
    // The dialog works on its own copy of the page setup data. The stored print data goes in first
    // so that the dialog opens with it, and the result has to be copied back out before it can be
    // stored.
    pageSetup->SetPrintData(settings->GetPrintData());
    wxPageSetupDialog dialog(this, pageSetup);
    dialog.ShowModal();
    *pageSetup = dialog.GetPageSetupDialogData();
    settings->SetPrintData(pageSetup->GetPrintData(), false);
}

void DrillFrame::OnPreviewDotSheets(wxCommandEvent&)
{
    PreviewDotSheets(DrillLocation(1, 0, 0), DrillLocation(setList->GetNumberOfSets(), 0, 0));
}

void DrillFrame::PreviewDotSheets(const DrillLocation& from, const DrillLocation& to)
{
    // A local copy: the file name proposed next goes into it and not into the stored portrait
    // settings.
    wxPrintDialogData data(GlobalSettings::Instance()->GetPortraitPrintData());
    PrintJob::ProposeFile(data.GetPrintData(), PrintoutDotSheet::FileTitle(frameprint_impl::CurrentTitle(this)));
    const int fontSize = GlobalSettings::Instance()->GetDotSheetFontSize();
    // wxPrintPreview takes two printouts, one for the screen and one for its Print button, and
    // deletes both itself. Each needs the same range, or the paper would differ from what was
    // shown.
    auto* shown = new PrintoutDotSheet(this, fontSize, _("Dot Sheet"));
    auto* printed = new PrintoutDotSheet(this, fontSize, _("Dot Sheet"));
    shown->SetRange(from, to);
    printed->SetRange(from, to);
    frameprint_impl::ShowPreview(new PrintJobPreview(shown, printed, &data), this);
}

void DrillFrame::OnPrint(wxCommandEvent&)
{
    // The view the print left is back before a message about the print is shown over it.
    std::optional<frameprint_impl::PrintLayoutScope> scope(std::in_place, panelMain);
    GlobalSettings* settings = GlobalSettings::Instance();
    // Only the print data is replaced. The from and to pages in printDialogData stay as they were,
    // for ToolsPages to read below.
    printDialogData.SetPrintData(settings->GetPrintData());
    PrintJob::ProposeFile(printDialogData.GetPrintData(), frameprint_impl::CurrentTitle(this));
    DrillPrintout printout(_("Tremolan Drill"));
    printout.SetDrillPanel(panelMain != nullptr ? panelMain->GetDrillPanel() : nullptr);
    const frameprint_impl::ToolsPages toolsPages(printDialogData, printout);
    wxPrintData chosen;
    // The callback ends the scope early; if it is not called, the optional does so when the
    // handler returns.
    const PrintJob::Result result =
        PrintJob::Print(printDialogData, printout, this, true, chosen, [&scope] { scope.reset(); });
    if (result == PrintJob::Result::Printed)
        settings->SetPrintData(chosen, false);
}

void DrillFrame::OnPrintPreview(wxCommandEvent&)
{
    printDialogData.SetPrintData(GlobalSettings::Instance()->GetPrintData());
    // The preview's Print button prints on this data.
    PrintJob::ProposeFile(printDialogData.GetPrintData(), frameprint_impl::CurrentTitle(this));
    auto* shown = new DrillPrintout(_("Tremolan Drill"));
    auto* printed = new DrillPrintout(_("Tremolan Drill"));
    DrillPanel* page = panelMain != nullptr ? panelMain->GetDrillPanel() : nullptr;
    shown->SetDrillPanel(page);
    printed->SetDrillPanel(page);
    // The pages are proposed only to the printout behind the Print button, not to the one on
    // screen.
    const frameprint_impl::ToolsPages toolsPages(printDialogData, *printed);
    frameprint_impl::ShowPreview(new PrintJobPreview(shown, printed, &printDialogData), this);
}

void DrillFrame::OnPrintToPdf(wxCommandEvent&)
{
    ZLOG_STATUS("DrillFrame::OnPrintToPdf", "DrillFrame::OnPrintToPdf");
    PrintToPdf(0, setList->GetNumberOfStops());
}

// Exports the stops from firstPage up to but not including lastPage, counted from 0, one page
// each: with 5 stops, 2 and 5 give stops 2, 3 and 4. An empty range is refused, so a drill without
// stops exports nothing. Returns false for a bad range, no chosen path or a failed export; any
// other outcome gives true.
bool DrillFrame::PrintToPdf(int firstPage, int lastPage)
{
    const int totalPages = setList->GetNumberOfStops();
    if (firstPage < 0 || lastPage > totalPages || firstPage >= lastPage)
    {
        ZLOG_ERROR("DrillFrame::PrintToPdf", "DrillFrame::PrintToPdf Page range is invalid! pageStart=%d, pageEnd=%d, TotalPages=%d",
                   firstPage, lastPage, totalPages);
        return false;
    }
    const wxString path = PdfExport::ChooseTarget(this, frameprint_impl::CurrentTitle(this), "DrillFrame::PrintToPdf");
    if (path.empty())
        return false;

    // Update repaints at once, so the area the file chooser covered is redrawn before the export
    // starts.
    Refresh(false);
    Update();
    // Needed before the first page, because each drawn page moves the current set; the scope puts
    // the location back on return, after SetPrinting(false).
    frameprint_impl::PrintLayoutScope scope(panelMain);
    DrillPanel* page = panelMain != nullptr ? panelMain->GetDrillPanel() : nullptr;
    PdfExport::Pages pages;
    pages.progressMessage = _("Printing to PDF");
    pages.abortQuestion = _("Do you really want to cancel PDF printing?");
    pages.logName = "DrillFrame::OnPrintToPdf";
    pages.count = lastPage - firstPage;
    pages.sizePoints = PdfExport::PageSizePoints(GlobalSettings::Instance()->GetPrintData());
    pages.draw = [this, page, firstPage](wxDC& dc, int index) {
        // The index counts from 0 within the export, so firstPage is added to get the stop: with
        // firstPage 2, index 0 is stop 2. That stop is made current before the page is drawn.
        int set = 1, subset = 0;
        setList->GetSetAndSubsetFromStopIndex(firstPage + index, &set, &subset);
        setList->SetCurrentSetAndSubset(set, subset, 0);
        if (page != nullptr)
            page->DrawDrillPage(dc, nullptr);
    };
    if (page != nullptr)
        page->SetPrinting(true);
    const PdfExport::Outcome outcome = PdfExport::Write(path, pages, this);
    if (page != nullptr)
        page->SetPrinting(false);
    return outcome != PdfExport::Outcome::Failed;
}
