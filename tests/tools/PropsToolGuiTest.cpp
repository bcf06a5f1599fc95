// The props tool and its panel on the real main window, opened through the window's command:
// creating, editing (with the undo runs of the dimension spins), combining and editing the parts
// of combined props, face images, prop files, and what marks the drill changed.
#include <cmath>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/image.h>
#include <wx/listbox.h>

#include "ensemble/CEAngleUpperBody.h"
#include "widgets/ZeqTextCtrl.h"
#include "models/props/Prop.h"
#include "models/props/PropFile.h"
#include "models/props/PropMulti.h"
#include "platform/ScriptedPromptService.h"
#include "tools/ToolFixture.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "tools/props/ToolPrPanel.h"
#include "tools/props/ToolProps.h"
#include "undo/UAMultipleUndos.h"

namespace propstool_test
{
// Opens the props tool before each test and gives the tests short ways to drive it. Tool() and
// Panel() look the objects up again on each call instead of keeping pointers, so a test may close
// the tool and open it again and go on with the same helpers.
class PropsTool : public zeq::test::ToolFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the command that opens the tool goes through the
        // main window it provides.
        ToolFixture::SetUp();
        FrameCommand(ToolProps::kToolId);
        // A fatal failure in SetUp keeps the test body from running, so the tests and helpers use
        // Tool() and Panel() without checking for null.
        ASSERT_NE(Tool(), nullptr);
        ASSERT_NE(Panel(), nullptr);
    }

    static ToolProps* Tool() { return ToolAs<ToolProps>(); }
    static ToolPrPanel* Panel() { return PanelAs<ToolPrPanel>(); }
    static PerformerListSingleton* Roster() { return PerformerListSingleton::Instance(); }
    // Counts the whole roster, marching performers included, so the tests compare it with an
    // earlier count and not with a fixed number.
    static std::size_t RosterSize() { return PerformerListSingleton::GetPerformers().size(); }

    static void Button(int id)
    {
        // The event goes straight to the panel's handler under the button's id. No mouse is
        // involved and the button's enabled state is not consulted, unlike with ClickWindow.
        wxCommandEvent event(wxEVT_BUTTON, id);
        Panel()->GetEventHandler()->ProcessEvent(event);
        zeq::test::RunPending();
    }
    static void ClickWindow(wxWindow* window) { ClickOn(window); }
    static void TypeSpin(int id, float value) { TypeFloat(id, value); }
    // A new prop performer through "New"; it is selected and current.
    static std::shared_ptr<Performer> NewProp()
    {
        Button(ToolPrPanel::kNew);
        return Panel()->GetCurrentPropPerformer();
    }
    static Prop* SingleOf(const std::shared_ptr<Performer>& performer)
    {
        // Null when there is no performer or its prop is not a single Prop. The pointer belongs to
        // the performer's present prop, so the tests ask again after an undo instead of holding on
        // to it.
        return dynamic_cast<Prop*>(performer ? performer->GetProp() : nullptr);
    }
    static void Place(const std::shared_ptr<Performer>& performer, float x, float y, float facing)
    {
        // Position and facing are written directly into the performer, so no undo step is recorded
        // and the panel is not told. Call it before SelectOnly or UpdateToolDisplay.
        performer->GetPosition() = VECTOR3(x, y, 0.0f);
        performer->GetCurrentState().GetAngleUpperBody()->SetAngle(facing);
    }
    static void SelectOnly(std::initializer_list<std::shared_ptr<Performer>> performers)
    {
        // The selection is emptied first and filled in the order given; the tests rely on the
        // first prop named becoming the panel's current one.
        Roster()->ClearSelection();
        for (const auto& performer : performers)
            Roster()->AddToSelection(performer->GetName(), false);
        // The roster was changed without the panel, which lists the new selection only once it is
        // refreshed.
        Panel()->UpdateToolDisplay();
    }
    // The field angle at which a part of a prop performer stands.
    static float WorldAngle(Performer& carrier, const Prop& part) { return ToolProps::FacingOf(carrier) + part.GetAngle(); }
    // Where a part stands on the field.
    static VECTOR2 WorldPoint(Performer& carrier, const Prop& part)
    {
        // An offset is held in the performer's own frame, so it is turned by the facing before the
        // position is added; the other order would turn the position too. For a performer at (5,
        // 5) facing 90 degrees, the offset (0, -10) turns to (10, 0) and the part stands at (15,
        // 5). Height is left out.
        const VECTOR2 turned = VECTOR2(part.GetOffset()).Rotate(ToolProps::FacingOf(carrier));
        return VECTOR2(turned.v[0] + carrier.GetPosition().v[0], turned.v[1] + carrier.GetPosition().v[1]);
    }
};

