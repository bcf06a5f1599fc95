// The main window's command families under Xvfb: the set and subset commands, the edit and
// selection commands, the view, toggle and playback commands and the music commands, each run
// through the real frame with the prompts scripted.
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "content/ContentFolder.h"
#include "document/DocumentTestSupport.h"
#include "drill/DrillLocation.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/SetListStatusTexts.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "ensemble/TimelineModel.h"
#include "foundation/CommandIds.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ToolModeIds.h"
#include "forms/FormLine.h"
#include "frame/DrillFrame.h"
#include "frame/PumpUntil.h"
#include "platform/ScriptedPromptService.h"
#include "support/AudioFiles.h"
#include "support/DrillBuilder.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "timeline/DrillMediaCtrl.h"
#include "frame/PanelMain.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"
#include "widgets/myToggleButton.h"
#include "widgets/myToggleButton2State.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace frame_commands_gui_test
{
using zeq::test::PumpUntil;

// Records the toggle-button commands that reach the frame, then lets them go on.
class ToggleSpy : public wxEvtHandler
{
public:
    std::vector<int> toggles;
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_TOGGLEBUTTON)
            toggles.push_back(event.GetId());
        return wxEvtHandler::ProcessEvent(event);
    }
};

class FrameCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<zeq::test::ScopedUserFolders>();
        content = std::make_unique<zeq::test::ContentFolder>();
        frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                               wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        frame->Show();
        ASSERT_TRUE(zeq::test::WaitUntilOnScreen(frame->GetPanelMain()->GetGLWindow()));
        frame->GetPanelMain()->Initialize();
        UndoSingleton::Instance()->ClearAll();
        setList = DrillSetListSingleton::Instance();
        timeline = frame->GetPanelTimeline();
    }
    void TearDown() override
    {
        UndoSingleton::Instance()->ClearAll();
        PerformerListSingleton::Instance()->ClearSelection();
        if (!DrillFrame::IsShutdownDone())
        {
            prompts.ReplyToMessage(wxNO);
            frame->Close(true);
        }
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        DrillMediaCtrl::DestroyInstance();
    }

    void Command(void (DrillFrame::*handler)(wxCommandEvent&), int id = wxID_ANY, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(checked ? 1 : 0);
        (frame->*handler)(event);
    }
    // Builds sets of these counts, the location at set 1, count 0.
    void Drill(int sets, int counts = 8)
    {
        zeq::test::DrillBuilder().Sets(sets, counts).Build();
        timeline->CalculateSetAndCount();
    }
    int Undos() const { return UndoSingleton::Instance()->GetUndoCount(); }
    // A key with these modifiers (wxMOD_ bits) through the window's key hook.
    void Press(int code, int modifiers)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        // No hardware key stands behind the event: the toolkit's constructor leaves these unset.
        key.m_rawCode = key.m_rawFlags = 0;
        key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        key.SetAltDown((modifiers & wxMOD_ALT) != 0);
        key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        key.SetEventObject(frame);
        frame->ProcessWindowEvent(key);
    }

    ScriptedPromptService prompts;
    std::unique_ptr<zeq::test::ScopedUserFolders> folders;
    std::unique_ptr<zeq::test::ContentFolder> content;
    DrillFrame* frame = nullptr;
    DrillSetListSingleton* setList = nullptr;
    PanelTimeline* timeline = nullptr;
};

// ---- Sets and subsets ----

TEST_F(FrameCommands, AddSetAtTheFirstCountAddsASetAndInsideASetCutsIt)
{
    Drill(3);
    setList->SetCurrentSetAndCount(3, 0);
    Command(&DrillFrame::OnAddSet);
    EXPECT_EQ(setList->GetNumberOfSets(), 4);
    EXPECT_EQ(setList->GetCurrentSet(), 4);
    EXPECT_EQ(Undos(), 1);
    UndoSingleton::Instance()->Undo();
    EXPECT_EQ(setList->GetNumberOfSets(), 3);

    // Count 5 of a set of 8: the last 3 counts become the next set, one step undoes it.
    setList->SetCurrentSetAndCount(2, 5);
    Command(&DrillFrame::OnAddSet);
    ASSERT_EQ(setList->GetNumberOfSets(), 4);
    EXPECT_EQ(setList->GetCountsForSet(2), 5);
    EXPECT_EQ(setList->GetCountsForSet(3), 3);
    EXPECT_EQ(setList->GetCurrentSet(), 3);
    EXPECT_EQ(setList->GetCurrentCount(), 0);
    EXPECT_EQ(Undos(), 1);
    UndoSingleton::Instance()->Undo();
    EXPECT_EQ(setList->GetNumberOfSets(), 3);
    EXPECT_EQ(setList->GetCountsForSet(2), 8);
    EXPECT_EQ(setList->GetDrillSetAt(2)->GetNumberOfSubsets(), 1);
}

