// The Canvas Editor tool (805) in the real main window: its panel's controls driven by the
// toolkit's own events, checked against the drill's field, the editor's private history and the
// drill's own history.
#include <cmath>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "drill/FieldGeometry.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "tools/ToolFixture.h"
#include "tools/editors/GridAlignData.h"
#include "tools/editors/ToolCEPanel.h"
#include "tools/editors/ToolCanvasEditor.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"
#include "undo/UndoAction.h"
#include "view/Gui.h"

namespace canvaseditorgui_test
{
using zeq::test::ReadFileBytes;
using zeq::test::RunPending;
using zeq::test::WaitUntil;

// Colours go through the field's floats: each channel within one step.
bool Near(const wxColour& a, const wxColour& b)
{
    // The channels are widened to int before subtracting, so 10 - 11 is -1 and does not wrap. A
    // channel of 90 matches 89 to 91. Alpha is not compared.
    return std::abs(a.Red() - b.Red()) <= 1 && std::abs(a.Green() - b.Green()) <= 1 &&
           std::abs(a.Blue() - b.Blue()) <= 1;
}
// A drill edit that counts how often it is undone or redone.
class CountingAction : public UndoAction
{
public:
    // Only a reference is kept, so the counter has to outlive any undo or redo of this action.
    explicit CountingAction(int& runs) : runs(runs) {}
    void HandleUndo() override { ++runs; }

private:
    int& runs;
};

// What a test compares to see that nothing of the field changed.
struct FieldState
{
    int type;
    float width, depth, hash;
    float majorWidth, majorDepth;
    int minorWidth, minorDepth;
    wxString path;
    // Only the canvas colour is part of the state. A change to one of the other four colours does
    // not make two states differ.
    unsigned long canvasColour;
    // Floats are compared exactly, which is right here: a field that was left alone holds the very
    // same values.
    bool operator==(const FieldState&) const = default;
};

// Runs the editor against a known field, 360 by 160 feet with the college preset. Two histories
// are in play: Undo() is the drill's, History() is the one owned by the open panel. A test may
// prepare the field first, then calls Open(), acts on the panel's controls and checks the field,
// the panel and both histories. The helpers that reach the panel go through the open tool, so they
// work only while the editor is open. Frame commands 5007 and 5008 are undo and redo.
class CanvasEditor : public zeq::test::ToolFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first, because Field() reaches the field through the running view.
        ToolFixture::SetUp();
        FieldGeometry& field = Field();
        field.ResetField();
        field.SetGridAlignWidthType(FieldGeometry::kAlignWidthCentre, false);
        field.SetGridAlignDepthType(FieldGeometry::kAlignFrontSideline, false);
        field.GetNumbering() = CanvasGridNumbering();
    }
    void TearDown() override
    {
        // Nothing may ask about unsaved canvas edits while the fixture closes the tool.
        Field().SetFieldPath("NONE");
        ToolFixture::TearDown();
        // Reset last, once the editor is closed and can no longer write to the field.
        Field().ResetField();
    }

    static FieldGeometry& Field() { return GetGui()->GetFieldGeometry(); }
    static FieldState State()
    {
        FieldGeometry& f = Field();
        // The values are matched to FieldState's members by position, so both lists must keep the
        // same order.
        return {f.GetFieldType(),
                f.GetCanvasWidthFeet(),
                f.GetCanvasDepthFeet(),
                f.GetHashOffset(),
                f.GetMajorGridDistance(FieldGeometry::kWidth),
                f.GetMajorGridDistance(FieldGeometry::kDepth),
                f.GetMinorWidthDivisions(),
                f.GetMinorDepthDivisions(),
                f.GetFieldPath(),
                f.GetCanvasColour(FieldGeometry::kColourCanvas).GetRGB()};
    }
    void Open()
    {
        ASSERT_TRUE(OpenTool(ToolCanvasEditor::kToolId));
        ASSERT_NE(Panel(), nullptr);
    }
    static ToolCEPanel* Panel() { return PanelAs<ToolCEPanel>(); }
    // Looked up afresh on each call, since a reopened editor has a new, empty history. Don't hold
    // on to the reference across a close.
    static UndoSingleton& History() { return *Panel()->GetUndoHistory(); }
    static mySpinCtrl* Spin(int id) { return Panel()->GetSpin(id); }
    static void ChooseIn(wxChoice* choice, const wxString& entry)
    {
        // Entries are found by their text because positions shift: the depth alignment list has
        // six entries on a preset and four on a custom canvas.
        const int index = choice->FindString(entry);
        ASSERT_NE(index, wxNOT_FOUND) << entry;
        Choose(choice, index, wxEVT_CHOICE);
    }
    static void Pick(int colourId, const wxColour& colour)
    {
        wxColourPickerCtrl* picker = Panel()->GetColourPicker(colourId);
        picker->SetColour(colour);
        // Setting the colour from code sends no event, so the one a user's pick would raise is
        // built and sent by hand. Without it the panel would not hear of the change.
        wxColourPickerEvent changed(picker, picker->GetId(), colour);
        picker->GetEventHandler()->ProcessEvent(changed);
        RunPending();
    }
    static std::vector<wxString> Entries(wxChoice* choice)
    {
        std::vector<wxString> out;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            out.push_back(choice->GetString(i));
        return out;
    }
    static std::vector<int> AlignTypes(wxChoice* choice)
    {
        std::vector<int> out;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            out.push_back(static_cast<GridAlignData*>(choice->GetClientObject(i))->GetType());
        return out;
    }
    static std::pair<int, int> Shown(int feetId, int inchesId)
    {
        return {Spin(feetId)->GetValue(), Spin(inchesId)->GetValue()};
    }
    // A custom canvas saved to a file of the run's folder, so that edits to it count as unsaved.
    wxString SavedCustomCanvas()
    {
        // The type is set before saving, so the file holds the custom canvas and the field then
        // remembers that file's path.
        Field().SetFieldType(FieldGeometry::kCustom, true);
        const wxString path = folder.File("custom.cnv");
        EXPECT_TRUE(Field().SaveField(path));
        return path;
    }
    // Toolbar buttons carry the id of their frame command, so 5007 finds the undo button.
    static wxWindow* ToolbarButton(int id) { return Frame()->GetMainToolbar()->FindWindow(id); }

    // Answers are queued here before the click that opens a dialog, and the requests are kept so a
    // test can count and read them.
    ScriptedPromptService prompts;
    zeq::test::TempFolder folder;
};