TEST_F(PropsTool, OpensFromTheMainWindowWithNothingListed)
{
    EXPECT_EQ(Harness().CurrentId(), ToolProps::kToolId);
    ToolPrPanel* panel = Panel();
    EXPECT_EQ(panel->GetCurrentProps().GetSize(), 0);
    EXPECT_FALSE(panel->GetCombineButton()->IsEnabled());
    EXPECT_FALSE(panel->GetTypeChoice()->IsEnabled());
    EXPECT_FALSE(panel->GetReplaceButton()->IsEnabled());
    // With no prop to show, the dimension spins read zero and the colour picker falls back to a
    // fixed colour.
    EXPECT_EQ(panel->GetSpin(ToolPrPanel::kWidth)->GetValue(), 0.0f);
    EXPECT_EQ(panel->GetColourPicker()->GetColour(), wxColour(145, 127, 127));
    // The model choice lists the generated models, "Marimba" chosen.
    EXPECT_GE(panel->GetModelChoice()->GetCount(), 14u);
    EXPECT_EQ(panel->GetModelChoice()->GetStringSelection(), "Marimba");
    // Being open is not being busy; the tool reports busy once a combined prop is being edited.
    EXPECT_FALSE(Tool()->IsBusy());
}

TEST_F(PropsTool, NewIsOneUndoStepAndRedoRenumbersIt)
{
    const std::size_t before = RosterSize();
    std::shared_ptr<Performer> created = NewProp();
    ASSERT_NE(created, nullptr);
    ASSERT_TRUE(created->IsProp());
    EXPECT_EQ(RosterSize(), before + 1);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_EQ(Panel()->GetCurrentProps().GetSize(), 1);
    EXPECT_EQ(Panel()->GetPropList()->GetCount(), 1u);
    EXPECT_FALSE(created->IsShown()) << "the tool draws its listed props itself";
    EXPECT_TRUE(Tool()->IsCurrentProp(created->GetName()));
    // The shared pointer keeps the performer alive after the undo, so only a lookup by name can
    // show that it has left the roster.
    const std::string first = created->GetName();

    Undo().Undo();
    // The undo is called on the undo list itself, so the display is refreshed by hand before the
    // panel's list is checked.
    Harness().UpdateToolDisplay();
    EXPECT_EQ(RosterSize(), before);
    EXPECT_EQ(Roster()->GetPerformerByName(first), nullptr);
    EXPECT_EQ(Panel()->GetCurrentProps().GetSize(), 0);

    Undo().Redo();
    ASSERT_EQ(RosterSize(), before + 1);
    // Redo puts the performer at the end of the roster. It comes back under a new name, so a name
    // kept from before the undo no longer finds it.
    std::shared_ptr<Performer> again = PerformerListSingleton::GetPerformers().back();
    EXPECT_TRUE(again->IsProp());
    EXPECT_NE(again->GetName(), first);
}