TEST_F(FrameCommands, DeleteSetMergesItsCountsAndDropsItsSetTime)
{
    Drill(5);
    timeline->GetModel().SetSetTimes({0, 3000, 6000, 9000, 12000});
    timeline->ApplySetTimes();
    setList->SetCurrentSetAndCount(3, 0);
    Command(&DrillFrame::OnDeleteSet);
    ASSERT_EQ(setList->GetNumberOfSets(), 4);
    EXPECT_EQ(setList->GetCountsForSet(2), 16);
    EXPECT_EQ(timeline->GetModel().GetSetTimes(), (std::vector<int> {0, 3000, 9000, 12000}));
    EXPECT_EQ(setList->GetCurrentSet(), 3);
    EXPECT_EQ(Undos(), 1);

    // One set left: nothing happens.
    Drill(1);
    UndoSingleton::Instance()->ClearAll();
    Command(&DrillFrame::OnDeleteSet);
    EXPECT_EQ(setList->GetNumberOfSets(), 1);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(FrameCommands, DeleteSetRecordsNothingWhenTheToolWillNotClose)
{
    Drill(3);
    zeq::test::FakeWindowServices windows;
    windows.toolId = 805;
    windows.toolRefusesToClose = true;
    zeq::test::ScopedInstall<WindowServices> installed(&windows);
    setList->SetCurrentSetAndCount(2, 0);
    Command(&DrillFrame::OnDeleteSet);
    EXPECT_EQ(setList->GetNumberOfSets(), 3);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(FrameCommands, InsertSubsetAndTheConvertCommandsCheckWhereTheyAre)
{
    Drill(3);
    // Count 0, and a count that already starts a subset: nothing, no step.
    Command(&DrillFrame::OnInsertSubset);
    EXPECT_EQ(setList->GetDrillSetAt(1)->GetNumberOfSubsets(), 1);
    setList->SetCurrentSetAndCount(1, 4);
    Command(&DrillFrame::OnInsertSubset);
    EXPECT_EQ(setList->GetDrillSetAt(1)->GetNumberOfSubsets(), 2);
    EXPECT_EQ(Undos(), 1);
    // The new subset starts at the current count, and the location shown says so.
    EXPECT_TRUE(setList->GetStatusTexts().GetText(SetListStatusTexts::kSetCount).StartsWith("Set: 1A "))
        << setList->GetStatusTexts().GetText(SetListStatusTexts::kSetCount);
    setList->SetCurrentSetAndCount(1, 4);
    Command(&DrillFrame::OnInsertSubset);
    EXPECT_EQ(setList->GetDrillSetAt(1)->GetNumberOfSubsets(), 2);
    EXPECT_EQ(Undos(), 1);

    struct Place
    {
        int set;
        int count;
        const char* where;
    };
    // Set to subset: set 1, the last set and inside a subset refuse.
    for (const Place& place : {Place {1, 0, "set 1"}, Place {3, 0, "last set"}, Place {2, 3, "mid-subset"}})
    {
        SCOPED_TRACE(place.where);
        setList->SetCurrentSetAndCount(place.set, place.count);
        Command(&DrillFrame::OnConvertSetToSubset);
        EXPECT_EQ(setList->GetNumberOfSets(), 3);
        EXPECT_EQ(Undos(), 1);
    }
    // Subset to set: subset 0 and inside a subset refuse.
    for (const Place& place : {Place {1, 0, "first subset"}, Place {1, 6, "mid-subset"}})
    {
        SCOPED_TRACE(place.where);
        setList->SetCurrentSetAndCount(place.set, place.count);
        Command(&DrillFrame::OnConvertSubsetToSet);
        EXPECT_EQ(setList->GetNumberOfSets(), 3);
        EXPECT_EQ(Undos(), 1);
    }
    setList->SetCurrentSetAndCount(1, 4);
    Command(&DrillFrame::OnConvertSubsetToSet);
    EXPECT_EQ(setList->GetNumberOfSets(), 4);
    EXPECT_EQ(Undos(), 2);
}

class SubsetCommands : public FrameCommands
{
protected:
    // Four sets of five performers; set 2 is split at count 4 and its subset 1 is held by the
    // first four, each with its own dot and label there, two of them on a line of the subset, one
    // with an event in it (the fifth has one at the same counts without the subset).
    void BuildDrill()
    {
        Drill(4);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        roster->ClearAll();
        performers.clear();
        for (int i = 0; i < 5; ++i)
        {
            performers.push_back(roster->CreatePerformer(static_cast<float>(i), 0.0f, wxS("James")));
            for (int set = 1; set <= 4; ++set)
                performers.back()->SetPositionFromVector(
                    VECTOR3(static_cast<float>(i - set), 1.5f * static_cast<float>(set), 0.0f), set, 0);
        }
        ASSERT_TRUE(DrillSetListSingleton::InsertSubsetAt(2, 0, 4));
        std::unique_ptr<PerformerGroup> holders = Group({0, 1, 2, 3});
        roster->AddGroupToSubset(2, 1, 4, holders.get());
        for (int i = 0; i < 4; ++i)
        {
            const auto& performer = performers[static_cast<size_t>(i)];
            performer->SetPositionFromVector(
                VECTOR3(0.5f + static_cast<float>(i), 3.0f + static_cast<float>(i), 0.0f), 2, 1);
            performer->SetLabel(VECTOR2(0.0f, 1.0f), 1.5f + static_cast<float>(i), 2, 1);
        }
        performers[1]->AddCountEvent(2, 5, CEAngleUpperBody(90.0f).Clone());
        performers[4]->AddCountEvent(2, 6, CEAngleUpperBody(180.0f).Clone());
        auto line = std::make_shared<FormLine>();
        line->SetName("Form 1 Set 2 Subset 1");
        line->SetPoint(VECTOR2(0.0f, 8.0f), 0);
        line->SetPoint(VECTOR2(1.5f, 8.0f), 1);
        line->SetEndPointPlaced(true);
        line->SetInterval(2.0f);
        line->Deselect();
        setList->GetSubset(2, 1)->GetForms().push_back(line);
        ASSERT_TRUE(line->PlacePerformerOnDot(performers[0]->GetName(), 0));
        ASSERT_TRUE(line->PlacePerformerOnDot(performers[2]->GetName(), 2));
        setList->SetCurrentSetAndCount(1, 0);
        UndoSingleton::Instance()->ClearAll();
    }

    std::unique_ptr<PerformerGroup> Group(const std::vector<int>& indices) const
    {
        auto group = std::make_unique<PerformerGroup>(std::string(), false, true);
        for (int i : indices)
            group->AddMember(performers[static_cast<size_t>(i)]);
        return group;
    }
    std::string Saved() { return document_test::SavedArchive(frame->GetDocument()); }

    std::vector<std::shared_ptr<Performer>> performers;
};

// Undo of each subset command gives back the drill as it was saved before it, every performer's
// records of the subset with it, and redo the drill after it.
TEST_F(SubsetCommands, UndoGivesBackEveryRecordTheCommandChanged)
{
    using Handler = void (DrillFrame::*)(wxCommandEvent&);
    struct Case
    {
        const char* what;
        int set;
        int count;
        std::vector<int> selected;
        Handler command;
    };
    const std::vector<Case> cases = {
        {"Crop to two that have the subset", 2, 4, {0, 1}, &DrillFrame::OnCropSelectedFromSubset},
        {"Crop to one with the subset, one without", 2, 4, {2, 4}, &DrillFrame::OnCropSelectedFromSubset},
        {"Remove two that have the subset", 2, 4, {1, 2}, &DrillFrame::OnRemoveSelectedFromSubset},
        {"Remove one with the subset, one without", 2, 4, {0, 4}, &DrillFrame::OnRemoveSelectedFromSubset},
        {"Convert the subset to a set", 2, 4, {}, &DrillFrame::OnConvertSubsetToSet},
        {"Convert the next set to a subset", 3, 0, {}, &DrillFrame::OnConvertSetToSubset},
        {"Add a subset inside the subset", 2, 6, {}, &DrillFrame::OnInsertSubset},
        {"Add a set inside the subset", 2, 6, {}, &DrillFrame::OnAddSet},
        {"Delete the subset", 2, 4, {}, &DrillFrame::OnDeleteSet},
    };
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(BuildDrill());
        setList->SetCurrentSetAndCount(step.set, step.count);
        for (int i : step.selected)
            roster->AddToSelection(performers[static_cast<size_t>(i)]->GetName(), false);
        const std::string before = Saved();
        Command(step.command);
        ASSERT_EQ(Undos(), 1);
        const std::string after = Saved();
        ASSERT_NE(after, before);
        Command(&DrillFrame::OnUndo);
        EXPECT_TRUE(document_test::SameDrill(before, Saved()));
        Command(&DrillFrame::OnRedo);
        EXPECT_TRUE(document_test::SameDrill(after, Saved()));
        Command(&DrillFrame::OnUndo);
        EXPECT_TRUE(document_test::SameDrill(before, Saved()));
    }
}

// While the drill plays no set or subset command acts, by its handler (a menu item, a key, a
// timeline button) or otherwise: each is disabled, in the menus and on the timeline's buttons that
// carry its id, as the idle update leaves them. Once playback stops each is enabled again where
// it acts, and acts.
TEST_F(SubsetCommands, WhileTheDrillPlaysNoSetCommandActsAndEachComesBackAfter)
{
    using Handler = void (DrillFrame::*)(wxCommandEvent&);
    struct Case
    {
        const char* what;
        int id;
        int set;
        int count;
        Handler command;
        // The timeline has a button of the id.
        bool button;
    };
    const std::vector<Case> cases = {
        {"Add", zeq::command_id::kAddSet, 2, 0, &DrillFrame::OnAddSet, true},
        {"Delete", zeq::command_id::kDeleteSet, 2, 0, &DrillFrame::OnDeleteSet, true},
        {"Insert Subset", zeq::command_id::kInsertSubset, 2, 6, &DrillFrame::OnInsertSubset, true},
        {"Prepend", zeq::command_id::kPrependSet, 2, 0, &DrillFrame::OnPrependSet, true},
        {"Convert to Subset", zeq::command_id::kConvertSetToSubset, 3, 0, &DrillFrame::OnConvertSetToSubset, false},
        {"Convert to Set", zeq::command_id::kConvertSubsetToSet, 2, 4, &DrillFrame::OnConvertSubsetToSet, false},
        {"Remove Selected From Subset", zeq::command_id::kRemoveSelectedFromSubset, 2, 4,
         &DrillFrame::OnRemoveSelectedFromSubset, false},
        {"Crop Selected From Subset", zeq::command_id::kCropSelectedFromSubset, 2, 4,
         &DrillFrame::OnCropSelectedFromSubset, false},
    };
    const auto enabled = [this](int id)
    {
        // As the Drill menu asks when it opens.
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame->GetMenuBar()->GetMenu(3));
        frame->ProcessWindowEvent(event);
        EXPECT_TRUE(event.GetSetEnabled()) << id << " has no rule";
        return event.GetEnabled();
    };
    // Whether the timeline's button of the id is enabled, as the idle update leaves it; none when
    // the timeline has no such button.
    const auto buttonEnabled = [this](int id) -> std::optional<bool>
    {
        timeline->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxWindow* button = timeline->FindWindow(id);
        return button != nullptr ? std::optional<bool>(button->IsEnabled()) : std::nullopt;
    };
    // The button is found where the case says the timeline has one (and only there), and shows
    // `enabled`.
    const auto expectButton = [&](const Case& step, bool enabled, const char* what)
    {
        const std::optional<bool> shown = buttonEnabled(step.id);
        ASSERT_EQ(shown.has_value(), step.button)
            << (step.button ? "the timeline has no button of the command" : "the timeline has a button of the command");
        if (shown)
            EXPECT_EQ(*shown, enabled) << what;
    };
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(BuildDrill());
        roster->AddToSelection(performers[1]->GetName(), false);
        roster->StartPlayback();
        ASSERT_TRUE(roster->IsPlaying());
        setList->SetCurrentSetAndCount(step.set, step.count);
        EXPECT_FALSE(enabled(step.id)) << "enabled while the drill plays";
        ASSERT_NO_FATAL_FAILURE(expectButton(step, false, "the timeline's button is on while it plays"));
        const std::string before = Saved();
        Command(step.command, step.id);
        EXPECT_EQ(Undos(), 0);
        EXPECT_TRUE(document_test::SameDrill(before, Saved())) << "the drill changed while it played";

        roster->StopPlayback();
        setList->SetCurrentSetAndCount(step.set, step.count);
        EXPECT_TRUE(enabled(step.id)) << "still disabled after playback";
        ASSERT_NO_FATAL_FAILURE(expectButton(step, true, "the timeline's button stays off"));
        Command(step.command, step.id);
        EXPECT_EQ(Undos(), 1) << "no step after playback";
    }
}

