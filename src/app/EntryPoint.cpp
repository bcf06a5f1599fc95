#include "app/EntryPoint.h"

#include <clocale>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

#include "frame/DrillFrame.h"
#include "timeline/PanelMain.h"

namespace
{
// A minimal application until the application shell takes over start-up: it opens the main
// window, initialises the main view and queues the window's start-up command.
class MainWindowApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        wxInitAllImageHandlers();
        if (!wxGetCwd().empty() && wxFileExists(wxStandardPaths::Get().GetExecutablePath()))
            wxSetWorkingDirectory(wxPathOnly(wxStandardPaths::Get().GetExecutablePath()));
        auto* frame = new DrillFrame(nullptr, wxID_ANY, _("Tremolan"), wxDefaultPosition, wxSize(980, 750),
                                     wxDEFAULT_FRAME_STYLE | wxMAXIMIZE | wxFRAME_NO_WINDOW_MENU);
        SetTopWindow(frame);
        frame->Show();
        frame->GetPanelMain()->Initialize();
        frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, DrillFrame::kInitCommand));
        return true;
    }
};

wxAppConsole* CreateMainWindowApp()
{
    return new MainWindowApp();
}
} // namespace

namespace zeq::app
{
int Run(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    wxApp::SetInitializerFunction(&CreateMainWindowApp);
    return wxEntry(argc, argv);
}
} // namespace zeq::app
