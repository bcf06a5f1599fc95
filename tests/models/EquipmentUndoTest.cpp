// The canvas, equipment and uniform editors' undo records on their own private histories: flag snapshots,
// drum-set images without figures, and the uniform actions on accessory and region records through
// a recording stand-in for the uniform editor's panel.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/sharedptr.h>

#include "drill/FieldGeometry.h"
#include "foundation/ViewLighting.h"
#include "models/DrumSet.h"
#include "models/Flag.h"
#include "models/ModelPart.h"
#include "models/Uniform.h"
#include "models/FlagInfo.h"
#include "undo/UAChangeColour.h"
#include "undo/UAChangeFieldType.h"
#include "undo/UAChangeGridDistance.h"
#include "undo/UAChangeMinorGrid.h"
#include "models/UADrumSetChange.h"
#include "models/UAFlagChange.h"
#include "undo/UALightingType.h"
#include "undo/UAResetColour.h"
#include "models/UAUniformAccessory.h"
#include "models/UAUniformChange.h"
#include "models/UAUniformColour.h"
#include "models/UAUniformTextureChange.h"
#include "models/UAUniformTextureLoad.h"
#include "undo/UndoSingleton.h"
#include "models/UniformEditing.h"

namespace equipment_undo_test
{
// The red value marks the image, so a test can tell later which image it got back by reading one
// pixel. Passing false leaves the pixel buffer uncleared, which is fine because SetRGB then covers
// the whole rectangle.
wxImage FilledImage(int width, int height, unsigned char red)
{
    wxImage image(width, height, false);
    image.SetRGB(wxRect(0, 0, width, height), red, 0, 0);
    return image;
}

// The uniform editor's panel as the actions see it: attached accessories by type, the current
// material, the texture list, and every call written down.
class RecordingUniformPanel : public UniformEditing
{
public:
    // The call is logged before anything else, so a null accessory still leaves "attach null" in
    // calls while the attached list stays as it was.
    void AttachAccessory(ModelPart* accessory) override
    {
        calls.push_back("attach " + (accessory ? accessory->Name.utf8_string() : std::string("null")));
        if (accessory == nullptr)
            return;
        // Detaching first keeps at most one entry per type. The order matters: with the push
        // first, the first accessory of a type would find itself in the list and be removed again.
        DetachAccessory(accessory->Accessory);
        attached.push_back(accessory);
    }
    // Matches on the Accessory type, not on Name. A type that is not attached leaves the list
    // unchanged.
    void DetachAccessory(const wxString& type) override
    {
        for (auto it = attached.begin(); it != attached.end(); ++it)
            if ((*it)->Accessory == type)
            {
                // erase invalidates the iterator, so the method returns at once instead of going
                // on with the loop.
                attached.erase(it);
                return;
            }
    }
    // The index is written only on a match and only when the caller passes a pointer for it. On a
    // miss the caller's variable keeps its old value.
    ModelPart* FindAttachedAccessory(const wxString& type, int* index) override
    {
        for (std::size_t i = 0; i < attached.size(); ++i)
            if (attached[i]->Accessory == type)
            {
                if (index)
                    *index = static_cast<int>(i);
                return attached[i];
            }
        return nullptr;
    }
    void SetCurrentRegion(ModelPart* material) override { current = material; }
    ModelPart* GetCurrentRegion() override { return current; }
    // Touches no file: it writes one line and reports success. With shape true, folder "old" and
    // file "a.png" on Jacket, the line reads "shape old/a.png on Jacket", which the tests compare
    // word for word.
    bool LoadTexture(const wxString& folder, const wxString& file, ModelPart* material, bool shape) override
    {
        calls.push_back((shape ? "shape " : "texture ") + (folder + "/" + file).utf8_string() + " on " +
                        (material ? material->Name.utf8_string() : std::string("null")));
        return true;
    }
    // Stands in for the texture list. "Missing" is the one name that is not found, and then the
    // output strings are left alone. "Plaid" gives the folder "textures" with "Plaid.png" and
    // "Plaid_shape.png".
    bool FindTextureFiles(const wxString& name, wxString& folder, wxString& texture, wxString& shape) override
    {
        if (name == "Missing")
            return false;
        folder = "textures";
        texture = name + ".png";
        shape = name + "_shape.png";
        return true;
    }

