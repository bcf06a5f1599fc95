// A fresh main window for each test under Xvfb: shown, its main view initialised, the content
// folder made the working directory, and closed at the end with the save prompt answered No.
#pragma once

#include <memory>

#include <gtest/gtest.h>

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