// While the drill plays no edit of the selection acts, however it comes: Paste, the flips, Hide,
// Show All, Delete Selected Performer, Load Forms, Revert, Follow the Leader and Rotate Path are
// disabled in their menus, and neither their commands sent to the window (as a menu item or a
// toolbar button sends them) nor their keys change the drill, ask a question or open a tool; nor
// do the field view's deletion of the selected performers and the arrow keys' nudge. Once playback
// has stopped each is enabled again and acts.
TEST_F(SubsetCommands, WhileTheDrillPlaysNoEditOfTheSelectionActs)
{
    using namespace zeq::command_id;
    struct Case
    {
        const char* what;
        int id;
        int key;       // 0: none
        int modifiers; // wxMOD_ bits of the key
    };
    const std::vector<Case> cases = {
        {"Paste", wxID_PASTE, 'V', wxMOD_CONTROL},
        {"Flip Horizontally", kFlipHorizontally, 'H', wxMOD_CONTROL | wxMOD_SHIFT},
        {"Flip Vertically", kFlipVertically, 'V', wxMOD_CONTROL | wxMOD_SHIFT},
        {"Hide", kHideSelected, 'H', wxMOD_CONTROL},
        {"Show All", kShowAll, 'H', wxMOD_CONTROL | wxMOD_ALT},
        {"Delete Selected Performer", kDeleteSelectedPerformers, 0, 0},
        {"Load Forms", kLoadForms, 'O', wxMOD_ALT},
        {"Revert", kRevertPerformer, 'R', wxMOD_CONTROL},
        {"Follow the Leader", zeq::tool_id::kFollowLeaderTool, 'F', wxMOD_ALT},
        {"Rotate Path", zeq::tool_id::kRotatePathTool, 'R', wxMOD_ALT},
    };
    const auto enabled = [this](int id)
    {
        // As the item's menu asks when it opens.
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        EXPECT_NE(item, nullptr) << id;
        wxUpdateUIEvent event(id);
        event.SetEventObject(item != nullptr ? item->GetMenu() : nullptr);
        frame->ProcessWindowEvent(event);
        EXPECT_TRUE(event.GetSetEnabled()) << id << " has no rule";
        return event.GetEnabled();
    };
    const auto send = [this](int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    };
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    ToolSingleton* tools = ToolSingleton::Instance();
    ASSERT_NE(tools, nullptr);
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(BuildDrill());
        // Something to show (performer 0 hidden), positions of set 1 to paste, and two performers
        // selected at set 3.
        roster->AddToSelection(performers[0]->GetName(), false);
        roster->HideSelected();
        roster->AddToSelection(performers[1]->GetName(), false);
        roster->AddToSelection(performers[4]->GetName(), false);
        Command(&DrillFrame::OnCopy, wxID_COPY);
        setList->SetCurrentSetAndCount(3, 0);
        UndoSingleton::Instance()->ClearAll();
        const std::size_t asked = prompts.Messages().size() + prompts.FileRequests().size();
        const std::string before = Saved();
        const int toolBefore = tools->GetCurrentToolId();
        const auto acted = [&]
        {
            return !document_test::SameDrill(before, Saved()) ||
                   prompts.Messages().size() + prompts.FileRequests().size() != asked ||
                   tools->GetCurrentToolId() != toolBefore;
        };

        roster->StartPlayback();
        ASSERT_TRUE(roster->IsPlaying());
        setList->SetCurrentSetAndCount(3, 0);
        EXPECT_FALSE(enabled(step.id)) << "enabled while the drill plays";
        send(step.id);
        if (step.key != 0)
            Press(step.key, step.modifiers);
        if (step.id == kDeleteSelectedPerformers)
            frame->DeleteSelectedPerformers();
        frame->OnMoveSelected(WXK_LEFT);
        EXPECT_TRUE(roster->IsPlaying());
        EXPECT_EQ(Undos(), 0);
        EXPECT_FALSE(acted()) << "acted while the drill played";

        roster->StopPlayback();
        setList->SetCurrentSetAndCount(3, 0);
        EXPECT_TRUE(enabled(step.id)) << "still disabled after playback";
        send(step.id);
        EXPECT_TRUE(acted()) << "did nothing after playback";
        tools->SetTool(0);
    }
}