    // The pointers are not owned. The parts are locals of the tests and must live as long as the
    // panel or an action may look them up.
    std::vector<ModelPart*> attached;
    ModelPart* current = nullptr;
    // Only attachments and texture loads add a line. Detaching, finding and setting the current
    // region leave no trace here, so tests check those through attached and current.
    std::vector<std::string> calls;
};

// The second argument becomes the Accessory type the panel matches on, so two parts made with
// "Head" compete for the same place.
ModelPart RegionPart(const char* name, const char* type)
{
    ModelPart part;
    part.Name = name;
    part.Accessory = type;
    return part;
}

TEST(EquipmentUndo, AFlagSnapshotEndsWithItsRecordedScale)
{
    Flag flag;
    flag.SetTextureImage(FilledImage(64, 32, 10));
    flag.SetShapeImage(FilledImage(16, 16, 255));
    flag.SetScale(0.5f, 0.25f);
    flag.SetColour(wxColour(1, 2, 3));
    flag.SetPoleColour(wxColour(4, 5, 6));
    flag.SetAlpha(90);
    flag.SetColourOverlay(true);
    // The snapshot has to hold its own values, because the same flag is overwritten below before
    // they are applied to it again.
    const FlagInfo before(&flag);

    flag.SetTextureImage(FilledImage(8, 8, 200));
    flag.SetScale(2.0f, 3.0f);
    flag.SetColour(wxColour(9, 9, 9));
    flag.SetAlpha(1);
    flag.SetColourOverlay(false);
    before.ApplyTo(&flag);
    // Setting the texture resets the scale to 1 x 1 on the way; the recorded scale wins.
    EXPECT_FLOAT_EQ(flag.GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(flag.GetScaleY(), 0.25f);
    EXPECT_EQ(flag.GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(flag.GetPoleColour(), wxColour(4, 5, 6));
    EXPECT_EQ(flag.GetAlpha(), 90);
    EXPECT_TRUE(flag.IsColourOverlay());
    // Red 10 belongs to the first texture; the one set after the snapshot has red 200.
    EXPECT_EQ(flag.GetTextureImage().GetRed(0, 0), 10);
    // The texture was supplied 64 pixels wide but reads back 512 wide, so this checks the size the
    // flag keeps, not the size it was given.
    EXPECT_EQ(flag.GetTextureImage().GetWidth(), 512);
}

TEST(EquipmentUndo, AFlagChangeUndoesAndRedoesOnThePrivateHistoryAndFallsSilentOnceTheFlagIsGone)
{
    // A history local to the test starts empty, so the counts and the redo state depend only on
    // what this test adds.
    UndoSingleton history;
    wxSharedPtr<Flag> flag(new Flag());
    flag->SetAlpha(50);
    // The record is made while alpha is still 50. For redo to return 60, undo has to take the live
    // value into the record as it puts the old one back.
    history.AddUndo(new UAFlagChange(flag.get()));
    flag->SetAlpha(60);
    history.Undo();
    EXPECT_EQ(flag->GetAlpha(), 50);
    history.Redo();
    EXPECT_EQ(flag->GetAlpha(), 60);
    // The user deletes the flag: undo and redo do nothing.
    flag.reset();
    // The action was built from a raw pointer, and the flag's only shared pointer has just been
    // reset, so both calls must get through without using the flag. One undo followed by one redo
    // leaves nothing to redo.
    history.Undo();
    history.Redo();
    EXPECT_FALSE(history.CanRedo());
}

TEST(EquipmentUndo, ADrumSetChangeSwapsTheFourDrumImages)
{
    UndoSingleton history;
    wxSharedPtr<DrumSet> drums(new DrumSet());
    drums->SetTexture(FilledImage(10, 10, 1), "Snare");
    drums->SetTexture(FilledImage(10, 10, 2), "Tenor");
    drums->SetTexture(FilledImage(10, 10, 3), "Bass");
    drums->SetTexture(FilledImage(10, 10, 4), "Cymbals");
    // The record is taken with the images marked 1 to 4 in place. Only the bass changes
    // afterwards, so undo must bring back 3 there and leave the other three as they were.
    history.AddUndo(new UADrumSetChange(drums.get()));
    drums->SetTexture(FilledImage(10, 10, 99), "Bass");
    history.Undo();
    // The values stand in the same order as the names in kinds, so one index picks both the drum
    // and the red value expected on it.
    const unsigned char expected[] = {1, 2, 3, 4};
    const char* kinds[] = {"Snare", "Tenor", "Bass", "Cymbals"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(drums->GetDrum(wxString(kinds[i]))->GetImage().GetRed(0, 0), expected[i]) << kinds[i];
        EXPECT_EQ(drums->GetDrum(wxString(kinds[i]))->GetImage().GetWidth(), 512) << kinds[i];
    }
    history.Redo();
    // The drum is looked up by number here. Only the bass was ever given red 99, so 1812 must lead
    // to the bass drum.
    EXPECT_EQ(drums->GetDrum(1812)->GetImage().GetRed(0, 0), 99);
    drums.reset();
    // The drum set no longer exists at this point; the step passes if undo returns without using
    // it.
    history.Undo();
}

TEST(UniformUndo, AccessoriesComeAndGoByType)
{
    RecordingUniformPanel panel;
    UndoSingleton history;
    ModelPart hat = RegionPart("Hat", "Head");
    ModelPart plume = RegionPart("Plume", "Head");

    // The first accessory of a type: undo detaches it, redo attaches it again.
    history.AddUndo(new UAUniformAccessory(&panel, "Head", "None", nullptr, "Hat", &hat));
    // The test makes the change itself after recording it, just as it detaches by hand further
    // down. The action's arguments are the type, then the former name and part, then the new name
    // and part, with a null part for "None".
    panel.AttachAccessory(&hat);
    history.Undo();
    EXPECT_EQ(panel.FindAttachedAccessory("Head", nullptr), nullptr);
    history.Redo();
    EXPECT_EQ(panel.FindAttachedAccessory("Head", nullptr), &hat);

    // Another of the same type replaces it; undo brings the hat back.
    history.AddUndo(new UAUniformAccessory(&panel, "Head", "Hat", &hat, "Plume", &plume));
    panel.AttachAccessory(&plume);
    history.Undo();
    EXPECT_EQ(panel.FindAttachedAccessory("Head", nullptr), &hat);
    // The hat took the plume's place instead of joining it, because attaching detaches the
    // accessory of the same type first.
    EXPECT_EQ(panel.attached.size(), 1u);
    history.Redo();
    EXPECT_EQ(panel.FindAttachedAccessory("Head", nullptr), &plume);

    // "None" chosen: undo attaches the former accessory again.
    history.AddUndo(new UAUniformAccessory(&panel, "Head", "Plume", &plume, "None", nullptr));
    // Here the former part is the plume and the new one is null, so undo has to attach and redo
    // has to detach, the reverse of the first case.
    panel.DetachAccessory("Head");
    history.Undo();
    EXPECT_EQ(panel.FindAttachedAccessory("Head", nullptr), &plume);
    history.Redo();
    EXPECT_EQ(panel.FindAttachedAccessory("Head", nullptr), nullptr);
}

TEST(UniformUndo, ColourChangeAndResetAreUndoneAndRedone)
{
    RecordingUniformPanel panel;
    UndoSingleton history;
    ModelPart jacket = RegionPart("Jacket", "No");
    jacket.colour = wxColour(10, 20, 30);
    jacket.textured = true;
    // The colour picker: the new colour with the flag false.
    history.AddUndo(new UAUniformColour(&panel, &jacket, jacket.colour, jacket.textured, wxColour(200, 0, 0), false));
    // Both the old and the new colour and flag were handed to the action, so it does not depend on
    // being built before or after these assignments.
    jacket.colour = wxColour(200, 0, 0);
    jacket.textured = false;
    history.Undo();
    EXPECT_EQ(jacket.colour, wxColour(10, 20, 30));
    EXPECT_TRUE(jacket.textured);
    // Nothing in the test sets the current region, so it is the undo that made the jacket current.
    EXPECT_EQ(panel.current, &jacket);
    history.Redo();
    EXPECT_EQ(jacket.colour, wxColour(200, 0, 0));
    EXPECT_FALSE(jacket.textured);
    history.Undo();
    // The history holds one record and the undo before this one already used it, so this call has
    // nothing to take back and the colour stays 10, 20, 30.
    history.Undo();
    EXPECT_EQ(jacket.colour, wxColour(10, 20, 30));
}

TEST(UniformUndo, TextureLoadsAndChangesLoadTheirFilesWithoutRecordingAnything)
{
    RecordingUniformPanel panel;
    UndoSingleton history;
    ModelPart jacket = RegionPart("Jacket", "No");
    // The texture change below is given only texture names, no material. It loads onto the panel's
    // current region, which is why its lines end in "on Jacket".
    panel.current = &jacket;
    // The arguments run old folder, new folder, old file, new file, then the shape flag. Undo
    // therefore loads old/a.png and redo loads new/b.png, both as shapes.
    history.AddUndo(new UAUniformTextureLoad(&panel, &jacket, "old", "new", "a.png", "b.png", true));
    history.Undo();
    history.Redo();
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"shape old/a.png on Jacket", "shape new/b.png on Jacket"}));