TEST_F(CanvasEditor, ThePrivateHistoryTakesUndoWhileTheEditorIsOpen)
{
    int drillUndos = 0;
    // This entry is the bait: if undo reached the drill while the editor is open, the counter
    // would rise.
    Undo().AddUndo(new CountingAction(drillUndos));
    const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
    Open();
    EXPECT_TRUE(CurrentTool()->HasOwnUndoList());

    // An empty private history: the command is handled and the drill is left alone.
    FrameCommand(5007);
    FrameCommand(5008);
    EXPECT_EQ(drillUndos, 0);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_EQ(Undo().GetRedoCount(), 0);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), sets);
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), kPerformers);
    // True means the command was dealt with, even though there was nothing to undo. This keeps it
    // from passing on to the drill.
    EXPECT_TRUE(CurrentTool()->Undo());

    // The buttons follow the private history.
    Frame()->UpdateUndoRedoButtons();
    // The drill has one step to undo, so a disabled button shows that the private history was
    // asked.
    EXPECT_FALSE(ToolbarButton(5007)->IsEnabled());
    Pick(FieldGeometry::kColourCanvas, *wxRED);
    Frame()->UpdateUndoRedoButtons();
    EXPECT_TRUE(ToolbarButton(5007)->IsEnabled());
    EXPECT_FALSE(ToolbarButton(5008)->IsEnabled());
    FrameCommand(5007);
    EXPECT_NE(Field().GetCanvasColour(FieldGeometry::kColourCanvas), *wxRED);
    // The buttons were not refreshed by hand this time: the undo command does it.
    EXPECT_FALSE(ToolbarButton(5007)->IsEnabled());
    EXPECT_TRUE(ToolbarButton(5008)->IsEnabled());
    FrameCommand(5008);
    EXPECT_EQ(Field().GetCanvasColour(FieldGeometry::kColourCanvas), *wxRED);
    EXPECT_EQ(drillUndos, 0);

    // Another tool: the drill's history again.
    ASSERT_TRUE(OpenTool(ToolSingleton::kCameraTool));
    Frame()->UpdateUndoRedoButtons();
    EXPECT_TRUE(ToolbarButton(5007)->IsEnabled());
    FrameCommand(5007);
    // The drill's own edit is undone only now, with the editor closed, and the counter goes from 0
    // to 1.
    EXPECT_EQ(drillUndos, 1);

    // Reopened, the editor starts with an empty history.
    Open();
    Frame()->UpdateUndoRedoButtons();
    EXPECT_FALSE(Panel()->CanUndo());
    EXPECT_FALSE(ToolbarButton(5007)->IsEnabled());
}

