// The drill documents under Xvfb: the real progress window during a 20 MiB load and save, Cancel
// pressed in it during the parse, and the main window used as a new user would: save, close,
// reopen from the recent menu, and recover after a killed process.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/filename.h>

#include "app/Tremolan.h"
#include "content/ContentFolder.h"
#include "document/DrillDocument.h"
#include "document/DrlxWriter.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerTestSupport.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "frame/DrillFrame.h"
#include "frame/PumpUntil.h"
#include "platform/ScriptedPromptService.h"
#include "platform/ToolkitPromptService.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "frame/PanelMain.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/ModelSet.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/Gui.h"
#include "support/StartupWizard.h"

namespace drilldocument_gui_test
{
using zeq::test::PumpUntil;

// Scripted answers for message boxes and choosers, the toolkit's own progress window; it notes
// whether the window was on screen and presses its Cancel button at the update asked for.
class RealProgressPrompts : public ScriptedPromptService
{
public:
    class Watched : public PromptProgress
    {
    public:
        Watched(RealProgressPrompts& owner, std::unique_ptr<PromptProgress> real) : owner(owner), real(std::move(real)) {}
        bool Update(int value, const wxString& message) override
        {
            if (message == owner.cancelMessage && ++owner.seen == owner.cancelAtTime)
                owner.PressCancel();
            const bool going = real->Update(value, message);
            for (wxWindow* window : wxTopLevelWindows)
                if (dynamic_cast<wxGenericProgressDialog*>(window) && window->IsShown())
                    owner.windowShown = true;
            return going;
        }
        void Hide() override { real->Hide(); }

    private:
        RealProgressPrompts& owner;
        std::unique_ptr<PromptProgress> real;
    };

    std::unique_ptr<PromptProgress> StartProgress(const PromptProgressRequest& request) override
    {
        return std::make_unique<Watched>(*this, toolkit.StartProgress(request));
    }

    void PressCancel()
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            if (!dynamic_cast<wxGenericProgressDialog*>(window))
                continue;
            if (auto* button = dynamic_cast<wxButton*>(window->FindWindow(wxID_CANCEL)))
            {
                wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                click.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(click);
                cancelPressed = true;
            }
        }
    }

    ToolkitPromptService toolkit;
    bool windowShown = false;
    bool cancelPressed = false;
    wxString cancelMessage;
    int cancelAtTime = 0;
    int seen = 0;
};

// A drill whose JSON is about 20 MiB: 400 performers over 20 sets with 50 KiB names.
void BuildLargeDrill()
{
    zeq::test::ResetSetList(std::vector<int>(20, 8));
    PerformerListSingleton::DestroyInstance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const wxString name(wxUniChar('n'), 50 * 1024);
    for (int i = 0; i < 400; ++i)
        roster->CreatePerformer(static_cast<float>(i % 40), static_cast<float>(i / 40), "James")->SetDisplayName(name);
}

class DocumentWindows : public ::testing::Test
{
protected:
    zeq::test::ScopedUserFolders folders;
    zeq::test::ContentFolder content;
    zeq::test::TempFolder folder;
};

TEST_F(DocumentWindows, LargeDrillsShowTheProgressWindowAndCancelStopsTheParse)
{
    RealProgressPrompts prompts;
    DrillDocument document;
    BuildLargeDrill();
    const wxString path = folder.File("large.drlx");
    ASSERT_TRUE(DrlxWriter(document).Save(path));
    EXPECT_TRUE(prompts.windowShown);
    EXPECT_GT(wxFileName::GetSize(path).GetValue(), 0u);
    {
        rapidjson::Document json;
        DrlxWriter::BuildDrillJson(document, json, path);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        json.Accept(writer);
        EXPECT_GT(text.GetSize(), 20u * 1024 * 1024);
    }

    prompts.windowShown = false;
    document.NewDrill();
    document.OpenFile(path);
    EXPECT_TRUE(prompts.windowShown);
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 400);
    EXPECT_TRUE(document.HasFile());

    // Cancel pressed while the worker parses: the load stops, without a message, at a new drill.
    prompts.cancelMessage = "Parsing drill file (interruptible)...";
    prompts.cancelAtTime = 2;
    const size_t messages = prompts.Messages().size();
    document.OpenFile(path);
    EXPECT_TRUE(prompts.cancelPressed);
    EXPECT_EQ(prompts.Messages().size(), messages);
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 0);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), 1);
    EXPECT_FALSE(document.HasFile());
    EXPECT_TRUE(PumpUntil([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown())
                return false;
        return true;
    }));
}