    panel.calls.clear();
    history.AddUndo(new UAUniformTextureChange(&panel, "Plaid", "Stripes"));
    history.Undo();
    // One name leads to two loads, the texture first and then its shape, with the file names
    // supplied by FindTextureFiles.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"texture textures/Plaid.png on Jacket",
                                                     "shape textures/Plaid_shape.png on Jacket"}));
    // Nothing new was recorded, so redo is still there.
    EXPECT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(panel.calls.back(), "shape textures/Stripes_shape.png on Jacket");
    // The two are the load and the change added by the test; the loads made during undo and redo
    // added none.
    EXPECT_EQ(history.GetUndoCount(), 2);
    // A texture no longer listed loads nothing.
    panel.calls.clear();
    UAUniformTextureChange missing(&panel, "Missing", "Stripes");
    // Called directly, without the history. FindTextureFiles returns false for this name, so
    // LoadTexture is never reached and calls stays empty.
    missing.HandleUndo();
    EXPECT_TRUE(panel.calls.empty());
}

TEST(UniformUndo, AWholeUniformSwapsIntoBothCopies)
{
    Uniform edited;
    edited.SetName("Before");
    edited.GetMaterial(1010).materialName = "jacket.xrf";
    Uniform shown = edited;
    // Built while both copies still read "Before". Only edited is changed afterwards, yet each
    // HandleUndo must write to both.
    UAUniformChange change(&edited, &shown);
    edited.SetName("After");
    edited.GetMaterial(1010).materialName = "other.xrf";
    change.HandleUndo();
    EXPECT_EQ(edited.GetName(), "Before");
    EXPECT_EQ(shown.GetName(), "Before");
    EXPECT_EQ(edited.GetMaterial(1010).materialName, "jacket.xrf");
    // The first call kept the "After" state in exchange, so the same method now works as redo. The
    // shown copy gets "other.xrf" although the test never set it there.
    change.HandleUndo();
    EXPECT_EQ(edited.GetName(), "After");
    EXPECT_EQ(shown.GetMaterial(1010).materialName, "other.xrf");
}