TEST_F(PropsTool, WidthEditsMergeIntoOneStepOfTheirOwnKind)
{
    std::shared_ptr<Performer> carrier = NewProp();
    const float width = SingleOf(carrier)->GetSize().v[0];
    // This count already holds the step made by New.
    const int base = Undo().GetUndoCount();

    for (float value : {10.0f, 12.0f, 14.0f})
        TypeSpin(ToolPrPanel::kWidth, value);
    EXPECT_EQ(Undo().GetUndoCount(), base + 1);
    // The spins show twenty times the stored size: 14 typed is stored as 0.7. Width is component 0
    // and height is component 2.
    EXPECT_FLOAT_EQ(SingleOf(carrier)->GetSize().v[0], 14.0f / 20.0f);
    // One undo takes back the whole run, to the width before the first value typed and not to 12.
    Undo().Undo();
    EXPECT_FLOAT_EQ(SingleOf(carrier)->GetSize().v[0], width);

    // Width, height, width: three steps.
    const int start = Undo().GetUndoCount();
    TypeSpin(ToolPrPanel::kWidth, 8.0f);
    // The height edit is of another kind, so it closes the first width run and the last width edit
    // cannot rejoin it.
    TypeSpin(ToolPrPanel::kHeight, 6.0f);
    TypeSpin(ToolPrPanel::kWidth, 9.0f);
    EXPECT_EQ(Undo().GetUndoCount(), start + 3);
    EXPECT_FLOAT_EQ(SingleOf(carrier)->GetSize().v[2], 6.0f / 20.0f);

    // A pick in the list between two width edits ends the run.
    TypeSpin(ToolPrPanel::kWidth, 11.0f);
    // 11 follows the width edit to 9 with nothing in between, so it merges and the count stays.
    EXPECT_EQ(Undo().GetUndoCount(), start + 3);
    // The list holds one prop, so this picks the one already current; even that must end the run,
    // and the 12 below becomes the fourth step.
    Choose(Panel()->GetPropList(), 0, wxEVT_LISTBOX);
    EXPECT_EQ(Panel()->GetPropList()->GetSelection(), 0);
    TypeSpin(ToolPrPanel::kWidth, 12.0f);
    EXPECT_FLOAT_EQ(SingleOf(carrier)->GetSize().v[0], 12.0f / 20.0f);
    EXPECT_EQ(Undo().GetUndoCount(), start + 4);
}

TEST_F(PropsTool, AWidthEditAfterAnotherActionStartsANewStep)
{
    std::shared_ptr<Performer> carrier = NewProp();
    TypeSpin(ToolPrPanel::kWidth, 10.0f);
    // Two steps here: New and the width edit.
    const int base = Undo().GetUndoCount();
    // The width step, undone, is freed when a new action clears the redo list; that action may
    // be made at the freed one's address, and the next width edit must not merge into it.
    Undo().Undo();
    // The undo left one step and this makes two, the same count as before. A merge test that
    // looked only at the count or the address could take this action for the old width step.
    Undo().AddUndo(new UAMultipleUndos());
    TypeSpin(ToolPrPanel::kWidth, 4.0f);
    EXPECT_EQ(Undo().GetUndoCount(), base + 1);
    // A step of another kind pushed through the panel itself must end the run as well: three steps
    // become four, and the next width edit makes five, which is base + 3.
    Panel()->PushChangeUndo(true, false, ToolPrPanel::kEditOther);
    TypeSpin(ToolPrPanel::kWidth, 5.0f);
    EXPECT_EQ(Undo().GetUndoCount(), base + 3);
}

TEST_F(PropsTool, ModelTypeTakesTheModelsSizeAndDisablesTheFaces)
{
    std::shared_ptr<Performer> carrier = NewProp();
    Choose(Panel()->GetTypeChoice(), kPropModel, wxEVT_CHOICE);
    Prop* prop = SingleOf(carrier);
    EXPECT_EQ(prop->GetType(), kPropModel);
    EXPECT_TRUE(prop->HasModel()) << "the generated Marimba model loads";
    // Choosing the type also gives the prop the model's size. The spin shows 6.5 for a stored
    // width of 0.325, and the tolerance allows for the scaling by twenty.
    EXPECT_NEAR(Panel()->GetSpin(ToolPrPanel::kWidth)->GetValue(), 6.5f, 1e-4f);
    EXPECT_NEAR(Panel()->GetSpin(ToolPrPanel::kHeight)->GetValue(), 3.0f, 1e-4f);
    EXPECT_NEAR(Panel()->GetSpin(ToolPrPanel::kDepth)->GetValue(), 2.5f, 1e-4f);
    EXPECT_TRUE(Panel()->GetModelChoice()->IsEnabled());
    EXPECT_FALSE(Panel()->GetFaceRow(Prop::kFront).loadButton->IsEnabled());
    // New is one step and the change of type the other; the new size belongs to the type's step.
    EXPECT_EQ(Undo().GetUndoCount(), 2);

    const int gong = Panel()->GetModelChoice()->FindString("Gong");
    ASSERT_NE(gong, wxNOT_FOUND);
    Choose(Panel()->GetModelChoice(), gong, wxEVT_CHOICE);
    EXPECT_EQ(prop->GetModelName(), "Gong");
    // Another model brings its own size too; the stored height 0.21 reads 4.2 in the spin.
    EXPECT_NEAR(prop->GetSize().v[2], 0.21f, 1e-5f);
    Undo().Undo();
    EXPECT_EQ(SingleOf(carrier)->GetModelName(), "Marimba");
}

