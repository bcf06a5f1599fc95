// The field view the frame benchmarks draw into: the toolkit, a shown 1024 x 768 GL_Window on a
// PanelMain with its GL set-up, the Gui initialised from the generated content and the figure
// services installed as the main window installs them, the figures' defaults in the benchmarks' own
// user folders; made once for the program (the application object is FieldFrameBench.cpp's).
#pragma once

#include <filesystem>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "BenchUserFolders.h"
#include "frame/FrameWindowServices.h"
#include "frame/PanelMain.h"
#include "view/GL_Window.h"
#include "view/Gui.h"
#include "view/GuiFigureServices.h"

namespace field_view_bench
{
// The program's window services, with the view mode of the benchmarks' field view (the
// program's come from its main window, which the benchmarks have not): the view's display
// settings are those of its mode, 2-D or 3-D, as the user's are.
class BenchWindowServices : public FrameWindowServices
{
public:
    PanelMain* panel = nullptr;
    int GetViewMode() override { return panel ? panel->GetViewMode() : 0; }
};

// Null without a display (run the benchmarks under xvfb-run).
inline GL_Window* FieldView()
{
    static GL_Window* window = nullptr;
    static bool tried = false;
    if (tried)
        return window;
    tried = true;
    int argc = 1;
    char name[] = "tremolan_bench";
    char* argv[] = {name, nullptr};
    // A display server that has only just started can refuse the first connections.
    bool started = false;
    for (int attempt = 0; attempt < 20 && !started; ++attempt)
    {
        started = wxEntryStart(argc, argv);
        if (!started)
            wxMilliSleep(250);
    }
    if (!started || !wxTheApp->CallOnInit())
        return nullptr;
    wxInitAllImageHandlers();
    bench::UseBenchUserFolders();
    std::filesystem::current_path(TREMOLAN_CONTENT_DIR);
    static BenchWindowServices services;
    WindowServices::Install(&services);
    static GuiFigureServices figures;
    FigureServices::Install(&figures);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1100, 850));
    auto* panel = new PanelMain(frame);
    services.panel = panel;
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    window = new GL_Window(panel, attributes, wxID_ANY, wxDefaultPosition, wxSize(1024, 768));
    frame->Show();
    for (int i = 0; i < 500 && !window->IsShownOnScreen(); ++i)
    {
        wxYield();
        wxMilliSleep(5);
    }
    window->InitGL();
    if (window->GetContext() == nullptr || !window->SetCurrentContext())
        return window = nullptr;
    Gui::GetInstance()->Initialize();
    // The figures' model control, which performers take their instances from.
    Gui::GetInstance()->GetModelControl();
    return window;
}
} // namespace field_view_bench