TEST_F(CanvasEditor, ThePanelShowsTheFieldAndRunsNoHandlerWhenBuilt)
{
    Field().SetFieldType(FieldGeometry::kCustom, true);
    ASSERT_TRUE(Field().SetFieldSize(300.0f, 120.0f));
    Field().SetCanvasColour(FieldGeometry::kColourCanvas, *wxRED);
    // Taken before opening, so anything the panel writes while it fills its controls will show up.
    const FieldState before = State();
    Open();

    EXPECT_EQ(Shown(ToolCEPanel::kWidthFeet, ToolCEPanel::kWidthInches), std::make_pair(300, 0));
    EXPECT_EQ(Shown(ToolCEPanel::kDepthFeet, ToolCEPanel::kDepthInches), std::make_pair(120, 0));
    EXPECT_EQ(Panel()->GetColourPicker(FieldGeometry::kColourCanvas)->GetColour(), *wxRED);
    EXPECT_EQ(State(), before);
    // Filling a spin or picker must not run its handler. If one ran, it could write back to the
    // field or leave a step in the history.
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0);

    const std::vector<wxString> presets = {"College Football", "High School Football", "Perfect College",
                                           "Perfect HS",       "Pro Football",         "Custom"};
    EXPECT_EQ(Entries(Panel()->GetPresetChoice()), presets);
    EXPECT_EQ(Panel()->GetPresetChoice()->GetStringSelection(), "Custom");
    // Freshly built: the division spins are off, the distance spins on.
    EXPECT_FALSE(Spin(ToolCEPanel::kMajorWidthDivisions)->IsEnabled());
    EXPECT_FALSE(Spin(ToolCEPanel::kMajorDepthDivisions)->IsEnabled());
    EXPECT_TRUE(Spin(ToolCEPanel::kMajorWidthFeet)->IsEnabled());
    // The labels read as written, misspelling included.
    EXPECT_EQ(Panel()->GetNumberingDescendingRadio()->GetLabelText()->GetLabel(), "Decesnding");
    EXPECT_EQ(CurrentTool()->GetPanel()->GetSectionHeader(3)->GetLabel(), "Numbering");

    // Spin id 2 is the width; header id 2 folds only the grid section.
    TypeInt(ToolCEPanel::kWidthFeet, 310);
    // Spins and section headers number their ids separately, and 2 is used by both. Typing reaches
    // the width, and the click below must reach only the fold.
    EXPECT_FLOAT_EQ(Field().GetCanvasWidthFeet(), 310.0f);
    const int steps = History().GetUndoCount();
    ClickOn(Panel()->GetSectionHeader(2));
    EXPECT_FALSE(Panel()->GetSpin(ToolCEPanel::kMajorWidthFeet)->IsShown());
    EXPECT_TRUE(Panel()->GetSpin(ToolCEPanel::kWidthFeet)->IsShown());
    EXPECT_TRUE(Panel()->GetNumberingTypeChoice()->IsShown());
    // A header click taken for the width spin would have added a step.
    EXPECT_EQ(History().GetUndoCount(), steps);
    EXPECT_FLOAT_EQ(Field().GetCanvasWidthFeet(), 310.0f);
    ClickOn(Panel()->GetSectionHeader(2));
    EXPECT_TRUE(Panel()->GetSpin(ToolCEPanel::kMajorWidthFeet)->IsShown());
}

TEST_F(CanvasEditor, AWidthChangeMakesACustomCanvasThatOneUndoTakesBack)
{
    Field().SetGridDistanceBetweenMajorLines(10.0f, FieldGeometry::kWidthAxisId);
    Field().SerGridDivisionsBetweenMajorLines(2, FieldGeometry::kWidthAxisId);
    Open();
    // Numbering belongs to custom canvases. It is off for a preset and comes on once the width
    // edit below turns the field into a custom one.
    EXPECT_FALSE(Panel()->GetNumberingTypeChoice()->IsEnabled());
    EXPECT_EQ(AlignTypes(Panel()->GetAlignDepthChoice()), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    TypeInt(ToolCEPanel::kWidthFeet, 100);
    TypeInt(ToolCEPanel::kWidthInches, 6);
    EXPECT_EQ(Field().GetFieldType(), FieldGeometry::kCustom);
    // 100 feet 6 inches is 100.5 feet. The stored size is half of that in tens of feet: 50.25 / 10
    // = 5.025.
    EXPECT_FLOAT_EQ(Field().GetFieldSize().v[0], 5.025f);
    EXPECT_FLOAT_EQ(Field().GetCanvasDepthFeet(), 160.0f);
    EXPECT_EQ(Shown(ToolCEPanel::kWidthFeet, ToolCEPanel::kWidthInches), std::make_pair(100, 6));
    EXPECT_EQ(Panel()->GetPresetChoice()->GetStringSelection(), "Custom");
    EXPECT_TRUE(Panel()->GetNumberingTypeChoice()->IsEnabled());
    EXPECT_EQ(Entries(Panel()->GetAlignDepthChoice()), (std::vector<wxString>{"Front", "Center", "Back", "Custom"}));
    // Types 1 and 3 drop out on a custom canvas, so from the second entry on the list position no
    // longer equals the type.
    EXPECT_EQ(AlignTypes(Panel()->GetAlignDepthChoice()), (std::vector<int>{0, 2, 4, 5}));
    // Feet and inches are separate edits and so two steps, which is why undo runs twice below.
    // Only the second brings the preset back.
    EXPECT_EQ(History().GetUndoCount(), 2);

    FrameCommand(5007);
    FrameCommand(5007);
    EXPECT_EQ(Field().GetFieldType(), FieldGeometry::kCollegeFootball);
    EXPECT_FLOAT_EQ(Field().GetCanvasWidthFeet(), 360.0f);
    // Undo returns to the preset's own grid, 7.5 feet with 4 divisions, and not to the 10 and 2
    // set before the editor opened.
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(FieldGeometry::kWidth), 7.5f);
    EXPECT_EQ(Field().GetMinorWidthDivisions(), 4);
    EXPECT_EQ(Panel()->GetPresetChoice()->GetStringSelection(), "College Football");
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(CanvasEditor, AZeroWidthOrDepthChangesNothing)
{
    Open();
    const FieldState before = State();
    TypeInt(ToolCEPanel::kWidthFeet, 0);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetUndoCount(), 0);
    // The spin goes back to the field's value, or it would show 0 beside a field still 360 feet
    // wide.
    EXPECT_EQ(Shown(ToolCEPanel::kWidthFeet, ToolCEPanel::kWidthInches), std::make_pair(360, 0));
    TypeInt(ToolCEPanel::kDepthFeet, 0);
    // The same snapshot serves for both tries, as the refused width left the state as it was.
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Shown(ToolCEPanel::kDepthFeet, ToolCEPanel::kDepthInches), std::make_pair(160, 0));
}

