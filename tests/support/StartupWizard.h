// The main window's start-up opens the new drill wizard (modal) when it has no drill to open.
// Tests that run the start-up and then go on with the main window cancel the wizard as soon as it
// shows, as a user closing it would.
#pragma once

#include <chrono>
#include <memory>

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "frame/DrillFrame.h"
#include "platform/ModalDialogs.h"
#include "frame/wizard/Wizard.h"

namespace zeq::test
{
class StartupWizardCanceller
{
public:
    // Call before the start-up runs; gives up after the time given when no wizard shows. A timer
    // looks for the wizard: it fires inside the wizard's modal run even when the run began while
    // the application's queued calls were being handled (a call queued then would wait for the
    // wizard to end).
    static void Arm(DrillFrame* frame, std::chrono::milliseconds within = std::chrono::milliseconds(20000))
    {
        Looker() = std::make_unique<Look>(frame, std::chrono::steady_clock::now() + within);
        Looker()->Start(20);
    }

private:
    class Look : public wxTimer
    {
    public:
        Look(DrillFrame* frame, std::chrono::steady_clock::time_point deadline) : frame(frame), deadline(deadline) {}
        void Notify() override
        {
            // A dialog shown over the wizard (a start-up notice) ends first; one shown beneath it
            // (the wizard opened from inside the notice's modal run) waits for the wizard to end.
            if (!frame)
            {
                Stop();
                return;
            }
            if (Wizard* wizard = frame->GetWizard();
                wizard != nullptr && wizard->IsModal() && zeq::modal::IsInnermost(wizard))
            {
                Stop();
                wizard->EndModal(wxID_CANCEL);
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                Stop();
        }

    private:
        wxWeakRef<DrillFrame> frame;
        std::chrono::steady_clock::time_point deadline;
    };

    static std::unique_ptr<Look>& Looker()
    {
        static std::unique_ptr<Look> look;
        return look;
    }
};
} // namespace zeq::test