// Undo and redo may take sets away or give them back: while the drill plays, playback stops first.
TEST_F(FrameCommands, UndoAndRedoWhileTheDrillPlaysStopItFirst)
{
    Drill(4);
    setList->SetCurrentSetAndCount(4, 0);
    Command(&DrillFrame::OnAddSet);
    ASSERT_EQ(setList->GetNumberOfSets(), 5);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (const auto& [handler, sets] : {std::pair {&DrillFrame::OnUndo, 4}, std::pair {&DrillFrame::OnRedo, 5}})
    {
        roster->StartPlayback();
        ASSERT_TRUE(roster->IsPlaying());
        Command(handler);
        EXPECT_FALSE(roster->IsPlaying());
        EXPECT_EQ(setList->GetNumberOfSets(), sets);
    }
}

// A drill made anew or opened while another plays: playback stops before the sets go, and the
// timeline's controls that playback turned off are there for the new drill.
TEST_F(FrameCommands, ANewOrOpenedDrillStopsThePlayingOneFirst)
{
    Drill(4);
    zeq::test::TempFolder folder;
    const wxString path = folder.File("playing.drl");
    frame->Save(path);
    ASSERT_TRUE(wxFileExists(path));
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (const auto& [what, replace] : std::vector<std::pair<const char*, std::function<void()>>> {
             {"new", [&] { frame->NewDrill(); }}, {"opened", [&] { frame->Load(path, false); }}})
    {
        SCOPED_TRACE(what);
        if (setList->GetNumberOfSets() < 2)
            frame->Load(path, false);
        roster->StartPlayback();
        ASSERT_TRUE(roster->IsPlaying());
        replace();
        EXPECT_FALSE(roster->IsPlaying());
        EXPECT_TRUE(timeline->GetPlayToggle()->GetValue()) << "Play shows the drill playing";
        for (const int id : {zeq::command_id::kGoToStart, zeq::command_id::kGoToEnd, zeq::command_id::kTortoiseSpeed})
            EXPECT_TRUE(timeline->FindWindow(id)->IsEnabled()) << id << " stays off";
    }
}

