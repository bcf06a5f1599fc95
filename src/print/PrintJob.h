// Sending a printout to the printer. The toolkit's printer waits for a print server, so tests put a
// runner of their own in its place (SetRunner) that renders the pages wherever they like.
#pragma once

#include <functional>

#include <wx/cmndata.h>
#include <wx/print.h>

class wxWindow;

class PrintJob
{
public:
    enum class Result
    {
        Printed,
        Cancelled,
        Failed,
        // The dialog was answered with Print but no page was drawn: none of the pages chosen is the
        // printout's. (A print that fails before its first page for another cause has Failed.)
        NothingPrinted
    };
    // Prints the printout with the print dialog data (the dialog shown when prompt is set); on
    // success printData receives the print data the user chose. A print that failed (with what went
    // wrong, where GTK said: a file that cannot be written, the printer's error) or printed nothing
    // is reported to the user in a message, and logged, once beforeReport (when given) has put back
    // what the caller changed for printing.
    using Runner = std::function<Result(wxPrintDialogData& data, wxPrintout& printout, wxWindow* parent,
                                        bool prompt, wxPrintData& printData)>;

    static Result Print(wxPrintDialogData& data, wxPrintout& printout, wxWindow* parent, bool prompt,
                        wxPrintData& printData, const std::function<void()>& beforeReport = {});
    // Replaces the runner (an empty one restores the toolkit's printer) and returns the previous.
    static Runner SetRunner(Runner runner);
    // Hands the print dialog's print-to-file printer the file it proposes: name (made safe for a
    // file name) + ".pdf" in the folder where drills are saved, as the PDF export's save dialog
    // proposes. Every print dialog is opened on print data that went through here, the ones a
    // preview's Print button opens too.
    static void ProposeFile(wxPrintData& data, const wxString& name);
};

// The toolkit's print preview, whose Print button prints through PrintJob. The print data chosen
// there is not stored.
class PrintJobPreview : public wxPrintPreview
{
public:
    using wxPrintPreview::wxPrintPreview;
    bool Print(bool interactive) override;
};