TEST_F(PropsTool, ColourStandingAndFacesEditEveryListedProp)
{
    std::shared_ptr<Performer> a = NewProp();
    std::shared_ptr<Performer> b = NewProp();
    std::shared_ptr<Performer> marcher = Roster()->GetPerformerByName(performerIds[0]);
    // The marcher is placed between the props to show that the panel passes over performers that
    // are not props without losing those after them.
    SelectOnly({a, marcher, b});
    ASSERT_EQ(Panel()->GetCurrentProps().GetSize(), 2) << "only the props are listed";
    EXPECT_TRUE(Panel()->GetCombineButton()->IsEnabled());

    // The picker's event is built by hand, so no colour dialog opens. The blue of 51 out of 255 is
    // stored as 0.2.
    wxColourPickerEvent picked(Panel()->GetColourPicker(), Panel()->GetColourPicker()->GetId(), wxColour(255, 0, 51));
    Panel()->GetEventHandler()->ProcessEvent(picked);
    for (const auto& carrier : {a, b})
        EXPECT_NEAR(SingleOf(carrier)->GetColour().v[2], 0.2f, 1e-5f);
    EXPECT_EQ(Panel()->GetColourPicker()->GetColour(), wxColour(255, 0, 51));

    // A new prop is standable, so one click clears the flag, and it does so for both listed props.
    ClickWindow(Panel()->GetStandingCheck()->GetControl());
    EXPECT_FALSE(SingleOf(a)->IsStandable());
    EXPECT_FALSE(SingleOf(b)->IsStandable());
    ClickWindow(Panel()->GetFaceRow(Prop::kTop).enableCheck->GetControl());
    EXPECT_TRUE(SingleOf(a)->IsFaceEnabled(Prop::kTop));
    EXPECT_TRUE(SingleOf(b)->IsFaceEnabled(Prop::kTop));
    // One step each, for both props together.
    Undo().Undo();
    EXPECT_FALSE(SingleOf(a)->IsFaceEnabled(Prop::kTop));
    EXPECT_FALSE(SingleOf(b)->IsFaceEnabled(Prop::kTop));
}

TEST_F(PropsTool, NextAndPreviousWrapThroughTheListedProps)
{
    std::shared_ptr<Performer> a = NewProp();
    std::shared_ptr<Performer> b = NewProp();
    SelectOnly({a, b});
    ASSERT_EQ(Panel()->GetCurrentPropName(), a->GetName());
    // The first of two props is current, so going back wraps to the last, and going forward from
    // there wraps to the first.
    ClickWindow(Panel()->GetPreviousButton());
    EXPECT_EQ(Panel()->GetCurrentPropName(), b->GetName());
    ClickWindow(Panel()->GetNextButton());
    EXPECT_EQ(Panel()->GetCurrentPropName(), a->GetName());
    // The tag is set on the performer without the panel's knowledge; the label field shows it
    // after the refresh.
    a->SetTag("stage left");
    Panel()->UpdateToolDisplay();
    EXPECT_EQ(Panel()->GetLabelField()->GetValue(), "stage left");
}