class NewUser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A new user: the settings are those of the fresh user folder.
        GlobalSettings::DestroyInstance();
        // A new start holds no drill: the roster, sets and history that earlier tests of this
        // process left go, as the main window's shutdown ends them.
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        for (const wxString& made : {zeq::misc::GetUserDataDir(false), zeq::misc::GetDrillsDir(false)})
            wxFileName::Mkdir(made, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The user's folders hold the program's uniforms and other content, as after a first start.
        Tremolan::MoveContentDirectoriesFrom(TREMOLAN_CONTENT_DIR);
        // A program that starts holds a new drill, whatever drill an earlier test of the process
        // left behind (its performers, sets, bull pen and production).
        DrillDocument().NewDrill();
    }
    DrillFrame* Open()
    {
        auto* frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        frame->Show();
        EXPECT_TRUE(zeq::test::WaitUntilOnScreen(frame->GetPanelMain()->GetGLWindow()));
        frame->GetPanelMain()->Initialize();
        zeq::test::SkipReleaseNotes();
        zeq::test::StartupWizardCanceller::Arm(frame);
        wxCommandEvent init(wxEVT_MENU, DrillFrame::kInitCommand);
        frame->ProcessWindowEvent(init);
        return frame;
    }
    void Command(DrillFrame* frame, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }

    ScriptedPromptService prompts;
    zeq::test::ScopedUserFolders folders;
    zeq::test::ContentFolder content;
    zeq::test::TempFolder folder;
};

TEST_F(NewUser, SavesClosesReopensFromTheRecentMenuAndRecoversAfterAKill)
{
    DrillFrame* frame = Open();
    EXPECT_EQ(frame->GetTitle(), "Tremolan ~ New Drill");
    PerformerListSingleton::Instance()->CreatePerformer(1, 2, "James");
    UndoSingleton::Instance()->SetSaved(false);

    // Save: the drill has no file, so Save asks for one, then for the show file.
    prompts.ReplyToFileChooser(folder.File("first"));
    prompts.ReplyToMessage(wxOK);
    prompts.ReplyToFileChooser(folder.File("first show"));
    Command(frame, wxID_SAVE);
    EXPECT_EQ(frame->GetTitle(), "Tremolan ~ first.drl");
    EXPECT_TRUE(wxFileName::FileExists(folder.File("first.drl")));
    EXPECT_TRUE(UndoSingleton::Instance()->IsSaved());

    // The recent menu lists it, enabled, with its time.
    wxUpdateUIEvent update(16002);
    frame->ProcessWindowEvent(update);
    wxMenuItem* item = frame->GetRecentMenu()->FindChildItem(16002);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->GetItemLabelText().StartsWith(folder.File("first.drl") + " ("));
    EXPECT_TRUE(item->IsEnabled());

    // Close: nothing is unsaved, so nothing is asked.
    const size_t asked = prompts.Messages().size();
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(prompts.Messages().size(), asked);
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });

    // Reopen from the recent menu: in a window whose figures do not exist yet, every performer
    // read gets its figure, and nothing is logged as an error.
    frame = Open();
    ASSERT_TRUE(PumpUntil([frame] { return frame->GetPanelMain()->GetGLWindow()->IsGLReady(); }));
    {
        zeq::test::LogCapture log;
        Command(frame, 16002);
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    }
    EXPECT_EQ(frame->GetTitle(), "Tremolan ~ first.drl");
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 1);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        EXPECT_GE(performer->GetModelInstance(), 0) << "a performer read from the file has no figure";

    // Ctrl+Alt+C clears the list; the menu drops its item and says so.
    Command(frame, 16027);
    EXPECT_EQ(frame->GetRecentMenu()->GetMenuItemCount(), 1u);
    EXPECT_FALSE(frame->GetRecentMenu()->FindItemByPosition(0)->IsEnabled());
    EXPECT_EQ(frame->GetRecentMenu()->FindItemByPosition(0)->GetItemLabelText(), "(no recent files yet)");

    // An edit and a tick write the autosave file; the process is then killed (no close).
    PerformerListSingleton::Instance()->CreatePerformer(3, 4, "James");
    UndoSingleton::Instance()->SetSaved(false);
    ASSERT_TRUE(frame->GetDocument().AutoSaveTick(false, true));
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    // The window took its Gui along: the next field view makes its own textures and lists instead
    // of calling names of a context that is gone (focus markers then drew nothing).
    EXPECT_EQ(Gui::Existing(), nullptr);

    // The next start asks whether to send the log (declined: nothing is uploaded) and offers the
    // file; Yes opens it as an unsaved, recovered drill.
    prompts.ExpectDialog(DialogScript().Press("Don't Send"));
    prompts.ReplyToMessage(wxYES);
    frame = Open();
    EXPECT_EQ(prompts.PendingDialogs(), 0u);
    EXPECT_EQ(frame->GetTitle(), "Tremolan ~ Recovered File");
    ASSERT_TRUE(frame->GetPanelMain()->GetGLWindow()->SetCurrentContext());
    for (unsigned int list : {GetGui()->GetHiSquareList(), GetGui()->GetFocusList()})
        EXPECT_TRUE(glIsList(list)) << list;
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 2);
    EXPECT_FALSE(UndoSingleton::Instance()->IsSaved());
    EXPECT_FALSE(frame->HasFile());
}