// A key of a menu item runs its command as the item stands by its rule when the key comes, not as
// its menu last showed it: an item shown disabled while the drill played answers its key once
// playback has stopped, and a key of a disabled item runs nothing. The key of a check item flips
// it as choosing it does.
TEST_F(FrameCommands, KeysFollowTheRulesOfTheirItemsAndFlipCheckItems)
{
    Drill(4);
    wxMenu* drill = frame->GetMenuBar()->GetMenu(3);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->StartPlayback();
    ASSERT_TRUE(roster->IsPlaying());
    // The Drill menu opened while it plays shows Delete disabled.
    drill->UpdateUI(frame);
    EXPECT_FALSE(drill->IsEnabled(zeq::command_id::kDeleteSet));
    Press('J', wxMOD_CONTROL);
    EXPECT_EQ(setList->GetNumberOfSets(), 4) << "Ctrl+J deleted a set while the drill played";
    roster->StopPlayback();
    setList->SetCurrentSetAndCount(2, 0);
    Press('J', wxMOD_CONTROL);
    EXPECT_EQ(setList->GetNumberOfSets(), 3) << "Ctrl+J after playback, with its item last shown disabled";
    EXPECT_EQ(Undos(), 1);

    EXPECT_FALSE(timeline->IsLoopPlaybackOn());
    Press('L', wxMOD_CONTROL);
    EXPECT_TRUE(timeline->IsLoopPlaybackOn()) << "Ctrl+L";
    EXPECT_TRUE(timeline->GetToggle(zeq::command_id::kLoopPlayback)->GetValue());
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(zeq::command_id::kLoopPlayback));
    Press('L', wxMOD_CONTROL);
    EXPECT_FALSE(timeline->IsLoopPlaybackOn()) << "Ctrl+L again";
    EXPECT_FALSE(timeline->GetToggle(zeq::command_id::kLoopPlayback)->GetValue());
    // Looping turned on by the timeline's toggle: the item follows, and its key turns it off.
    timeline->SetLoopPlayback(true);
    Press('L', wxMOD_CONTROL);
    EXPECT_FALSE(timeline->IsLoopPlaybackOn()) << "Ctrl+L after the toggle turned looping on";
    Press('T', wxMOD_CONTROL);
    EXPECT_EQ(roster->GetSpeedMode(), 1) << "Ctrl+T";
    Press('T', wxMOD_CONTROL);
    EXPECT_EQ(roster->GetSpeedMode(), 0) << "Ctrl+T again";
}