TEST_F(PropsTool, EditsWithoutAnUndoStepMarkTheDrillChanged)
{
    zeq::test::TempFolder folder;
    std::shared_ptr<Performer> carrier = NewProp();
    wxImage image(8, 8);
    image.SetRGB(wxRect(0, 0, 8, 8), 10, 200, 30);
    ASSERT_TRUE(image.SaveFile(folder.File("front.png"), wxBITMAP_TYPE_PNG));
    Prop saved;
    saved.SetColour(VECTOR3(0.0f, 0.5f, 1.0f));
    wxString error;
    ASSERT_TRUE(PropFile::Save(folder.File("blue.prp"), &saved, error)) << error;

    // The scripted service answers in place of the real dialogs. Each reply has to be queued
    // before the button that opens the dialog, or nothing is there to answer it.
    ScriptedPromptService prompts;
    const auto expectChanged = [&](const char* what, const std::function<void()>& edit) {
        // The mark is set to saved before every edit. Otherwise the change left by an earlier edit
        // would let the next check pass by itself.
        Undo().SetSaved(true);
        edit();
        EXPECT_FALSE(Undo().IsSaved()) << what;
    };
    expectChanged("label", [&] { Panel()->GetLabelField()->SetValue("Riser"); });
    EXPECT_EQ(carrier->GetTag(), "Riser");
    expectChanged("face image", [&] {
        Choose(Panel()->GetTypeChoice(), kPropCutout, wxEVT_CHOICE);
        prompts.ReplyToFileChooser(folder.File("front.png"));
        // The load buttons' ids follow one another in the order of the faces, so the face is added
        // to the first id.
        Button(ToolPrPanel::kFirstLoadTexture + Prop::kFront);
    });
    EXPECT_TRUE(SingleOf(carrier)->IsFaceEnabled(Prop::kFront));
    EXPECT_TRUE(SingleOf(carrier)->IsFaceEnabled(Prop::kBack)) << "a cut-out's front also enables its back";
    EXPECT_EQ(Panel()->GetFaceRow(Prop::kFront).fileName->GetLabel(), "front.png");
    expectChanged("load", [&] {
        prompts.ReplyToFileChooser(folder.File("blue.prp"));
        Button(ToolPrPanel::kLoadProp);
    });
    // The blue of 1.0 comes from the file saved above, which shows that the file was read and the
    // drill not merely marked.
    EXPECT_FLOAT_EQ(SingleOf(carrier)->GetColour().v[2], 1.0f);
    expectChanged("replace", [&] {
        prompts.ReplyToFileChooser(folder.File("blue.prp"));
        Button(ToolPrPanel::kReplace);
    });
    const std::size_t before = RosterSize();
    expectChanged("delete", [&] { Button(ToolPrPanel::kDelete); });
    EXPECT_EQ(RosterSize(), before - 1);
    // None of these edits put up a message, the deletion included.
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(PropsTool, APropFileThatDoesNotLoadLeavesThePropAlone)
{
    zeq::test::TempFolder folder;
    zeq::test::WriteFileBytes(folder.File("bad.prp"), "not an archive at all\n");
    std::shared_ptr<Performer> carrier = NewProp();
    // Kept to compare identity: a failed load must leave the same prop object in place, not an
    // equal copy.
    PropBase* before = carrier->GetProp();
    Undo().SetSaved(true);

    ScriptedPromptService prompts;
    prompts.ReplyToFileChooser(folder.File("bad.prp"));
    // The failure is reported in a message box, which needs its answer queued like the file
    // chooser.
    prompts.ReplyToMessage(wxOK);
    Button(ToolPrPanel::kLoadProp);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].caption, "Tremolan Error");
    EXPECT_TRUE(prompts.Messages()[0].message.StartsWith("An Error occurred while trying to load this file"));
    EXPECT_EQ(carrier->GetProp(), before);
    EXPECT_TRUE(Undo().IsSaved());

    // Saving writes the current prop; loading it into another performer gives the same values.
    SingleOf(carrier)->SetSize(VECTOR3(0.1f, 0.2f, 0.3f));
    prompts.ReplyToFileChooser(folder.File("kept.prp"));
    Button(ToolPrPanel::kSaveProp);
    // The new performer becomes current, so the load below goes into it and not into the one that
    // was saved.
    std::shared_ptr<Performer> other = NewProp();
    prompts.ReplyToFileChooser(folder.File("kept.prp"));
    Button(ToolPrPanel::kLoadProp);
    ASSERT_NE(SingleOf(other), nullptr);
    EXPECT_FLOAT_EQ(SingleOf(other)->GetSize().v[2], 0.3f);
}