// A damaged archive (a zip entry stored as a link to a folder) opened in the main window behind
// the toolkit's own progress window: the error box names the file, no progress window stays, and
// the window then closes as usual.
TEST_F(NewUser, ADamagedArchiveShowsItsErrorAndTheWindowClosesAfter)
{
    DrillFrame* frame = Open();
    RealProgressPrompts real;
    const wxString path = folder.File("entry-linked-to-a-folder.drlx");
    zeq::test::WriteFileBytes(
        path, zeq::test::ReadFileBytes(zeq::test::FixturePath("document/damaged/entry-linked-to-a-folder.drlx")));
    frame->OpenFile(path);
    ASSERT_FALSE(real.Messages().empty());
    EXPECT_EQ(real.Messages().back().caption, "Tremolan Error");
    EXPECT_TRUE(real.Messages().back().message.Contains(path)) << real.Messages().back().message;
    EXPECT_TRUE(real.windowShown);
    EXPECT_EQ(frame->GetTitle(), "Tremolan ~ New Drill");
    EXPECT_TRUE(PumpUntil([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<wxGenericProgressDialog*>(window))
                return false;
        return true;
    })) << "the progress window stays";
    EXPECT_TRUE(frame->Close(false));
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); })) << "the main window did not close";
}

// A drill recovered after a kill: its musician and its guard each wear their uniform on the figure
// they get, whether the figures existed when the drill was read or came with the view after it,
// and reading the guard logs no error.
TEST_F(NewUser, ARecoveredDrillDressesEveryFigureInItsUniform)
{
    DrillFrame* frame = Open();
    PerformerListSingleton::Instance()->CreatePerformer(1, 2, "James");
    PerformerListSingleton::Instance()->CreatePerformer(3, 2, "Sally");
    UndoSingleton::Instance()->SetSaved(false);
    ASSERT_TRUE(frame->GetDocument().AutoSaveTick(false, true));
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });

    prompts.ExpectDialog(DialogScript().Press("Don't Send"));
    prompts.ReplyToMessage(wxYES);
    zeq::test::LogCapture log;
    frame = Open();
    ASSERT_EQ(frame->GetTitle(), "Tremolan ~ Recovered File");
    GL_Window* view = frame->GetPanelMain()->GetGLWindow();
    ASSERT_TRUE(PumpUntil([view] { return view->IsGLReady(); }));
    ASSERT_TRUE(view->RenderWithoutShowing());
    EXPECT_FALSE(log.Contains("DeleteCallyModel")) << log.Text();
    EXPECT_FALSE(log.Contains("GetPerformerByName")) << log.Text();
    auto dressed = [] {
        ASSERT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 2);
        for (const auto& performer : PerformerListSingleton::GetPerformers())
        {
            ModelGroup* group = GetGui()->GetModelControl()->GetModelGroup(performer->GetModelName());
            ASSERT_NE(group, nullptr);
            const ModelSet* figure = group->GetModelSet(performer->GetModelInstance());
            ASSERT_NE(figure, nullptr) << performer->GetModelName();
            EXPECT_EQ(figure->uniformId, group->GetUniformIdByName("Tremolan")) << performer->GetModelName();
        }
    };
    dressed();

    // Read into a window whose view has no GL yet (a start that did not wait for the view's first
    // frame): the figures come with the view.
    const wxString path = folder.File("recovered.drl");
    ASSERT_TRUE(frame->GetDocument().SaveDrl(path));
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                           wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    view = frame->GetPanelMain()->GetGLWindow();
    frame->Show();
    ASSERT_TRUE(zeq::test::WaitUntilOnScreen(view));
    ASSERT_FALSE(view->IsGLReady());
    frame->OpenFile(path);
    frame->GetPanelMain()->Initialize();
    ASSERT_TRUE(PumpUntil([view] { return view->IsGLReady(); }));
    ASSERT_TRUE(view->RenderWithoutShowing());
    dressed();
}
} // namespace drilldocument_gui_test