TEST_F(CanvasEditor, PresetsAskBeforeUnsavedEditsOfACanvasFileAreLost)
{
    const wxString path = SavedCustomCanvas();
    Open();
    // The edit matters only because this canvas has a file. The same kind of pick without one
    // raises no question further down.
    Pick(FieldGeometry::kColourHash, *wxBLUE);
    ASSERT_TRUE(Panel()->HasUnsavedChanges());

    prompts.ReplyToMessage(wxCANCEL);
    ChooseIn(Panel()->GetPresetChoice(), "Pro Football");
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].message, "Warning: Some changes have not been saved,\nwould you like to save them now?");
    // The mask drops other style flags, so only the buttons and the icon are pinned.
    EXPECT_EQ(prompts.Messages()[0].style & (wxYES_NO | wxCANCEL | wxICON_EXCLAMATION),
              wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
    EXPECT_EQ(Field().GetFieldType(), FieldGeometry::kCustom);
    EXPECT_EQ(Field().GetFieldPath(), path);
    // The list already showed the new preset when the question came up, so a cancel has to put the
    // old entry back.
    EXPECT_EQ(Panel()->GetPresetChoice()->GetStringSelection(), "Custom");

    prompts.ReplyToMessage(wxNO);
    ChooseIn(Panel()->GetPresetChoice(), "Pro Football");
    EXPECT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(Field().GetFieldType(), FieldGeometry::kNflFootball);
    // Answering no drops the link to the file and leaves the file itself on disk.
    EXPECT_EQ(Field().GetFieldPath(), "NONE");
    EXPECT_FALSE(ReadFileBytes(path).empty());

    // A canvas without a file never asks.
    ChooseIn(Panel()->GetPresetChoice(), "Custom");
    Pick(FieldGeometry::kColourHash, *wxGREEN);
    ChooseIn(Panel()->GetPresetChoice(), "College Football");
    // Messages are counted over the whole test, so 2 means that this edit of a canvas without a
    // file raised none.
    EXPECT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(Field().GetFieldType(), FieldGeometry::kCollegeFootball);
}

TEST_F(CanvasEditor, AVanishedCanvasFileAsksWithoutEditsAndNoAtCloseLetsTheFileGo)
{
    const wxString path = SavedCustomCanvas();
    Open();
    EXPECT_FALSE(Panel()->HasUnsavedChanges());
    // Nothing was edited, so the missing file alone is what makes the editor ask.
    ASSERT_TRUE(wxRemoveFile(path));

    // Cancel at close keeps the editor open.
    prompts.ReplyToMessage(wxCANCEL);
    // A cancel refuses the close, so the other tool cannot open and the editor stays current.
    EXPECT_FALSE(OpenTool(ToolSingleton::kCameraTool));
    EXPECT_EQ(Harness().CurrentId(), ToolCanvasEditor::kToolId);
    ASSERT_EQ(prompts.Messages().size(), 1u);

    prompts.ReplyToMessage(wxNO);
    EXPECT_TRUE(OpenTool(ToolSingleton::kCameraTool));
    EXPECT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(Field().GetFieldPath(), "NONE");
    // Answering no lets go of the path only. The canvas keeps its custom type and does not fall
    // back to a preset.
    EXPECT_EQ(Field().GetFieldType(), FieldGeometry::kCustom);

    // Reopened and closed again: nothing to ask.
    Open();
    // With the path at "NONE" the editor closes without a question, and the message count stays at
    // 2.
    EXPECT_TRUE(OpenTool(ToolSingleton::kCameraTool));
    EXPECT_EQ(prompts.Messages().size(), 2u);
}