TEST_F(PropsTool, CombineKeepsEveryPropWhereItStood)
{
    std::shared_ptr<Performer> a = NewProp();
    std::shared_ptr<Performer> b = NewProp();
    std::shared_ptr<Performer> c = NewProp();
    Place(a, 5.0f, 5.0f, 90.0f);
    SingleOf(a)->SetAngle(20.0f);
    SingleOf(a)->SetOffset(VECTOR3(0.5f, 0.0f, 0.0f));
    Place(b, 15.0f, 5.0f, 0.0f);
    Place(c, 5.0f, 8.0f, 45.0f);
    SingleOf(c)->SetAngle(30.0f);
    SingleOf(c)->SetOffset(VECTOR3(1.0f, 0.0f, 0.0f));
    // The field points are taken before combining, because afterwards the parts' offsets are
    // relative to the first performer. This one is about (5.71, 8.71): an offset of 1 turned by 45
    // degrees from (5, 8).
    const VECTOR2 cWorld = WorldPoint(*c, *SingleOf(c));
    const VECTOR2 aWorld = WorldPoint(*a, *SingleOf(a));
    SelectOnly({a, b, c});
    const std::size_t before = RosterSize();
    const int steps = Undo().GetUndoCount();
    Undo().SetSaved(true);

    ScriptedPromptService prompts;
    // First the question is cancelled, which must leave the roster as it was; the second click is
    // answered with OK and combines.
    prompts.ReplyToMessage(wxCANCEL);
    ClickWindow(Panel()->GetCombineButton());
    EXPECT_EQ(RosterSize(), before) << "cancelled";
    prompts.ReplyToMessage(wxOK);
    ClickWindow(Panel()->GetCombineButton());
    EXPECT_EQ(prompts.Messages().back().caption, "Tremolan Combine Props");

    // Three performers become one. The first selected carries the combined prop, and the other two
    // leave the roster.
    EXPECT_EQ(RosterSize(), before - 2);
    EXPECT_EQ(Roster()->GetPerformerByName(b->GetName()), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), steps) << "combining records no undo step";
    EXPECT_FALSE(Undo().IsSaved());
    auto* multi = dynamic_cast<PropMulti*>(a->GetProp());
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->GetNumParts(), 3u);
    // The current prop keeps its own angle and offset.
    EXPECT_FLOAT_EQ(multi->GetPart(0)->GetAngle(), 20.0f);
    EXPECT_NEAR(WorldPoint(*a, *multi->GetPart(0)).v[0], aWorld.v[0], 1e-4f);
    // 10 to the right of a performer facing 90 degrees.
    EXPECT_NEAR(multi->GetPart(1)->GetOffset().v[0], 0.0f, 1e-4f);
    // The second prop stood at (15, 5) and the first performer at (5, 5), a difference of (10, 0)
    // on the field. Turned back by the facing of 90 degrees it is stored as (0, -10).
    EXPECT_NEAR(multi->GetPart(1)->GetOffset().v[1], -10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(multi->GetPart(1)->GetOffset().v[2], 0.0f);
    // A prop at angle 30 with an offset stays put.
    EXPECT_NEAR(WorldAngle(*a, *multi->GetPart(2)), 45.0f + 30.0f, 1e-4f);
    EXPECT_NEAR(WorldPoint(*a, *multi->GetPart(2)).v[0], cWorld.v[0], 1e-4f);
    EXPECT_NEAR(WorldPoint(*a, *multi->GetPart(2)).v[1], cWorld.v[1], 1e-4f);
    EXPECT_EQ(Panel()->GetCurrentProps().GetSize(), 1);
    EXPECT_TRUE(Panel()->GetEditCombinedButton()->IsEnabled());
}

