// A language change with the real main window: a cancelled choice changes nothing; a chosen
// language builds a new main window that runs its own start-up half (autosave timer, clean-exit
// flag cleared on disk) without the start-up command.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/translation.h>

#include "app/Tremolan.h"
#include "content/ContentFolder.h"
#include "foundation/GlobalSettings.h"
#include "foundation/wxTranslationHelper.h"
#include "frame/DrillFrame.h"
#include "frame/PumpUntil.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"
#include "frame/PanelMain.h"
#include "view/GL_Window.h"

namespace languagechange_test
{
using zeq::test::PumpUntil;

int chosen = -1;
int Choose(const wxArrayString& names)
{
    return chosen < 0 ? -1 : static_cast<int>(names.size()) - 1;
}

class LanguageChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<zeq::test::ScopedUserFolders>();
        content = std::make_unique<zeq::test::ContentFolder>();
        wxTranslationHelper::SetResourcesDir(TREMOLAN_CONTENT_DIR);
        wxTranslationHelper::SetChooser(&Choose);
        frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                               wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        frame->Show();
        ASSERT_TRUE(zeq::test::WaitUntilOnScreen(frame->GetPanelMain()->GetGLWindow()));
        frame->GetPanelMain()->Initialize();
        // The test's own application stays the running one.
        wxAppConsole* running = wxAppConsole::GetInstance();
        app = std::make_unique<Tremolan>();
        wxAppConsole::SetInstance(running);
    }
    void TearDown() override
    {
        if (DrillFrame* current = DrillFrame::GetFrame(); current != nullptr && !DrillFrame::IsShutdownDone())
        {
            prompts.ReplyToMessage(wxNO);
            current->Close(true);
        }
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        wxAppConsole* running = wxAppConsole::GetInstance();
        app.reset();
        wxAppConsole::SetInstance(running);
        wxTranslationHelper::SetChooser(nullptr);
        wxTranslationHelper::SetResourcesDir(wxString());
        wxTranslations::Set(nullptr);
        Tremolan::ResetChineseLocale();
    }
    // Read as the next start reads it; the live settings stay with the windows that hold them.
    static bool CleanExitOnDisk()
    {
        GlobalSettings reread;
        return reread.GetAdministrationSettings().GetCleanExit();
    }

    ScriptedPromptService prompts;
    std::unique_ptr<zeq::test::ScopedUserFolders> folders;
    std::unique_ptr<zeq::test::ContentFolder> content;
    std::unique_ptr<Tremolan> app;
    DrillFrame* frame = nullptr;
};

TEST_F(LanguageChange, ACancelledChoiceKeepsTheWindowAndAChosenOneBuildsAStartedNewWindow)
{
    chosen = -1;
    EXPECT_FALSE(app->SelectLanguage());
    EXPECT_EQ(DrillFrame::GetFrame(), frame);
    EXPECT_FALSE(DrillFrame::IsShutdownDone());
    EXPECT_EQ(wxGetTranslation("Welcome"), "Welcome");

    chosen = 1;
    ASSERT_TRUE(app->SelectLanguage());
    DrillFrame* rebuilt = app->GetDrillFrame();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, frame);
    EXPECT_EQ(DrillFrame::GetFrame(), rebuilt);
    EXPECT_EQ(wxGetTranslation("Welcome"), "Willkommen");
    ASSERT_NE(rebuilt->GetAutoSaveTimer(), nullptr);
    EXPECT_TRUE(rebuilt->GetAutoSaveTimer()->IsRunning());
    EXPECT_TRUE(rebuilt->HasSleepBlocker());
    EXPECT_FALSE(CleanExitOnDisk());
    // An empty help string is never looked up (the catalog would answer with its header).
    wxMenuItem* language = rebuilt->GetMenuBar()->FindItem(16021);
    ASSERT_NE(language, nullptr);
    EXPECT_TRUE(language->GetHelp().empty()) << language->GetHelp();
    // The old window is gone once the loop has run; the application no longer names it.
    PumpUntil([this] { return wxTopLevelWindows.GetCount() == 1; });
    EXPECT_EQ(app->GetDrillFrame(), rebuilt);
}
} // namespace languagechange_test