TEST_F(CanvasEditor, YesAtThePromptSavesBeforeThePresetApplies)
{
    SavedCustomCanvas();
    Open();
    TypeInt(ToolCEPanel::kDepthFeet, 150);
    // The name has no extension on purpose: the save adds ".cnv" itself.
    const wxString saved = folder.File("answered");
    prompts.ReplyToMessage(wxYES);
    // Yes leads on to the save dialog, so both answers must be waiting before the preset is
    // chosen.
    prompts.ReplyToFileChooser(saved);
    // The save has to come before the preset takes effect. The other way round, the file would
    // hold the high school canvas and not the 150 foot depth read back below.
    ChooseIn(Panel()->GetPresetChoice(), "High School Football");
    EXPECT_EQ(Field().GetFieldType(), FieldGeometry::kHighSchoolFootball);
    ASSERT_TRUE(wxFileExists(saved + ".cnv"));
    EXPECT_EQ(prompts.FileRequests().back().title, "Save Field As");

    // What was saved is the edited canvas.
    prompts.ReplyToFileChooser(saved + ".cnv");
    ClickOn(Panel()->GetLoadCanvasButton());
    EXPECT_EQ(Field().GetFieldType(), FieldGeometry::kCustom);
    EXPECT_FLOAT_EQ(Field().GetCanvasDepthFeet(), 150.0f);
    // A loaded canvas starts with an empty history, since the old steps belong to the canvas it
    // replaced.
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_FALSE(Panel()->HasUnsavedChanges());
}

TEST_F(CanvasEditor, DamagedCanvasFilesChangeNothingAndAGoodLoadClearsTheHistory)
{
    Open();
    TypeInt(ToolCEPanel::kWidthFeet, 200);
    const FieldState before = State();
    ASSERT_EQ(History().GetUndoCount(), 1);
    const std::string damaged[] = {"tools/canvas/truncated-record.cnv", "tools/canvas/empty.cnv",
                                   "tools/canvas/foreign-drill-json.cnv",
                                   "drill/field/field-record-newer-version-12.cnv"};
    for (const std::string& file : damaged)
    {
        SCOPED_TRACE(file);
        // The count is taken per file so that exactly one more message is expected. The edited
        // canvas has no file yet, so no question about saving comes first.
        const std::size_t shown = prompts.Messages().size();
        prompts.ReplyToFileChooser(wxString::FromUTF8(zeq::test::FixturePath(file)));
        prompts.ReplyToMessage(wxOK);
        ClickOn(Panel()->GetLoadCanvasButton());
        ASSERT_EQ(prompts.Messages().size(), shown + 1);
        // The message names the file without its folders, such as "empty.cnv".
        EXPECT_NE(prompts.Messages().back().message.Find(wxFileName(file).GetFullName()), wxNOT_FOUND);
        // A load is all or nothing: a record read only in part must leave no value behind in the
        // field.
        EXPECT_EQ(State(), before);
        EXPECT_EQ(History().GetUndoCount(), 1);
    }

    // A cancelled dialog keeps the history; a good file empties it.
    ClickOn(Panel()->GetLoadCanvasButton());
    EXPECT_EQ(History().GetUndoCount(), 1);
    const wxString good = folder.File("good.cnv");
    // Saving gives the field a path, so the next edit counts as unsaved and the load has to ask
    // first. The file holds 200 by 160 feet.
    ASSERT_TRUE(Field().SaveField(good));
    TypeInt(ToolCEPanel::kDepthFeet, 90);
    ASSERT_TRUE(Panel()->HasUnsavedChanges());
    // The question about saving comes before the file dialog. After a no, the 90 foot depth is
    // given up and the load brings back 160.
    prompts.ReplyToMessage(wxNO);
    prompts.ReplyToFileChooser(good);
    ClickOn(Panel()->GetLoadCanvasButton());
    EXPECT_FLOAT_EQ(Field().GetCanvasDepthFeet(), 160.0f);
    EXPECT_FLOAT_EQ(Field().GetCanvasWidthFeet(), 200.0f);
    EXPECT_EQ(Field().GetFieldPath(), good);
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(CanvasEditor, AFailedSaveIsShownKeepsTheOldFileAndTheHistoryUnsaved)
{
    const wxString path = SavedCustomCanvas();
    const std::string old = ReadFileBytes(path);
    Open();
    // The edit makes the new contents differ from the old, so both a kept file and a replaced one
    // can be told apart later.
    Pick(FieldGeometry::kColourCanvas, *wxRED);

    // The disk fills up part-way through the new file.
    prompts.ReplyToFileChooser(path);
    prompts.ReplyToMessage(wxOK);
    // The limit covers only the click inside the lambda, so the later save to the same path can
    // succeed.
    zeq::test::WithFileSizeLimit(64, [&] {
        ClickOn(Panel()->GetSaveCanvasButton());
        return true;
    });
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].message.Find("Could not save the canvas file"), wxNOT_FOUND);
    // Identical bytes mean that the old file is replaced only by a complete new one. Writing
    // straight over it would have left a cut-off canvas.
    EXPECT_EQ(ReadFileBytes(path), old);
    // A failed save must not mark the history saved, or closing the editor would drop the edits
    // without asking.
    EXPECT_FALSE(History().IsSaved());
    EXPECT_TRUE(Panel()->HasUnsavedChanges());

    // No folder to write into.
    prompts.ReplyToFileChooser(path + "/inside.cnv");
    prompts.ReplyToMessage(wxOK);
    ClickOn(Panel()->GetSaveCanvasButton());
    EXPECT_EQ(prompts.Messages().size(), 2u);
    EXPECT_FALSE(History().IsSaved());

    // A save that works marks the history saved.
    prompts.ReplyToFileChooser(path);
    ClickOn(Panel()->GetSaveCanvasButton());
    EXPECT_EQ(prompts.Messages().size(), 2u);
    EXPECT_TRUE(History().IsSaved());
    EXPECT_NE(ReadFileBytes(path), old);
    EXPECT_FALSE(Panel()->HasUnsavedChanges());
}

