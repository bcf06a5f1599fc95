// Writing pages to a PDF file the user chooses: the save dialog (through the prompt service), the
// ".pdf" ending, the refusal of a file or folder that cannot be written, and the pages drawn under
// a progress window whose Abort asks again. The pages go to a temporary file beside the target,
// which replaces the target only when the whole file was written; a failure or an abort leaves the
// file that was there before untouched.
#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxPrintData;
class wxWindow;

class PdfExport
{
public:
    enum class Outcome
    {
        Written,
        Aborted,
        Failed
    };

    struct Pages
    {
        // Texts of the progress window and of the question its Abort asks.
        wxString progressMessage;
        wxString abortQuestion;
        // The name the milestones are logged under ("DrillFrame::OnPrintToPdf").
        const char* logName = "PdfExport";
        int count = 0;
        // Page size in points.
        wxSize sizePoints;
        // Draws page index (0 .. count - 1) into the page's drawing context.
        std::function<void(wxDC& dc, int index)> draw;
    };

    // The save dialog opened in the last drill folder on defaultName (made safe for a file name) + ".pdf".
    // Returns the full path ending in ".pdf", or empty when the user cancelled or the chosen file
    // or its folder cannot be written (a message box says so; refused tells which).
    static wxString ChooseTarget(wxWindow* parent, const wxString& defaultName, const char* logName,
                                 bool* refused = nullptr);

    // Writes the pages to path. Failed: a message box was shown and the old file is untouched.
    static Outcome Write(const wxString& path, const Pages& pages, wxWindow* parent);

    // A file name made of title: separators, "..", control characters and characters a file name
    // cannot hold become "_"; empty gives "Drill".
    static wxString SafeFileName(const wxString& title);
    // ".pdf" appended unless the extension is exactly "pdf".
    static wxString WithPdfExtension(const wxString& path);
    // The file exists and cannot be written, or the folder cannot take a new file. Permission
    // bits count even for a user whom the system would let write.
    static bool IsUnwritable(const wxString& path);
    // The page size in points of the print data's paper in its orientation.
    static wxSize PageSizePoints(const wxPrintData& data);
};
