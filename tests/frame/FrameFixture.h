// A fresh main window for each test under Xvfb: shown, its main view initialised, the content
// folder made the working directory, and closed at the end with the save prompt answered No.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "content/ContentFolder.h"
#include "foundation/GlobalSettings.h"
#include "frame/DrillFrame.h"
#include "frame/PumpUntil.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"
#include "frame/PanelMain.h"
#include "view/GL_Window.h"

namespace zeq::test
{
// Runs the main window's camera wait inside a main loop, as the program does, with `arrive` called
// on a timer due before the wait starts, so it fires at the wait's first yield (as the wait for
// open dialogs and the web service's answers do). Returns whether it arrived during the wait.
inline bool ArriveDuringTheCameraWait(DrillFrame* frame, const std::function<void()>& arrive)
{
    bool duringWait = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   duringWait = frame->IsWaitingForCamera();
                   arrive();
               });
    timer.StartOnce(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    frame->WaitForCameraToSettle();
    return duringWait;
}

class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<ScopedUserFolders>();
        // Each test is a new start: the settings are those of its own user folder.
        GlobalSettings::DestroyInstance();
        content = std::make_unique<ContentFolder>();
        frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                               wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        frame->Show();
        ASSERT_TRUE(WaitUntilOnScreen(frame->GetPanelMain()->GetGLWindow()));
        frame->GetPanelMain()->Initialize();
    }
    void TearDown() override
    {
        if (!DrillFrame::IsShutdownDone())
        {
            prompts.ReplyToMessage(wxNO);
            frame->Close(true);
        }
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
    // The window's start-up command.
    void Init()
    {
        SkipReleaseNotes();
        wxCommandEvent init(wxEVT_MENU, DrillFrame::kInitCommand);
        frame->ProcessWindowEvent(init);
    }

    ScriptedPromptService prompts;
    std::unique_ptr<ScopedUserFolders> folders;
    std::unique_ptr<ContentFolder> content;
    DrillFrame* frame = nullptr;
};
} // namespace zeq::test