TEST_F(CanvasEditor, AlignmentShowsOffsetsFromTheLeftEndAndTheFrontSideline)
{
    Open();
    // Offsets are measured from the left end of a canvas 360 feet wide, so the centre is 360 / 2 =
    // 180.
    const std::pair<const char*, int> widths[] = {{"Left", 0}, {"Center", 180}, {"Right", 360}};
    for (const auto& [entry, feet] : widths)
    {
        ChooseIn(Panel()->GetAlignWidthChoice(), entry);
        EXPECT_EQ(Shown(ToolCEPanel::kAlignWidthFeet, ToolCEPanel::kAlignWidthInches), std::make_pair(feet, 0));
    }
    EXPECT_EQ(Field().GetGridAlignWidthType(), FieldGeometry::kAlignRightEnd);

    ChooseIn(Panel()->GetPresetChoice(), "Custom");
    TypeInt(ToolCEPanel::kAlignDepthFeet, 10);
    // The spin counts from the front sideline, but the field stores the distance from the centre
    // in tens of feet: (10 - 80) / 10 = -7.
    EXPECT_FLOAT_EQ(Field().GetGridAlignment(FieldGeometry::kDepth), -7.0f);
    // A typed offset is no longer one of the named places, so type and list both switch to the
    // custom entry.
    EXPECT_EQ(Field().GetGridAlignDepthType(), FieldGeometry::kAlignDepthOffset);
    EXPECT_EQ(Panel()->GetAlignDepthChoice()->GetStringSelection(), "Custom");
    // "Back" on a custom canvas carries its type, not its place in the list.
    ChooseIn(Panel()->GetAlignDepthChoice(), "Back");
    // "Back" is at position 2 of the short list but has type 4. Taken as a type, the position
    // would mean "Center".
    EXPECT_EQ(Field().GetGridAlignDepthType(), FieldGeometry::kAlignBackSideline);
    EXPECT_EQ(Shown(ToolCEPanel::kAlignDepthFeet, ToolCEPanel::kAlignDepthInches), std::make_pair(160, 0));
    // Only the preset is a step of the history.
    EXPECT_EQ(History().GetUndoCount(), 1);
}

TEST_F(CanvasEditor, MajorDistancesByMeasurementOrByDivisionsAndMinorDivisionsUndoOneStepEach)
{
    Open();
    // Distance spins answer only while measuring.
    ClickOn(Panel()->GetMajorWidthByDivisionsRadio()->GetControl());
    EXPECT_FALSE(Spin(ToolCEPanel::kMajorWidthFeet)->IsEnabled());
    EXPECT_TRUE(Spin(ToolCEPanel::kMajorWidthDivisions)->IsEnabled());
    // The spin is disabled, so the value and its event are forced in directly. The handler itself
    // must turn the value down while the width goes by divisions.
    Panel()->GetSpin(ToolCEPanel::kMajorWidthFeet)->SetValue(20);
    wxSpinEvent ignored(wxEVT_SPINCTRL, ToolCEPanel::kMajorWidthFeet);
    Panel()->GetEventHandler()->ProcessEvent(ignored);
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(FieldGeometry::kWidth), 7.5f);

    TypeInt(ToolCEPanel::kMajorWidthDivisions, 7);
    // 360 feet over 7 divisions is 51.43 feet. The 0.43 left over is about 5.1 inches, shown as 5.
    EXPECT_NEAR(Field().GetMajorGridDistance(FieldGeometry::kWidth), 51.43f, 0.01f);
    EXPECT_EQ(Shown(ToolCEPanel::kMajorWidthFeet, ToolCEPanel::kMajorWidthInches), std::make_pair(51, 5));
    EXPECT_EQ(Spin(ToolCEPanel::kMajorWidthDivisions)->GetValue(), 7);

    TypeInt(ToolCEPanel::kMajorDepthFeet, 10);
    // Only the feet were typed. The 6 inches of the former 7.5 feet stay, which makes 10 feet 6
    // inches.
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(FieldGeometry::kDepth), 10.5f);
    TypeInt(ToolCEPanel::kMinorDepthDivisions, 3);
    EXPECT_EQ(Field().GetMinorDepthDivisions(), 3);
    // Three values changed, three steps. Switching to divisions and the ignored event recorded
    // none.
    EXPECT_EQ(History().GetUndoCount(), 3);

    FrameCommand(5007);
    EXPECT_EQ(Field().GetMinorDepthDivisions(), 4);
    FrameCommand(5007);
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(FieldGeometry::kDepth), 7.5f);
    FrameCommand(5007);
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(FieldGeometry::kWidth), 7.5f);
    // The undo also refreshes the spins: 7.5 feet reads as 7 feet 6 inches again.
    EXPECT_EQ(Shown(ToolCEPanel::kMajorWidthFeet, ToolCEPanel::kMajorWidthInches), std::make_pair(7, 6));
}

