// Drives the real new drill wizard from inside its modal loop: the main window's command 335 runs
// the wizard, and the steps, queued with CallAfter, run one after another on the page then
// current once the wizard is shown. A wizard still open after the last step is cancelled, so a test
// never hangs; Run reports it.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>

#include "content/ContentFolder.h"
#include "foundation/MiscFiles.h"
#include "frame/DrillFrame.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "frame/wizard/Wizard.h"
#include "view/Gui.h"

namespace zeq::test
{
// The default uniforms in the user's Uniforms folder, and a second profile "Red" for the guard,
// as the figures' profile lists see them.
inline void InstallWizardUniforms()
{
    namespace fs = std::filesystem;
    const fs::path target = zeq::misc::GetUniformsDir(false).ToStdString();
    fs::copy(fs::path(ContentFolder::Path()) / "Uniforms", target,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(target / "Sally" / "Tremolan.uni");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.replace(text.find("Name = Tremolan"), 15, "Name = Red");
    std::ofstream(target / "Sally" / "Red.uni") << text;
    ModelControl* models = Gui::GetInstance()->GetModelControl();
    for (const char* name : {"James", "Sally"})
        if (ModelGroup* group = models->GetModelGroup(name))
            group->LoadUniformProfiles();
}

class WizardDriver
{
public:
    using Step = std::function<void(Wizard&)>;

    // True when the wizard ended by itself, at or before the last step.
    static bool Run(DrillFrame* frame, std::vector<Step> steps,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(30000))
    {
        auto state = std::make_shared<State>();
        state->frame = frame;
        state->steps = std::move(steps);
        state->deadline = std::chrono::steady_clock::now() + timeout;
        wxTheApp->CallAfter([state] { Tick(state); });
        wxCommandEvent command(wxEVT_MENU, DrillFrame::kWizardCommand);
        frame->ProcessWindowEvent(command);
        state->done = true;
        return !state->forced;
    }

    // The page now current, as its own type; null when it is another.
    template <class Page> static Page* Current(Wizard& wizard) { return dynamic_cast<Page*>(wizard.GetCurrentPage()); }

private:
    struct State
    {
        DrillFrame* frame = nullptr;
        std::vector<Step> steps;
        size_t next = 0;
        std::chrono::steady_clock::time_point deadline;
        bool forced = false;
        bool done = false;
    };

    static void Tick(const std::shared_ptr<State>& state)
    {
        if (state->done)
            return;
        Wizard* wizard = state->frame->GetWizard();
        const bool open = wizard != nullptr && wizard->IsModal() && wizard->GetCurrentPage() != nullptr;
        if (open && state->next < state->steps.size())
            state->steps[state->next++](*wizard);
        else if (open && state->next == state->steps.size())
        {
            state->forced = true;
            wizard->EndModal(wxID_CANCEL);
            return;
        }
        else if (!open && state->next > 0)
            return;
        if (std::chrono::steady_clock::now() > state->deadline)
        {
            state->forced = true;
            if (wizard != nullptr && wizard->IsModal())
                wizard->EndModal(wxID_CANCEL);
            return;
        }
        wxTheApp->CallAfter([state] { Tick(state); });
    }
};
} // namespace zeq::test
