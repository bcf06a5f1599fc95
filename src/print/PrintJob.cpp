#include "print/PrintJob.h"

#include <wx/filename.h>
#include <wx/print.h>

#include "foundation/GlobalSettings.h"
#include "platform/PrinterContext.h"
#include "print/PdfExport.h"

namespace printjob_impl
{
PrintJob::Runner& CurrentRunner()
{
    static PrintJob::Runner runner;
    return runner;
}
} // namespace printjob_impl

PrintJob::Result PrintJob::Print(wxPrintDialogData& data, wxPrintout& printout, wxWindow* parent, bool prompt,
                                 wxPrintData& printData)
{
    if (printjob_impl::CurrentRunner())
        return printjob_impl::CurrentRunner()(data, printout, parent, prompt, printData);
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, prompt))
    {
        printData = printer.GetPrintDialogData().GetPrintData();
        return Result::Printed;
    }
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? Result::Failed : Result::Cancelled;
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