TEST_F(CanvasEditor, EachColourIsOneStepAndResetColorsIsOne)
{
    Open();
    const int ids[] = {FieldGeometry::kColourCanvas, FieldGeometry::kColourMajor, FieldGeometry::kColourHash,
                       FieldGeometry::kColourMinor, FieldGeometry::kColourStep};
    // The two arrays are matched by index: chosen[3] goes to the minor lines and chosen[4] to the
    // steps.
    const wxColour chosen[] = {wxColour(10, 20, 30), wxColour(40, 50, 60), wxColour(70, 80, 90),
                               wxColour(100, 110, 120), wxColour(130, 140, 150)};
    for (std::size_t i = 0; i < std::size(ids); ++i)
    {
        Pick(ids[i], chosen[i]);
        EXPECT_TRUE(Near(Field().GetCanvasColour(ids[i]), chosen[i])) << ids[i];
        EXPECT_EQ(History().GetUndoCount(), static_cast<int>(i + 1));
    }
    ClickOn(Panel()->GetResetColorsButton());
    // Five picks and one reset make six, although the reset touches several colours at once.
    EXPECT_EQ(History().GetUndoCount(), 6);
    EXPECT_EQ(Field().GetCanvasColour(FieldGeometry::kColourHash), *wxWHITE);
    EXPECT_EQ(Panel()->GetColourPicker(FieldGeometry::kColourHash)->GetColour(), *wxWHITE);
    // One undo must return all five colours, in the field and in the pickers alike.
    FrameCommand(5007);
    for (std::size_t i = 0; i < std::size(ids); ++i)
    {
        EXPECT_TRUE(Near(Field().GetCanvasColour(ids[i]), chosen[i])) << ids[i];
        EXPECT_TRUE(Near(Panel()->GetColourPicker(ids[i])->GetColour(), chosen[i])) << ids[i];
    }
    // The last pick, alone.
    FrameCommand(5007);
    EXPECT_FALSE(Near(Field().GetCanvasColour(FieldGeometry::kColourStep), chosen[4]));
    // The second undo reaches back only to the fifth pick, so the fourth is still in place.
    EXPECT_TRUE(Near(Field().GetCanvasColour(FieldGeometry::kColourMinor), chosen[3]));
}

