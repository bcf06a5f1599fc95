// One step of the flag editor's vertical texture scale slider on the shipped flag: the grouped
// snapshot, the scale set (the cloth texture placed again and uploaded), then the 1024 x 768 field
// view's drawing commands issued again, on Mesa under Xvfb. It must fit a 16 ms frame. The time is
// what the step keeps the program busy; the wait for the software rasteriser to finish that frame
// and put it on screen (the same for any redraw of the view, see FieldFrame) is left out of it and
// given as the "frame wait ms" counter. Run it as:
// xvfb-run -a -s "-screen 0 1280x1024x24" tremolan_bench --benchmark_filter=FlagEditor
#include <filesystem>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "BenchDisplay.h"
#include "FrameWait.h"
#include "foundation/MiscFiles.h"
#include "frame/FrameWindowServices.h"
#include "models/Flag.h"
#include "platform/Folders.h"
#include "frame/PanelMain.h"
#include "tools/editors/ToolFEPanel.h"
#include "widgets/mySkinSliderHorz.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace flageditor_bench
{
struct Editor
{
    PanelMain* main = nullptr;
    ToolFEPanel* panel = nullptr;
};

// A shown window with the main view pane and the flag editor panel on a documents folder of its
// own holding the shipped flag; made once for the program.
Editor* MakeEditor()
{
    static Editor editor;
    static bool tried = false;
    if (tried)
        return editor.panel ? &editor : nullptr;
    tried = true;
    if (!wxTheApp && !zeq::bench::HaveDisplay())
        return nullptr;
    wxInitAllImageHandlers();
    std::filesystem::current_path(TREMOLAN_CONTENT_DIR);
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "tremolan-flag-bench";
    std::filesystem::create_directories(base);
    zeq::folders::SetBaseFolder(wxString::FromUTF8(base.string()));
    zeq::misc::ResetDocumentsDirCache();
    const wxString flags = zeq::misc::GetFlagsDir(true);
    wxFileName::Mkdir(flags, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxCopyFile("Flags/Flag1.flag", flags + "Flag1.flag");
    static FrameWindowServices services;
    WindowServices::Install(&services);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "flag editor", wxDefaultPosition, wxSize(1250, 850));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    editor.main = new PanelMain(frame);
    editor.main->GetGLWindow()->SetMinSize(wxSize(1024, 768));
    frame->SetSizer(sizer);
    frame->Show();
    for (int i = 0; i < 500 && !editor.main->GetGLWindow()->IsShownOnScreen(); ++i)
    {
        wxYield();
        wxMilliSleep(5);
    }
    editor.main->Initialize();
    editor.main->GetGLWindow()->SetCurrentContext();
    editor.panel = new ToolFEPanel(frame, nullptr);
    editor.panel->SetMinSize(wxSize(ToolPanel::kWidth, 800));
    sizer->Add(editor.panel, 0, wxEXPAND);
    sizer->Add(editor.main, 1, wxEXPAND);
    frame->Layout();
    wxYield();
    return &editor;
}

void FlagEditorScaleStep(benchmark::State& state)
{
    Editor* editor = MakeEditor();
    if (editor == nullptr || !editor->panel->GetWorkingFlag()->IsLoaded())
    {
        state.SkipWithError("no display or no flag");
        return;
    }
    GL_Window* view = editor->main->GetGLWindow();
    mySkinSliderHorz* slider = editor->panel->GetVerticalScaleSlider();
    int step = 0;
    zeq::bench::FrameWait wait(state);
    for (auto _ : state)
    {
        slider->SetValue(120 + (step++ & 1));
        wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
        moved.SetEventObject(slider);
        moved.SetInt(slider->GetValue());
        slider->GetEventHandler()->ProcessEvent(moved);
        wait.DrawAndShow(view);
    }
    state.counters["undo steps"] = static_cast<double>(editor->panel->GetUndoHistory()->GetUndoCount());
}
} // namespace flageditor_bench

BENCHMARK(flageditor_bench::FlagEditorScaleStep)->Unit(benchmark::kMillisecond);
