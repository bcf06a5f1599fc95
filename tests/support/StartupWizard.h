// The main window's start-up opens the new drill wizard (modal) when it has no drill to open.
// Tests that run the start-up and then go on with the main window cancel the wizard as soon as it
// shows, as a user closing it would.
#pragma once

#include <chrono>
#include <memory>

#include <wx/app.h>
#include <wx/weakref.h>

#include "frame/DrillFrame.h"
#include "platform/ModalDialogs.h"
#include "tools/wizard/Wizard.h"

namespace zeq::test
{
class StartupWizardCanceller
{
public:
    // Call before the start-up runs; gives up after the time given when no wizard shows.
    static void Arm(DrillFrame* frame, std::chrono::milliseconds within = std::chrono::milliseconds(20000))
    {
        auto state = std::make_shared<State>();
        state->frame = frame;
        state->deadline = std::chrono::steady_clock::now() + within;
        wxTheApp->CallAfter([state] { Tick(state); });
    }

private:
    struct State
    {
        wxWeakRef<DrillFrame> frame;
        std::chrono::steady_clock::time_point deadline;
    };

    static void Tick(const std::shared_ptr<State>& state)
    {
        if (!state->frame)
            return;
        // A dialog shown over the wizard (a start-up notice) ends first; one shown beneath it (the
        // wizard opened from inside the notice's modal run) waits for the wizard to end.
        if (Wizard* wizard = state->frame->GetWizard();
            wizard != nullptr && wizard->IsModal() && zeq::modal::IsInnermost(wizard))
        {
            wizard->EndModal(wxID_CANCEL);
            return;
        }
        if (std::chrono::steady_clock::now() < state->deadline)
            wxTheApp->CallAfter([state] { Tick(state); });
    }
};
} // namespace zeq::test