TEST(CanvasUndo, AGridDistanceSwapsOnlyItsAxisAndMinorDivisionsTheirs)
{
    FieldGeometry field;
    field.SetGridDistanceBetweenMajorLines(15.0f, FieldGeometry::kWidthAxisId);
    field.SetGridDistanceBetweenMajorLines(10.0f, FieldGeometry::kDepthAxisId);
    field.SerGridDivisionsBetweenMajorLines(8, FieldGeometry::kWidthAxisId);
    field.SerGridDivisionsBetweenMajorLines(4, FieldGeometry::kDepthAxisId);
    UndoSingleton history;

    // Axis 17 is the depth; the width stays.
    history.AddUndo(new UAChangeGridDistance(&field, 17));
    field.SetGridDistanceBetweenMajorLines(20.0f, FieldGeometry::kDepthAxisId);
    field.SetGridDistanceBetweenMajorLines(30.0f, FieldGeometry::kWidthAxisId);
    // The record holds depth 10 while the field has depth 20 and width 30. Undo gives depth 10 and
    // must leave the width at 30, not return it to 15.
    history.Undo();
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kDepth), 10.0f);
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kWidth), 30.0f);
    history.Redo();
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kDepth), 20.0f);
    // Any other id is the width.
    UAChangeGridDistance width(&field, 16);
    // The record was made with width 30, so setting 5 and undoing gives 30 again, while the depth
    // keeps the 20 that redo left.
    field.SetGridDistanceBetweenMajorLines(5.0f, FieldGeometry::kWidthAxisId);
    width.HandleUndo();
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kWidth), 30.0f);
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kDepth), 20.0f);

    // Minor divisions: 16 is the width, any other id the depth.
    UAChangeMinorGrid widthDivisions(&field, 16);
    UAChangeMinorGrid depthDivisions(&field, 17);
    field.SerGridDivisionsBetweenMajorLines(2, FieldGeometry::kWidthAxisId);
    field.SerGridDivisionsBetweenMajorLines(3, FieldGeometry::kDepthAxisId);
    // Puts back 8 and keeps the live 2 in its place. The depth stays at 3 until its own action
    // runs and restores 4.
    widthDivisions.HandleUndo();
    EXPECT_EQ(field.GetMinorGridDivisions(FieldGeometry::kWidth), 8);
    EXPECT_EQ(field.GetMinorGridDivisions(FieldGeometry::kDepth), 3);
    depthDivisions.HandleUndo();
    EXPECT_EQ(field.GetMinorGridDivisions(FieldGeometry::kDepth), 4);
    // A second call on the same action swaps again, so the width returns to 2.
    widthDivisions.HandleUndo();
    EXPECT_EQ(field.GetMinorGridDivisions(FieldGeometry::kWidth), 2);

    // Without a field nothing happens.
    UAChangeGridDistance none(nullptr, 17);
    none.HandleUndo();
}