// A command that comes while the timeline strip holds a drag or a pan ends it first, as its release
// would: Ctrl+Z, sent as GTK sends a key while the strip holds the pointer (no key hook, only the key
// down from the strip), undoes a set flag's drag as its one step, and the moves and the release
// after it move neither the flag nor the strip; a menu command ends a pan.
TEST_F(FrameCommands, ACommandUnderAHeldTimelineDragOrPanEndsItFirst)
{
    Drill(3);
    TimelineModel& model = timeline->GetModel();
    Timeline* strip = timeline->GetTimeline();
    model.SetSetTimes({1000, 5000, 9000});
    model.ApplySetTimes();
    timeline->SetTimelineLock(false);
    timeline->GetToggle(1222)->SetValue(false);
    const auto mouse = [](wxEventType type, int x, int y, bool left = false, bool right = false)
    {
        auto event = std::make_unique<wxMouseEvent>(type);
        event->m_x = x;
        event->m_y = y;
        event->m_leftDown = left;
        event->m_rightDown = right;
        return event;
    };
    const auto at = [&](int ms) { return timeline->TimeToPosition(ms) + 5; };
    strip->LeftMouseDown(
        *mouse(wxEVT_LEFT_DOWN, timeline->GetFlagPosition(2, 0, setList->GetSubsetIndex(2, 0)) + 5, 20, true));
    ASSERT_EQ(model.GetDragMode(), TimelineModel::kDragSetFlag);
    strip->OnMotion(*mouse(wxEVT_MOTION, at(7000), 20, true));
    ASSERT_NE(model.GetSetTimes()[1], 5000);

    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'Z';
    key.m_rawCode = key.m_rawFlags = 0;
    key.SetControlDown(true);
    key.SetEventObject(strip);
    strip->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(model.GetSetTimes(), (std::vector<int> {1000, 5000, 9000})) << "Ctrl+Z left the flag's drag";
    EXPECT_EQ(Undos(), 0);
    EXPECT_EQ(UndoSingleton::Instance()->GetRedoCount(), 1) << "the drag was not one step when Ctrl+Z came";
    EXPECT_EQ(model.GetDragMode(), TimelineModel::kDragNone);
    strip->OnMotion(*mouse(wxEVT_MOTION, at(3000), 20, true));
    strip->OnLeftUp(*mouse(wxEVT_LEFT_UP, at(3000), 20));
    EXPECT_EQ(model.GetSetTimes(), (std::vector<int> {1000, 5000, 9000})) << "the moves after the command moved the flag";
    EXPECT_EQ(Undos(), 0);

    // A pan with the right button, ended by Drill > Next Set.
    const int origin = model.GetOrigin();
    strip->RightMouseDown(*mouse(wxEVT_RIGHT_DOWN, 300, 20, false, true));
    wxCommandEvent next(wxEVT_MENU, zeq::command_id::kNextSet);
    next.SetEventObject(frame);
    frame->ProcessWindowEvent(next);
    EXPECT_EQ(setList->GetCurrentSet(), 2) << "Drill > Next Set";
    strip->OnMotion(*mouse(wxEVT_MOTION, 100, 20, false, true));
    EXPECT_EQ(model.GetOrigin(), origin) << "the strip panned after the command";
    auto release = mouse(wxEVT_RIGHT_UP, 100, 20);
    release->SetEventObject(strip);
    strip->GetEventHandler()->ProcessEvent(*release);
}

TEST_F(FrameCommands, GoToSetTakesTheNumbersShownAndTheNavigationMoves)
{
    Drill(5);
    setList->SetStartingSet(10);
    prompts.ReplyToNumber(12);
    Command(&DrillFrame::OnGoToSet);
    ASSERT_EQ(prompts.NumberRequests().size(), 1u);
    EXPECT_EQ(prompts.NumberRequests()[0].min, 10);
    EXPECT_EQ(prompts.NumberRequests()[0].max, 14);
    EXPECT_EQ(prompts.NumberRequests()[0].caption, "Go to Set");
    EXPECT_EQ(setList->GetCurrentSet(), 3);
    // Cancelled: the location stays.
    Command(&DrillFrame::OnGoToSet);
    EXPECT_EQ(setList->GetCurrentSet(), 3);
    setList->SetStartingSet(1);

    Command(&DrillFrame::OnGoToEnd);
    EXPECT_EQ(setList->GetCurrentSet(), 5);
    Command(&DrillFrame::OnNextSet);
    EXPECT_EQ(setList->GetCurrentSet(), 5);
    Command(&DrillFrame::OnPreviousSet);
    EXPECT_EQ(setList->GetCurrentSet(), 4);
    Command(&DrillFrame::OnGoToStart);
    EXPECT_EQ(setList->GetCurrentSet(), 1);
    EXPECT_EQ(Undos(), 0);
}

TEST_F(FrameCommands, DeletingPerformersAsksAndLeavesTheDrillChanged)
{
    Drill(2);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const int before = roster->GetPerformerCount();
    auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    UndoSingleton::Instance()->ClearAll();
    roster->AddToSelection(performer->GetName(), true);

    prompts.ReplyToMessage(wxNO);
    Command(&DrillFrame::OnDeleteSelectedPerformers);
    EXPECT_EQ(roster->GetPerformerCount(), before + 1);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_TRUE(prompts.Messages()[0].style & wxNO_DEFAULT);
    EXPECT_TRUE(UndoSingleton::Instance()->IsSaved());

    prompts.ReplyToMessage(wxYES);
    Command(&DrillFrame::OnDeleteSelectedPerformers);
    EXPECT_EQ(roster->GetPerformerCount(), before);
    EXPECT_EQ(Undos(), 0);
    EXPECT_FALSE(UndoSingleton::Instance()->IsSaved());
    // No undo or redo brings the saved state back.
    EXPECT_EQ(UndoSingleton::Instance()->GetSavedPosition(), UndoSingleton::kUnreachable);
}

// ---- Edit and selection ----

TEST_F(FrameCommands, UndoMovesToTheFirstCountOfTheSubset)
{
    Drill(2);
    setList->SetCurrentSetAndCount(1, 4);
    Command(&DrillFrame::OnInsertSubset);
    setList->SetCurrentSetAndCount(1, 6);
    Command(&DrillFrame::OnAddSet);
    setList->SetCurrentSetAndCount(1, 6);
    Command(&DrillFrame::OnUndo);
    int subset = -1;
    EXPECT_EQ(setList->GetCurrentSet(&subset), 1);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(setList->GetCurrentCount(), 4);
    Command(&DrillFrame::OnRedo);
    EXPECT_EQ(setList->GetCurrentCountInSubset(), 0);
}