TEST_F(PropsTool, PartsOfACombinedPropArePickedDraggedAndDeleted)
{
    std::shared_ptr<Performer> a = NewProp();
    auto* multi = new PropMulti();
    multi->AddPart(new Prop(), 0.0f, VECTOR3());
    multi->AddPart(new Prop(), 0.0f, VECTOR3(2.0f, 0.0f, 0.0f));
    a->SetProp(multi);
    Place(a, 4.0f, 4.0f, 90.0f);
    // The prop was set on the performer directly, so the panel has to be refreshed before it
    // offers the combined edit.
    Panel()->UpdateToolDisplay();

    ClickWindow(Panel()->GetEditCombinedButton());
    ASSERT_TRUE(Panel()->IsEditCombined());
    EXPECT_TRUE(Tool()->IsBusy());
    EXPECT_TRUE(Tool()->TakesCanvasClicks());
    EXPECT_EQ(Panel()->GetEditCombinedButton()->GetLabel(), "Exit Combined Edit");

    // "->" from the last part goes to the first.
    ClickWindow(Panel()->GetNextButton());
    EXPECT_EQ(Panel()->GetCurrentPart(), 1u);
    ClickWindow(Panel()->GetNextButton());
    EXPECT_EQ(Panel()->GetCurrentPart(), 0u);

    // A pick of another listed prop is ignored; one of part 1 of the current prop is one step.
    const int steps = Undo().GetUndoCount();
    // The names are the tool's id, the index in the panel's list and the part's index. Only one
    // prop is listed, so list index 1 is not the current prop.
    const int other[3] = {ToolProps::kToolId, 1, 0};
    ToolSingleton::Instance()->ProcessHits(3, other);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    Press(4.0f, 4.0f);
    const int part[3] = {ToolProps::kToolId, 0, 1};
    ToolSingleton::Instance()->ProcessHits(3, part);
    EXPECT_EQ(Panel()->GetCurrentPart(), 1u);
    // The step is recorded at the pick, before anything moves, so that undoing it restores the
    // offset from before the drag.
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    DragTo(5.0f, 4.0f);
    Release(5.0f, 4.0f);
    // The part goes to the cursor instead of moving by the length of the drag. (5, 4) less the
    // performer's (4, 4) is (1, 0), which turned back by 90 degrees is (0, -1); a relative move
    // would have left x at 2.
    EXPECT_NEAR(multi->GetPart(1)->GetOffset().v[0], 0.0f, 1e-4f);
    EXPECT_NEAR(multi->GetPart(1)->GetOffset().v[1], -1.0f, 1e-4f);
    Undo().Undo();
    // The prop is fetched from the performer again, since the undo may have put another object in
    // place of the one held in multi.
    EXPECT_NEAR(dynamic_cast<PropMulti*>(a->GetProp())->GetPart(1)->GetOffset().v[0], 2.0f, 1e-4f);

    // Delete of one of two parts leaves one; Delete of the last deletes the performer.
    Button(ToolPrPanel::kDelete);
    ASSERT_NE(Roster()->GetPerformerByName(a->GetName()), nullptr);
    EXPECT_EQ(dynamic_cast<PropMulti*>(a->GetProp())->GetNumParts(), 1u);
    // The current part index has to stay within the parts that are left, so it is 0 once a single
    // part remains.
    EXPECT_EQ(Panel()->GetCurrentPart(), 0u);
    Button(ToolPrPanel::kDelete);
    EXPECT_EQ(Roster()->GetPerformerByName(a->GetName()), nullptr);
    // Deleting the performer also ends the combined edit, and with it the tool's claim on clicks
    // in the field.
    EXPECT_FALSE(Panel()->IsEditCombined());
    EXPECT_FALSE(Tool()->TakesCanvasClicks());
}

TEST_F(PropsTool, ClosingTheToolShowsTheListedPropsAgain)
{
    std::shared_ptr<Performer> a = NewProp();
    // While open, the tool hides the performers it lists and draws them itself; closing it must
    // undo that, or the prop would stay invisible.
    ASSERT_FALSE(a->IsShown());
    Harness().Close();
    zeq::test::RunPending();
    EXPECT_TRUE(a->IsShown());
    EXPECT_FALSE(Roster()->IsFollowingPerformer());
}

// The 2-D view stays where the user had moved it when the tool opens with no prop to follow, and
// comes back there when the tool closes after a new prop had turned it to the 3-D view.
TEST_F(PropsTool, The2DViewKeepsItsPlaceWhenTheToolOpensAndCloses)
{
    // The fixture has already opened the tool, so it is closed first and the view is set up as the
    // user would have left it.
    Harness().Close();
    GL_Window* view = View();
    view->SetViewType(Camera::kTopView);
    Camera& camera = view->GetCamera();
    // The view's GL context is made current before its camera is moved.
    ASSERT_TRUE(view->SetCurrentContext());
    camera.CenterOn(VECTOR3(-12.0f, 5.0f, 0.0f));
    auto window = [&camera] {
        // The four values are copied out of the camera's own array, so that before keeps the old
        // place while the camera moves.
        const int* at = camera.GetOrthoLocation();
        return std::vector<int>(at, at + 4);
    };
    const std::vector<int> before = window();

    FrameCommand(ToolProps::kToolId);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(camera.GetViewType(), Camera::kTopView);
    EXPECT_EQ(window(), before) << "opening the tool moved the 2-D view";

    ASSERT_NE(NewProp(), nullptr);
    // The new prop gives the tool something to follow, which turns the view to 3-D; without this
    // the check after closing would prove nothing.
    EXPECT_EQ(camera.GetViewType(), Camera::kPerspective);
    Harness().Close();
    zeq::test::RunPending();
    EXPECT_EQ(camera.GetViewType(), Camera::kTopView);
    EXPECT_EQ(window(), before) << "closing the tool left the 2-D view elsewhere";
}
} // namespace propstool_test