TEST(CanvasUndo, AColourChangeIsUndoneAndRedoneAndKeepsSwapping)
{
    FieldGeometry field;
    UndoSingleton history;
    const wxColour before = field.GetCanvasColour(FieldGeometry::kColourCanvas);
    const wxColour chosen(12, 34, 56);
    // Built before the change, pushed after it.
    auto* change = new UAChangeColour(FieldGeometry::kColourCanvas, &field);
    // The action is given no colour, so it has to read the old one from the field when it is
    // built. Building it after this line would record the new colour; pushing it later does no
    // harm.
    field.SetCanvasColour(FieldGeometry::kColourCanvas, chosen);
    history.AddUndo(change);

    history.Undo();
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kColourCanvas), before);
    history.Redo();
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kColourCanvas), chosen);
    // The action holds the old colour again: the next undo restores it once more.
    history.Undo();
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kColourCanvas), before);

    // A print-layout colour keeps its alpha.
    const wxColour printBefore = field.GetCanvasColour(FieldGeometry::kPrintColourFieldNumbers);
    UAChangeColour print(FieldGeometry::kPrintColourFieldNumbers, &field);
    field.SetCanvasColour(FieldGeometry::kPrintColourFieldNumbers, wxColour(1, 2, 3, 4));
    print.HandleUndo();
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kPrintColourFieldNumbers), printBefore);
    // The swap kept the changed colour, so the second call brings it back with its alpha of 4,
    // which the comparison includes.
    print.HandleUndo();
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kPrintColourFieldNumbers), wxColour(1, 2, 3, 4));

    // Without a field nothing happens.
    UAChangeColour none(FieldGeometry::kColourCanvas, nullptr);
    none.HandleUndo();
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kColourCanvas), before);
}

TEST(CanvasUndo, AColourResetIsUndoneAndRedoneAndLeavesThePrintColoursAsTheyWere)
{
    FieldGeometry field;
    const int fieldIds[] = {FieldGeometry::kColourCanvas, FieldGeometry::kColourMinor, FieldGeometry::kColourStep,
                            FieldGeometry::kColourHash, FieldGeometry::kColourMajor};
    const int printIds[] = {FieldGeometry::kPrintColourMajor, FieldGeometry::kPrintColourMinor,
                            FieldGeometry::kPrintColourStep};
    // Read from a fresh field before any colour is set, to know what the reset should lead back to
    // after redo.
    std::vector<wxColour> defaults;
    for (int id : fieldIds)
        defaults.push_back(field.GetCanvasColour(id));
    // Each id gets its own red, 10 to 50, so a colour restored to the wrong id would show up. The
    // print colours differ in green in the same way, 50 to 52.
    for (int i = 0; i < 5; ++i)
        field.SetCanvasColour(fieldIds[i], wxColour(10 * (i + 1), 20, 30));
    for (int i = 0; i < 3; ++i)
        field.SetCanvasColour(printIds[i], wxColour(40, 50 + i, 60, 128));

    UndoSingleton history;
    // Built before the reset, since it must record the five custom colours while the field still
    // has them.
    auto* reset = new UAResetColour(&field);
    field.ResetCanvasColours();
    history.AddUndo(reset);

    history.Undo();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(field.GetCanvasColour(fieldIds[i]), wxColour(10 * (i + 1), 20, 30)) << fieldIds[i];
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(field.GetCanvasColour(printIds[i]), wxColour(40, 50 + i, 60, 128)) << printIds[i];
    history.Redo();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(field.GetCanvasColour(fieldIds[i]), defaults[i]) << fieldIds[i];
    // The print colours read the same after undo and after redo, including the alpha of 128.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(field.GetCanvasColour(printIds[i]), wxColour(40, 50 + i, 60, 128)) << printIds[i];
}