TEST_F(FrameCommands, SpaceAndArrowsLeaveTextEntryAloneAndNudgeOnlyAtASubsetStart)
{
    Drill(2);
    auto* text = new wxTextCtrl(frame, wxID_ANY);
    text->SetFocus();
    ASSERT_TRUE(PumpUntil([text] { return wxWindow::FindFocus() == text; }));
    wxKeyEvent space(wxEVT_CHAR_HOOK);
    space.m_keyCode = WXK_SPACE;
    space.Skip(false);
    frame->OnCharHook(space);
    EXPECT_TRUE(space.GetSkipped()) << "typed into the text field";
    text->Destroy();
    frame->SetFocus();

    wxKeyEvent ctrlSpace(wxEVT_CHAR_HOOK);
    ctrlSpace.m_keyCode = WXK_SPACE;
    // No hardware key stands behind the event (the toolkit's constructor leaves these unset).
    ctrlSpace.m_rawCode = ctrlSpace.m_rawFlags = 0;
    ctrlSpace.m_controlDown = true;
    frame->OnCharHook(ctrlSpace);
    EXPECT_TRUE(ctrlSpace.GetSkipped());

    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    roster->AddToSelection(performer->GetName(), true);
    UndoSingleton::Instance()->ClearAll();
    setList->SetCurrentSetAndCount(1, 3);
    frame->OnMoveSelected(WXK_LEFT);
    EXPECT_EQ(Undos(), 0) << "off a subset start only beeps";
    setList->SetCurrentSetAndCount(2, 0);
    const VECTOR3 before = performer->GetPositionAtCount(2, 0);
    wxKeyEvent left(wxEVT_CHAR_HOOK);
    left.m_keyCode = WXK_LEFT;
    frame->OnCharHook(left);
    EXPECT_FALSE(left.GetSkipped());
    EXPECT_EQ(Undos(), 1);
    // One tenth of the minor grid step, across only.
    const float step = GetGui()->GetMinorGridSpacing(0) / 10.0f;
    ASSERT_GT(step, 0.0f);
    const VECTOR3 after = performer->GetPositionAtCount(2, 0);
    EXPECT_NEAR(after.v[0], before.v[0] - step, 1e-4f);
    EXPECT_NEAR(after.v[1], before.v[1], 1e-4f);
    UndoSingleton::Instance()->Undo();
    EXPECT_NEAR(performer->GetPositionAtCount(2, 0).v[0], before.v[0], 1e-4f);
}

TEST_F(FrameCommands, DisplayTogglesKeepOneValuePerView)
{
    frame->SetViewMode(702, true);
    DisplaySettings& flat = GetCurrentDisplaySettings();
    flat.SetPerformerStyle(PERFORMER_STYLE_FULL);
    wxCommandEvent detail(wxEVT_TOGGLEBUTTON, 327);
    std::vector<int> styles;
    for (int i = 0; i < 3; ++i)
    {
        frame->OnTogglePerformerDetail(detail);
        styles.push_back(flat.GetPerformerStyle());
    }
    EXPECT_EQ(styles, (std::vector<int> {42, 41, 40}));

    const bool flatGrid = flat.GetShowGrid();
    frame->SetViewMode(701, true);
    DisplaySettings& deep = GetCurrentDisplaySettings();
    ASSERT_NE(&deep, &flat);
    const bool deepGrid = deep.GetShowGrid();
    wxCommandEvent grid(wxEVT_TOGGLEBUTTON, 400);
    frame->OnToggleGrid(grid);
    EXPECT_EQ(deep.GetShowGrid(), !deepGrid);
    EXPECT_EQ(flat.GetShowGrid(), flatGrid);
    frame->SetViewMode(702, true);
}

// ---- Playback and tool mode ----

TEST_F(FrameCommands, PlayAllPlaysEverySetLockedThenTheOldRangeIsBack)
{
    Drill(4);
    TimelineModel& model = timeline->GetModel();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    model.GetActivePlaybackRangeRef().SetStart(DrillLocation(2, 0, 0));
    model.GetActivePlaybackRangeRef().SetEnd(DrillLocation(3, 0, 0));
    const int depth = model.GetPlaybackRangeStackSize();

    Command(&DrillFrame::OnPlayAll, 105);
    ASSERT_TRUE(roster->IsPlaying());
    const PlaybackRange& all = model.GetActivePlaybackRange();
    EXPECT_EQ(all.GetStart().GetSet(), 1);
    EXPECT_EQ(all.GetEnd().GetSet(), 4);
    EXPECT_TRUE(all.IsStartLocked());
    EXPECT_TRUE(all.IsEndLocked());

    Command(&DrillFrame::OnStopPlayback);
    EXPECT_FALSE(roster->IsPlaying());
    EXPECT_EQ(model.GetPlaybackRangeStackSize(), depth);
    EXPECT_EQ(model.GetActivePlaybackRange().GetStart().GetSet(), 2);
    EXPECT_EQ(model.GetActivePlaybackRange().GetEnd().GetSet(), 3);

    // With one set nothing plays, and no range is left behind.
    Drill(1);
    Command(&DrillFrame::OnPlayAll, 105);
    EXPECT_FALSE(roster->IsPlaying());
    EXPECT_EQ(model.GetPlaybackRangeStackSize(), depth);
}

TEST_F(FrameCommands, SwitchingTheEditTargetIsHandledOneEventLater)
{
    ToggleSpy spy;
    frame->PushEventHandler(&spy);
    Command(&DrillFrame::OnCommandMisc, 1031);
    EXPECT_TRUE(spy.toggles.empty());
    EXPECT_TRUE(PumpUntil([&spy] { return !spy.toggles.empty(); }));
    ASSERT_FALSE(spy.toggles.empty());
    EXPECT_EQ(spy.toggles.front(), 1102);
    frame->PopEventHandler();
}

