#include "print/PrintJob.h"

#include <wx/filename.h>

#include "foundation/GlobalSettings.h"
#include "platform/Log.h"
#include "platform/PrinterContext.h"
#include "platform/PromptService.h"
#include "print/PdfExport.h"

namespace printjob_impl
{
PrintJob::Runner& CurrentRunner()
{
    static PrintJob::Runner runner;
    return runner;
}

// What a print came to, with what went wrong when GTK or the toolkit said.
struct Outcome
{
    PrintJob::Result result;
    wxString reason;
};

Outcome PrintWithToolkit(wxPrintDialogData& data, wxPrintout& printout, wxWindow* parent, bool prompt,
                         wxPrintData& printData)
{
    zeq::platform::PrintWatch watch(printout);
    wxPrinter printer(&data);
    const bool printed = printer.Print(parent, &printout, prompt);
    const wxString error = watch.Error();
    if (!error.empty())
        return {PrintJob::Result::Failed, error};
    // GTK ends a print of no page as if it had been cancelled: the pages chosen were none of the
    // printout's, or printing failed before the first page.
    if (watch.Began() && watch.PagesDrawn() == 0)
        return {watch.ChoseNoPageOfThePrintout() ? PrintJob::Result::NothingPrinted : PrintJob::Result::Failed, {}};
    if (printed)
    {
        printData = printer.GetPrintDialogData().GetPrintData();
        return {PrintJob::Result::Printed, {}};
    }
    return {wxPrinter::GetLastError() == wxPRINTER_ERROR ? PrintJob::Result::Failed : PrintJob::Result::Cancelled, {}};
}

void Report(const Outcome& outcome, wxPrintout& printout)
{
    wxString message;
    if (outcome.result == PrintJob::Result::Failed)
    {
        message = _("There was a problem printing.") + "\n" +
                  (outcome.reason.empty() ? _("Perhaps your current printer is not set correctly") : outcome.reason);
    }
    else if (outcome.result == PrintJob::Result::NothingPrinted)
    {
        int minPage = 0, maxPage = 0, pageFrom = 0, pageTo = 0;
        printout.GetPageInfo(&minPage, &maxPage, &pageFrom, &pageTo);
        message = wxString::Format(_("Nothing was printed: none of the pages chosen is among pages %d to %d."),
                                   minPage, maxPage);
    }
    if (message.empty())
        return;
    wxString logged = message;
    logged.Replace("\n", " ");
    ZLOG_WARNING("PrintJob::Report", "%s", logged);
    PromptService::Instance().ShowMessage(message, _("Tremolan"), wxOK);
}
} // namespace printjob_impl

PrintJob::Result PrintJob::Print(wxPrintDialogData& data, wxPrintout& printout, wxWindow* parent, bool prompt,
                                 wxPrintData& printData, const std::function<void()>& beforeReport)
{
    const Runner& runner = printjob_impl::CurrentRunner();
    const printjob_impl::Outcome outcome =
        runner ? printjob_impl::Outcome{runner(data, printout, parent, prompt, printData), {}}
               : printjob_impl::PrintWithToolkit(data, printout, parent, prompt, printData);
    if (beforeReport)
        beforeReport();
    printjob_impl::Report(outcome, printout);
    return outcome.result;
}

PrintJob::Runner PrintJob::SetRunner(Runner runner)
{
    Runner previous = std::move(printjob_impl::CurrentRunner());
    printjob_impl::CurrentRunner() = std::move(runner);
    return previous;
}

void PrintJob::ProposeFile(wxPrintData& data, const wxString& name)
{
    GlobalSettings* settings = GlobalSettings::Instance();
    const wxString folder = settings != nullptr ? settings->GetLastDrillDirectory() : wxString();
    zeq::platform::ProposeOutputFile(data, wxFileName(folder, PdfExport::SafeFileName(name) + ".pdf").GetFullPath());
}

bool PrintJobPreview::Print(bool interactive)
{
    wxPrintout* printout = GetPrintoutForPrinting();
    if (printout == nullptr)
        return false;
    wxPrintData chosen;
    return PrintJob::Print(GetPrintDialogData(), *printout, GetFrame(), interactive, chosen) == PrintJob::Result::Printed;
}