TEST(CanvasUndo, APresetFieldTypeMadeCustomComesBackAndGoesCustomAgain)
{
    FieldGeometry field;
    field.SetFieldType(FieldGeometry::kPerfectHighSchoolFootball, true);
    UndoSingleton history;

    // A new width typed: the record is made before the field turns custom.
    history.AddUndo(new UAChangeFieldType(&field));
    field.SetFieldType(FieldGeometry::kCustom, true);
    // The depth of -1 leaves the depth as it is: after redo it is still the preset's 157.5, while
    // the width is 400.
    field.SetFieldSize(400.0f, -1.0f);
    field.SetHashOffset(3.5f);

    // Type, width and hash offset were all changed after the record, so undo has to bring back all
    // three: 400 becomes 360 and 3.5 becomes 2.625.
    history.Undo();
    EXPECT_EQ(field.GetFieldType(), FieldGeometry::kPerfectHighSchoolFootball);
    EXPECT_FLOAT_EQ(field.GetCanvasWidthFeet(), 360.0f);
    EXPECT_FLOAT_EQ(field.GetCanvasDepthFeet(), 157.5f);
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 2.625f);

    history.Redo();
    EXPECT_EQ(field.GetFieldType(), FieldGeometry::kCustom);
    EXPECT_FLOAT_EQ(field.GetCanvasWidthFeet(), 400.0f);
    EXPECT_FLOAT_EQ(field.GetCanvasDepthFeet(), 157.5f);
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 3.5f);

    // A preset chosen over the custom field: undo gives the custom size and hash offset back.
    history.AddUndo(new UAChangeFieldType(&field));
    field.SetFieldType(FieldGeometry::kCollegeFootball, true);
    // The preset replaced the typed values, so restoring the type alone would not be enough; the
    // width of 400 and the offset of 3.5 must come from the record.
    history.Undo();
    EXPECT_EQ(field.GetFieldType(), FieldGeometry::kCustom);
    EXPECT_FLOAT_EQ(field.GetCanvasWidthFeet(), 400.0f);
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 3.5f);
    history.Redo();
    EXPECT_EQ(field.GetFieldType(), FieldGeometry::kCollegeFootball);
    EXPECT_FLOAT_EQ(field.GetCanvasDepthFeet(), 160.0f);
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 2.0f);
}

TEST(CanvasUndo, TheLightingValueSwapsWithTheViews)
{
    ViewLighting& lighting = ViewLighting::Instance();
    // The lighting is one shared instance, so the test stops here if it does not start as on,
    // because every later check builds on that.
    ASSERT_EQ(lighting.GetLightingType(), ViewLighting::kOn);
    UndoSingleton history;
    // The former value is passed in instead of being read from the lighting. Redo can give off
    // only because undo picks up the live value as it restores on.
    history.AddUndo(new UALightingType(ViewLighting::kOn));
    lighting.SetLightingType(ViewLighting::kOff);
    history.Undo();
    EXPECT_EQ(lighting.GetLightingType(), ViewLighting::kOn);
    history.Redo();
    EXPECT_EQ(lighting.GetLightingType(), ViewLighting::kOff);
    // Besides checking a second swap, this leaves the shared lighting on, as the test found it.
    history.Undo();
    EXPECT_EQ(lighting.GetLightingType(), ViewLighting::kOn);
}

} // namespace equipment_undo_test
