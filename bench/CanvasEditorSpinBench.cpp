// One step of the canvas editor's major width distance spin on a college field: the distance set,
// the grid and the field rebuilt, the panel refreshed and the 1024 x 768 field view's drawing
// commands issued again, on Mesa under Xvfb. It must fit a 16 ms frame. The time is what the step
// keeps the program busy; the wait for the software rasteriser to finish that frame and put it on
// screen (the same for any redraw of the view, see FieldFrame) is left out of it and given as the
// "frame wait ms" counter. The second case runs on the densest grid the
// field accepts with the panel's spin ranges (1 ft major lines, 54 minor divisions across the
// width and 100 across the depth). Run it as:
// xvfb-run -a -s "-screen 0 1280x1024x24" tremolan_bench --benchmark_filter=CanvasEditor
#include <filesystem>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "BenchDisplay.h"
#include "FrameWait.h"
#include "drill/FieldGeometry.h"
#include "frame/FrameWindowServices.h"
#include "frame/PanelMain.h"
#include "tools/editors/ToolCEPanel.h"
#include "widgets/mySpinCtrl.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace canvaseditor_bench
{
struct Editor
{
    PanelMain* main = nullptr;
    ToolCEPanel* panel = nullptr;
};

// A shown window with the main view pane and the canvas editor panel; made once for the program.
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
    static FrameWindowServices services;
    WindowServices::Install(&services);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas editor", wxDefaultPosition, wxSize(1250, 850));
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
    editor.panel = new ToolCEPanel(frame);
    editor.panel->SetMinSize(wxSize(ToolPanel::kWidth, 800));
    sizer->Add(editor.panel, 0, wxEXPAND);
    sizer->Add(editor.main, 1, wxEXPAND);
    frame->Layout();
    wxYield();
    return &editor;
}

void CanvasEditorMajorDistanceStep(benchmark::State& state)
{
    Editor* editor = MakeEditor();
    if (editor == nullptr)
    {
        state.SkipWithError("no display");
        return;
    }
    FieldGeometry& field = GetGui()->GetFieldGeometry();
    field.SetFieldType(FieldGeometry::kCollegeFootball, true);
    const bool densest = state.range(0) != 0;
    if (densest)
    {
        field.SetGridDistanceBetweenMajorLines(1.0f, FieldGeometry::kWidthAxisId);
        field.SetGridDistanceBetweenMajorLines(1.0f, FieldGeometry::kDepthAxisId);
        field.SerGridDivisionsBetweenMajorLines(54, FieldGeometry::kWidthAxisId);
        field.SerGridDivisionsBetweenMajorLines(100, FieldGeometry::kDepthAxisId);
    }
    editor->panel->UpdateToolDisplay();
    GL_Window* view = editor->main->GetGLWindow();
    mySpinCtrl* feet = editor->panel->GetSpin(ToolCEPanel::kMajorWidthFeet);
    mySpinCtrl* inches = editor->panel->GetSpin(ToolCEPanel::kMajorWidthInches);
    // Between 7 ft 6 in and 7 ft 7 in, or between 1 ft 0 in and 1 ft 1 in on the densest grid.
    const int wholeFeet = densest ? 1 : 7;
    const int inchSteps[2] = {densest ? 1 : 7, densest ? 0 : 6};
    int step = 0;
    zeq::bench::FrameWait wait(state);
    for (auto _ : state)
    {
        feet->SetValue(wholeFeet);
        inches->SetValue(inchSteps[step++ & 1]);
        wxSpinEvent spin(wxEVT_SPINCTRL, ToolCEPanel::kMajorWidthInches);
        spin.SetEventObject(inches);
        editor->panel->GetEventHandler()->ProcessEvent(spin);
        wait.DrawAndShow(view);
    }
    state.counters["width lines"] = static_cast<double>(
        2.0 * field.GetFieldSize().v[0] * 10.0 / field.GetMinorGridSpacing(FieldGeometry::kWidth));
    state.SetLabel(densest ? "densest grid" : "college field");
    field.SetFieldType(FieldGeometry::kCollegeFootball, true);
}
} // namespace canvaseditor_bench

BENCHMARK(canvaseditor_bench::CanvasEditorMajorDistanceStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
