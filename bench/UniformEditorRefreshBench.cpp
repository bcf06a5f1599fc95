// The uniform editor panel's refresh (UpdateToolDisplay: the uniform list, the texture and region
// choices, the accessory choices and the control states) with 200 uniform profiles of "James"
// listed, on Mesa under Xvfb. It must fit a 16 ms frame. Run it as:
// xvfb-run -a -s "-screen 0 1280x1024x24" tremolan_bench --benchmark_filter=UniformEditor
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "BenchDisplay.h"
#include "foundation/MiscFiles.h"
#include "frame/FrameWindowServices.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "platform/Folders.h"
#include "frame/PanelMain.h"
#include "tools/uniform/ToolUEPanel.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace uniformeditor_bench
{
namespace fs = std::filesystem;

constexpr int kProfiles = 200;

// A shown window with the main view pane and the uniform editor panel, over user folders in a
// temporary folder holding the default uniforms and 200 more of "James"; made once.
ToolUEPanel* MakeEditor()
{
    static ToolUEPanel* panel = nullptr;
    static bool tried = false;
    if (tried)
        return panel;
    tried = true;
    if (!wxTheApp && !zeq::bench::HaveDisplay())
        return nullptr;
    wxInitAllImageHandlers();
    fs::current_path(TREMOLAN_CONTENT_DIR);
    const fs::path base = fs::temp_directory_path() / "tremolan-uniform-bench";
    fs::remove_all(base);
    fs::create_directories(base);
    zeq::folders::SetBaseFolder(wxString::FromUTF8(base.string()));
    zeq::misc::ResetDocumentsDirCache();
    const fs::path uniforms = zeq::misc::GetUniformsDir(false).utf8_string();
    fs::create_directories(uniforms);
    fs::copy(fs::path(TREMOLAN_CONTENT_DIR) / "Uniforms", uniforms, fs::copy_options::recursive);
    const std::string regions = "1000\t=\tHead_material.xrf\n1010\t=\tShirtFront_material.xrf\n";
    for (int i = 0; i < kProfiles; ++i)
    {
        const std::string name = "Bench" + std::to_string(i);
        fs::copy(uniforms / "James" / "Tremolan", uniforms / "James" / name, fs::copy_options::recursive);
        std::ofstream(uniforms / "James" / (name + ".uni"))
            << "Directory = " << name << "/\nName = " << name << "\nCreator = bench\n" << regions << "#";
    }
    static FrameWindowServices services;
    WindowServices::Install(&services);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "uniform editor", wxDefaultPosition, wxSize(1250, 850));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* main = new PanelMain(frame);
    main->GetGLWindow()->SetMinSize(wxSize(1024, 768));
    frame->SetSizer(sizer);
    frame->Show();
    for (int i = 0; i < 500 && !main->GetGLWindow()->IsShownOnScreen(); ++i)
    {
        wxYield();
        wxMilliSleep(5);
    }
    main->Initialize();
    panel = new ToolUEPanel(frame);
    panel->SetMinSize(wxSize(ToolPanel::kWidth, 800));
    sizer->Add(panel, 0, wxEXPAND);
    sizer->Add(main, 1, wxEXPAND);
    frame->Layout();
    wxYield();
    return panel;
}

void UniformEditorRefreshWith200Profiles(benchmark::State& state)
{
    ToolUEPanel* panel = MakeEditor();
    if (panel == nullptr)
    {
        state.SkipWithError("no display");
        return;
    }
    panel->GetEditedModelGroup()->LoadUniformProfiles();
    panel->UpdateToolDisplay();
    state.counters["profiles"] = static_cast<double>(panel->GetEditedModelGroup()->GetEquipmentList().size());
    for (auto _ : state)
        panel->UpdateToolDisplay();
}
} // namespace uniformeditor_bench

BENCHMARK(uniformeditor_bench::UniformEditorRefreshWith200Profiles)->Unit(benchmark::kMillisecond);