TEST_F(CanvasEditor, NumberingEditsTheShownSideAndHidesNumberRowsForLetters)
{
    // The numbering controls answer only on a custom canvas, so the type is set before opening.
    Field().SetFieldType(FieldGeometry::kCustom, true);
    Open();
    // This refers to the field's live record, so edits made through the panel show up here without
    // reading it again.
    CanvasGridNumbering& numbering = Field().GetNumbering();
    ASSERT_TRUE(numbering.widthNumbering.IsLetters());
    // Letters have no starting value, increment or direction, so those rows are hidden until the
    // type is "Numbers".
    EXPECT_FALSE(Spin(ToolCEPanel::kNumberingStart)->IsShown());
    EXPECT_FALSE(Panel()->GetNumberingAscendingRadio()->GetControl()->IsShown());

    // Front: the width record.
    ChooseIn(Panel()->GetNumberingTypeChoice(), "Numbers");
    EXPECT_EQ(numbering.widthNumbering.type, CanvasGridNumberingSide::kNumbers);
    EXPECT_TRUE(Spin(ToolCEPanel::kNumberingStart)->IsShown());
    TypeInt(ToolCEPanel::kNumberingIncrement, 5);
    EXPECT_EQ(numbering.widthNumbering.increment, 5);

    // Side: the depth record.
    ClickOn(Panel()->GetNumberingSideRadio()->GetControl());
    EXPECT_EQ(Panel()->GetNumberingSide(), 0);
    // Switching sides loads the other record into the same controls. The 5 typed for the front
    // must not carry over.
    EXPECT_EQ(Spin(ToolCEPanel::kNumberingIncrement)->GetValue(), numbering.depthNumbering.increment);
    TypeInt(ToolCEPanel::kNumberingStart, 12);
    ClickOn(Panel()->GetNumberingDescendingRadio()->GetControl());
    ClickOn(Panel()->GetNumberingCenteredCheck()->GetControl());
    EXPECT_EQ(numbering.depthNumbering.startingValue, 12);
    EXPECT_FALSE(numbering.depthNumbering.ascending);
    EXPECT_TRUE(numbering.depthNumbering.center);
    // The width record stays as it was, which shows that the last three edits went only to the
    // side being shown.
    EXPECT_EQ(numbering.widthNumbering.startingValue, 0);
    EXPECT_TRUE(numbering.widthNumbering.ascending);
    // Only the depth side turns to letters. The width side still has numbers, so its rows return
    // when the front is shown again.
    ChooseIn(Panel()->GetNumberingTypeChoice(), "Letters");
    EXPECT_FALSE(Spin(ToolCEPanel::kNumberingStart)->IsShown());
    EXPECT_FALSE(Spin(ToolCEPanel::kNumberingIncrement)->IsShown());
    // Folding and unfolding the section keeps the rows hidden.
    ClickOn(Panel()->GetSectionHeader(3));
    ClickOn(Panel()->GetSectionHeader(3));
    EXPECT_TRUE(WaitUntil([] { return Panel()->GetNumberingTypeChoice()->IsShown(); }));
    // Whatever is still queued after the unfolding runs first, so a row shown late would be
    // caught.
    RunPending();
    EXPECT_FALSE(Spin(ToolCEPanel::kNumberingStart)->IsShown());

    ClickOn(Panel()->GetNumberingFrontRadio()->GetControl());
    EXPECT_EQ(Spin(ToolCEPanel::kNumberingIncrement)->GetValue(), 5);
    EXPECT_TRUE(Spin(ToolCEPanel::kNumberingStart)->IsShown());
    // Numbering, like alignment and the floor image, is no step of the history.
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(CanvasEditor, AFloorImageThatDoesNotLoadIsReportedAndChangesNothing)
{
    Open();
    const wxString bad = folder.File("broken.png");
    zeq::test::WriteFileBytes(bad, "not a picture");
    // A failed load must leave the setting alone whichever way it stood, so both cases run.
    for (bool using_ : {false, true})
    {
        Field().SetUsingTexture(using_);
        // The flag was set on the field directly, past the panel, so the check box has to be
        // brought in line before the click.
        Panel()->UpdateToolDisplay();
        const std::size_t shown = prompts.Messages().size();
        prompts.ReplyToFileChooser(bad);
        prompts.ReplyToMessage(wxOK);
        ClickOn(Panel()->GetLoadImageMapButton());
        EXPECT_EQ(prompts.Messages().size(), shown + 1);
        EXPECT_EQ(Field().IsUsingTexture(), using_);
        EXPECT_EQ(Panel()->GetUseImageMapCheck()->GetValue(), using_);
    }

    const wxString good = folder.File("floor.png");
    wxImage picture(8, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), 200, 10, 10);
    // Writing a PNG needs the toolkit's PNG handler to be registered. The test stops here if it is
    // not.
    ASSERT_TRUE(picture.SaveFile(good, wxBITMAP_TYPE_PNG));
    // The image is switched off first, so that its being in use afterwards is the work of the
    // load.
    Field().SetUsingTexture(false);
    prompts.ReplyToFileChooser(good);
    ClickOn(Panel()->GetLoadImageMapButton());
    EXPECT_EQ(prompts.FileRequests().back().title, "Choose an Image to Open");
    EXPECT_TRUE(Field().IsUsingTexture());
    EXPECT_EQ(Panel()->GetImageMapNameText()->GetLabel(), "floor.png");
    EXPECT_TRUE(Panel()->GetUseImageMapCheck()->GetValue());
    ClickOn(Panel()->GetUseImageMapCheck()->GetControl());
    EXPECT_FALSE(Field().IsUsingTexture());
    ClickOn(Panel()->GetClearImageMapButton());
    EXPECT_TRUE(Field().GetTexturePath().empty());
    EXPECT_EQ(Panel()->GetImageMapNameText()->GetLabel(), "");
    // Loading, switching off and clearing the image all bypass the private history, so undo does
    // not bring an image back.
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(CanvasEditor, TheEditorOpensInItsOwnTwoDViewAndClosesBackToTwoD)
{
    // The tool's id doubles as its menu command, so this opens the editor through the main window
    // and not through the test harness.
    FrameCommand(ToolCanvasEditor::kToolId);
    ASSERT_EQ(Harness().CurrentId(), ToolCanvasEditor::kToolId);
    ASSERT_NE(Panel(), nullptr);
    // The editor has view mode 703 to itself, while the toolbar keeps the 2D button, 702, pressed.
    EXPECT_EQ(Frame()->GetViewMode(), 703);
    EXPECT_TRUE(Frame()->GetToggleToolbar()->GetToggle(702));
    ASSERT_TRUE(OpenTool(ToolSingleton::kCameraTool));
    // Closing has to leave the editor's own mode, or the next tool would work in a view meant for
    // the canvas alone.
    EXPECT_EQ(Frame()->GetViewMode(), 702);
    EXPECT_TRUE(Frame()->GetToggleToolbar()->GetToggle(702));
    EXPECT_FALSE(Frame()->GetToggleToolbar()->GetToggle(701));
}
} // namespace canvaseditorgui_test
