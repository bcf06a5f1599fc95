// The main window as the active window of a desktop with a window manager: the autosave ticks
// while it is in front, whichever control has the keyboard or none; the field view takes the
// keyboard when a window over it closes and left it with no control; and a close box pressed just
// before a start-up dialog is due is settled before that dialog can open.
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "frame/DrillFrame.h"
#include "frame/FrameFixture.h"
#include "frame/PanelMain.h"
#include "frame/PumpUntil.h"
#include "frame/wizard/Wizard.h"
#include "support/RealInput.h"
#include "timeline/PanelTimeline.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"

namespace frame_activation_gui_test
{
using zeq::test::PumpUntil;

class MainWindowInFront : public zeq::test::FrameFixture
{
protected:
    // The main window raised and made the active window, with no control of it holding the
    // keyboard (as after the wizard of a first start, or a preview that disabled it).
    void InFrontWithNoControlFocused()
    {
        frame->Raise();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); })) << "the main window never became active";
        zeq::test::RealInput::FocusNoControl(*frame);
        ASSERT_TRUE(PumpUntil([] { return wxWindow::FindFocus() == nullptr; }))
            << "a control kept the keyboard";
    }

    // Shows a dialog over the main window modally and ends it once it is the active window; what
    // inside sees is looked at then.
    void RunDialogOver(const std::function<void()>& inside = {})
    {
        wxDialog dialog(frame, wxID_ANY, "Over the main window");
        wxTimer look;
        look.Bind(wxEVT_TIMER,
                  [&](wxTimerEvent&)
                  {
                      if (!dialog.IsModal() || !dialog.IsActive())
                          return;
                      look.Stop();
                      if (inside)
                          inside();
                      dialog.EndModal(wxID_OK);
                  });
        look.Start(20);
        dialog.ShowModal();
    }

    // One tick of the autosave; whether it wrote the file.
    bool Tick()
    {
        wxRemoveFile(frame->GetAutoSavePath());
        wxTimerEvent tick;
        frame->OnTimerAutoSave(tick);
        return wxFileExists(frame->GetAutoSavePath());
    }
};

TEST_F(MainWindowInFront, TheAutosaveWritesWhileTheWindowIsInFrontWithOrWithoutAControlFocused)
{
    frame->InitWindow();
    UndoSingleton::Instance()->SetSaved(false);
    ASSERT_NO_FATAL_FAILURE(InFrontWithNoControlFocused());
    EXPECT_TRUE(Tick()) << "no control has the keyboard, and the window in front was not saved";
    frame->GetPanelMain()->GetGLWindow()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == frame->GetPanelMain()->GetGLWindow(); }));
    EXPECT_TRUE(Tick()) << "with the field view focused";

    // A modal dialog or another window of the program in front: no autosave.
    bool underTheDialog = true;
    RunDialogOver([&] { underTheDialog = Tick(); });
    EXPECT_FALSE(underTheDialog) << "saved under a modal dialog";
    auto* other = new wxFrame(nullptr, wxID_ANY, "Another window of the program");
    other->Show();
    other->Raise();
    ASSERT_TRUE(PumpUntil([&] { return other->IsActive(); })) << "the other window never became active";
    EXPECT_FALSE(Tick()) << "saved with another window in front";
    other->Destroy();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); }));
    EXPECT_TRUE(Tick()) << "not saved once the other window had gone";
    UndoSingleton::Instance()->SetSaved(true);
}

// A window that closes over the main window leaves no control of it with the keyboard when none
// had it, or when the one that had it was disabled meanwhile (as a preview disables the other
// windows while it is up): the field view takes it.
TEST_F(MainWindowInFront, AWindowClosedOverItGivesTheKeyboardToTheFieldView)
{
    ASSERT_NO_FATAL_FAILURE(InFrontWithNoControlFocused());
    GL_Window* field = frame->GetPanelMain()->GetGLWindow();
    RunDialogOver();
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; })) << "not after a dialog";

    PanelTimeline* timeline = frame->GetPanelTimeline();
    ASSERT_NE(timeline, nullptr);
    timeline->SetFocus();
    ASSERT_TRUE(
        PumpUntil([&] { return wxWindow::FindFocus() != nullptr && wxWindow::FindFocus() != field; }));
    auto* preview = new wxFrame(frame, wxID_ANY, "A preview");
    std::optional<wxWindowDisabler> disabled(std::in_place, preview);
    preview->Show();
    ASSERT_TRUE(PumpUntil([&] { return preview->IsActive(); })) << "the preview never became active";
    disabled.reset();
    preview->Destroy();
    EXPECT_TRUE(PumpUntil([&] { return frame->IsActive() && wxWindow::FindFocus() == field; }))
        << "not after a window that disabled the others";
}

// An undo of a subset's properties (the print page's text boxes and arrows) puts the page's boxes
// back and hands it the keyboard only where the page is shown: in the field view the keyboard stays
// there, so that the arrow keys still move the selection.
TEST_F(MainWindowInFront, AnUndoOfThePagesPropertiesLeavesTheKeyboardWithTheFieldView)
{
    frame->InitWindow();
    GL_Window* field = frame->GetPanelMain()->GetGLWindow();
    frame->Raise();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsActive(); }));
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == field; }));
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    UndoSingleton::Instance()->AddUndo(new UASubsetChange(sets->GetDrillSetAt(set)->GetSubset(subset), set, subset));
    for (const int id : {wxID_UNDO, wxID_REDO})
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
        // (The toolkit's FindFocus answers with a window asked to take the keyboard at once.)
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(wxWindow::FindFocus(), field) << (id == wxID_UNDO ? "after the undo" : "after the redo");
    }
    UndoSingleton::Instance()->ClearAll();
}

// The close box pressed as a start-up dialog is about to open (the release notes closed, the wizard
// next): the request has come in, and the toolkit has yet to hand it out. The wizard does not open
// over it; the close runs.
TEST_F(MainWindowInFront, ACloseRequestComingInKeepsTheWizardFromOpening)
{
    bool wizardOpened = false;
    const wxWeakRef<DrillFrame> window(frame);
    wxTimer look;
    look.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  Wizard* wizard = window ? window->GetWizard() : nullptr;
                  if (wizard != nullptr && wizard->IsModal())
                  {
                      wizardOpened = true;
                      wizard->EndModal(wxID_CANCEL);
                  }
              });
    look.Start(20);
    prompts.ReplyToMessage(wxNO);
    zeq::test::RealInput input;
    ASSERT_TRUE(PumpUntil([&] { return input.CloseBox(frame->GetTitle().utf8_string()); }));
    // The program's connection reads the request (a round trip to the server) with no turn of the
    // event loop: it has come in, and nothing has handled it yet.
    zeq::test::RealInput::ReceiveWithoutHandling();
    ASSERT_TRUE(frame->IsCloseRequestPending()) << "the request was not seen coming in";
    EXPECT_FALSE(DrillFrame::CanOpenDialogNow());

    wxCommandEvent wizard(wxEVT_MENU, DrillFrame::kWizardCommand);
    frame->ProcessWindowEvent(wizard);
    EXPECT_TRUE(PumpUntil([] { return DrillFrame::IsShutdownDone(); })) << "the close never ran";
    look.Stop();
    EXPECT_FALSE(wizardOpened) << "the wizard opened over the close";
}
} // namespace frame_activation_gui_test