// The log names every command the window runs: a key of the accelerator table, which no menu item
// carries, and the commands the program sends itself, by a name of their own.
TEST_F(FrameCommands, TheLogNamesCommandsThatNoItemCarries)
{
    std::vector<int> ids = {zeq::command_id::kInit, zeq::command_id::kConvertForm};
    for (const wxAcceleratorEntry& entry : DrillFrame::GetAcceleratorEntries())
        ids.push_back(entry.GetCommand());
    for (const int id : ids)
    {
        zeq::test::LogCapture log;
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->NoteCommand(command);
        const std::string text = log.Text();
        const std::string named = " command " + std::to_string(id) + " \"";
        ASSERT_NE(text.find(named), std::string::npos) << text;
        EXPECT_NE(text.substr(text.find(named) + named.size(), 1), "\"")
            << "command " << id << " has no name";
    }
}

TEST_F(FrameCommands, SpeedAndLoopItemsSetTheTimelinesToggles)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    Command(&DrillFrame::OnSpeedToggle, 1219, true);
    EXPECT_TRUE(timeline->GetToggle(1219)->GetValue());
    EXPECT_FALSE(timeline->GetToggle(1220)->GetValue());
    EXPECT_EQ(roster->GetSpeedMode(), 1) << "slow";
    Command(&DrillFrame::OnSpeedToggle, 1220, true);
    EXPECT_FALSE(timeline->GetToggle(1219)->GetValue());
    EXPECT_TRUE(timeline->GetToggle(1220)->GetValue());
    EXPECT_EQ(roster->GetSpeedMode(), 2) << "fast";
    Command(&DrillFrame::OnSpeedToggle, 1220, false);
    EXPECT_FALSE(timeline->GetToggle(1219)->GetValue());
    EXPECT_FALSE(timeline->GetToggle(1220)->GetValue());
    EXPECT_EQ(roster->GetSpeedMode(), 0) << "normal";
    Command(&DrillFrame::OnLoopToggle, 1221, true);
    EXPECT_TRUE(timeline->IsLoopPlaybackOn());
    EXPECT_TRUE(timeline->GetToggle(1221)->GetValue());

    // An item whose mark the toolkit flipped from a state it showed before the flag changed
    // elsewhere (the drill replaced, the toggle pressed): one press is one flip of the flag as it
    // stands, and the mark then shows it.
    wxMenuBar* bar = frame->GetMenuBar();
    bar->Check(1221, false);
    Command(&DrillFrame::OnLoopToggle, 1221, true);
    EXPECT_FALSE(timeline->IsLoopPlaybackOn()) << "a press left looping on";
    EXPECT_FALSE(timeline->GetToggle(1221)->GetValue());
    EXPECT_FALSE(bar->IsChecked(1221));
    Command(&DrillFrame::OnSpeedToggle, 1219, true);
    bar->Check(1219, false);
    Command(&DrillFrame::OnSpeedToggle, 1219, true);
    EXPECT_EQ(roster->GetSpeedMode(), 0) << "a press left the tortoise on";
    EXPECT_FALSE(timeline->GetToggle(1219)->GetValue());
    EXPECT_FALSE(bar->IsChecked(1219));
    // The toggles alike: a press flips the speed as it stands, whatever the toggle showed.
    roster->SetPlaybackSpeedMode(2);
    wxCommandEvent hare(wxEVT_TOGGLEBUTTON, 1220);
    hare.SetEventObject(timeline->GetToggle(1220));
    timeline->GetToggle(1220)->SetValue(true);
    timeline->GetToggle(1220)->ProcessWindowEvent(hare);
    EXPECT_EQ(roster->GetSpeedMode(), 0) << "a press of the hare left the hare on";
    EXPECT_FALSE(timeline->GetToggle(1220)->GetValue());
}

// ---- Music ----

TEST_F(FrameCommands, LoadMusicStoresThePathOnlyWhenTheFileLoads)
{
    setList->SetProductionInfo(std::make_unique<ProductionInfo>());
    ProductionSegment* segment = setList->GetProductionInfo()->GetSegment(-1);
    ASSERT_NE(segment, nullptr);
    zeq::test::TempFolder folder;
    const wxString music = folder.File("song.wav");
    ASSERT_TRUE(zeq::test::WriteAudio(music.utf8_string(), zeq::test::kWav16, 48000, 2, 48000));

    // Cancelled: nothing stored.
    Command(&DrillFrame::OnLoadMedia, 1011);
    EXPECT_TRUE(segment->GetMusicPath().empty());
    ASSERT_EQ(prompts.FileRequests().size(), 1u);
    EXPECT_EQ(prompts.FileRequests()[0].title, "Choose a music file to open");

    prompts.ReplyToFileChooser(music);
    Command(&DrillFrame::OnLoadMedia, 1011);
    EXPECT_EQ(segment->GetMusicPath(), music);
    EXPECT_TRUE(DrillMediaCtrl::Instance()->IsLoaded());

    // A file that is not music: the message, and the stored path stays.
    const wxString text = folder.File("notes.wav");
    {
        wxFile file(text, wxFile::write);
        file.Write("not audio");
    }
    prompts.ReplyToFileChooser(text);
    Command(&DrillFrame::OnLoadMedia, 1011);
    EXPECT_EQ(segment->GetMusicPath(), music);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back().message, wxS("Warning: the file \"notes.wav\"\nCannot be opened."));
    setList->SetProductionInfo(nullptr);
}
} // namespace frame_commands_gui_test
