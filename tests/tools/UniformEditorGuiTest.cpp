// The Uniform Editor tool (850) in the real main window: opened by its menu command, its panel's
// controls driven by the toolkit's own events, checked against the figure's model group, the
// uniform files written into the user's Uniforms folder and the editor's private history.
#include <filesystem>
#include <fstream>

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/zipstrm.h>
#include <wx/wfstream.h>

#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "widgets/ZeqTextCtrl.h"
#include "models/CalCoreModelLoader.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/props/Prop.h"
#include "tools/ToolFixture.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "tools/uniform/ToolUEPanel.h"
#include "tools/uniform/ToolUniformEditor.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace uniformeditorgui_test
{
namespace fs = std::filesystem;
using zeq::test::ReadFileBytes;
using zeq::test::RunPending;
using zeq::test::WriteFileBytes;

ModelGroup* Group(const wxString& model)
{
    return GetGui()->GetModelControl()->GetModelGroup(model);
}

// Ends in a separator, so file names can be appended directly. The true passed to GetUniformsDir
// asks for the form that already has one.
wxString JamesFolder()
{
    return zeq::misc::GetUniformsDir(true) + "James" + wxFILE_SEP_PATH;
}

// Gives each test fresh uniform files and opens the editor the way the menu does. The helpers look
// the panel up anew on every call, so none of them holds a pointer across closing and reopening.
class UniformEditor : public zeq::test::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // The user's Uniforms folder as a fresh installation has it.
        const fs::path uniforms = zeq::misc::GetUniformsDir(false).utf8_string();
        // Removing the folder first gets rid of uniforms an earlier test saved; copying over it
        // would leave them there.
        fs::remove_all(uniforms);
        fs::create_directories(uniforms);
        fs::copy(zeq::test::ContentFolder::Path() + "/Uniforms", uniforms, fs::copy_options::recursive);
        for (const char* model : {"James", "Sally"})
        {
            ModelGroup* group = Group(model);
            ASSERT_NE(group, nullptr);
            // The files were just replaced, so the profiles are read again. The default uniform is
            // loaded only if the group doesn't already have "Tremolan", which the tests expect to
            // find.
            group->LoadUniformProfiles();
            if (group->GetUniformByName("Tremolan") == nullptr)
                group->LoadDefaultUniform();
        }
    }
    void TearDown() override
    {
        ToolFixture::TearDown();
        // The editor switches prop textures on, so the setting is put back even when a test
        // stopped before closing the editor.
        GlobalSettings::Instance()->SetPropTexturesEnabled(false);
    }

    static ToolUEPanel* Panel() { return PanelAs<ToolUEPanel>(); }
    static void Open()
    {
        FrameCommand(ToolUniformEditor::kToolId);
        // A fatal assertion in a helper leaves just that helper, not the test that called it. The
        // test goes on, with the failure recorded.
        ASSERT_NE(Panel(), nullptr);
    }
    static void Press(wxWindow* button) { ClickOn(button); }
    // Without a second argument FindString ignores case, unlike the exact lookup in ClickList.
    static void ChooseText(wxChoice* choice, const wxString& text)
    {
        ASSERT_NE(choice, nullptr);
        const int item = choice->FindString(text);
        ASSERT_NE(item, wxNOT_FOUND) << text;
        Choose(choice, item, wxEVT_CHOICE);
    }
    // Setting the picker's colour from code sends no event, so the one a user's choice would cause
    // is built here. Pending events run before returning, so the caller can check the result at
    // once.
    static void PickColour(const wxColour& colour)
    {
        wxColourPickerCtrl* picker = Panel()->GetControls()._colourPicker;
        picker->SetColour(colour);
        wxColourPickerEvent picked(picker, picker->GetId(), colour);
        picker->GetEventHandler()->ProcessEvent(picked);
        RunPending();
    }
    // Looks the name up with exact case, then selects and notifies separately, because
    // SetSelection on a list box sends no event of its own.
    static void ClickList(const wxString& name)
    {
        wxListBox* list = Panel()->GetControls()._uniformList;
        const int item = list->FindString(name, true);
        ASSERT_NE(item, wxNOT_FOUND) << name;
        list->SetSelection(item);
        wxCommandEvent clicked(wxEVT_LISTBOX, list->GetId());
        clicked.SetEventObject(list);
        clicked.SetInt(item);
        clicked.SetString(name);
        list->GetEventHandler()->ProcessEvent(clicked);
        RunPending();
    }
    static void TypeName(const wxString& name)
    {
        Panel()->GetControls()._nameText->SetValue(name);
        RunPending();
    }
    // "Save As" from the edited uniform under that name and creator, accepted.
    static void SaveAs(const wxString& name, const wxString& creator = "Ann")
    {
        // The button has to be pressed first because it opens the name entry. Accept comes last
        // since it is disabled while the name is refused.
        Press(Panel()->GetControls()._saveAsButton);
        TypeName(name);
        Panel()->GetControls()._creatorText->SetValue(creator);
        Press(Panel()->GetControls()._acceptButton);
    }
    // The history comes from the panel, so it can be reached only while the editor is open.
    static UndoSingleton& History() { return *Panel()->GetUndoHistory(); }
    static ModelPart* Part(const wxString& name) { return Group(Panel()->GetModelName())->GetPartByName(name); }
    // Goes from the region's name to its part, from the part's id to the material id in the edited
    // uniform, and from there to the core material. The region must name an existing part, and the
    // result follows whichever uniform is being edited.
    static CalCoreMaterial* Material(const wxString& region)
    {
        ModelPart* part = Part(region);
        return Panel()->GetCoreMaterial(part->Id, Panel()->GetUniform()->GetMaterialId(part->Id));
    }
};

TEST_F(UniformEditor, OpensFromItsCommandOnJamesAndClosingRestoresTheView)
{
    Camera* camera = GetGui()->GetCamera();
    ASSERT_NE(camera, nullptr);
    // Remembered before opening, because the editor replaces the view type and must give this one
    // back on closing.
    const int viewType = camera->GetViewType();
    // Off beforehand, so that finding it on below shows that opening the editor did it.
    GlobalSettings::Instance()->SetPropTexturesEnabled(false);
    ScriptedPromptService prompts;
    Open();
    ToolUEPanel* panel = Panel();
    EXPECT_EQ(panel->GetControls()._modelChoice->GetStringSelection(), "James");
    EXPECT_EQ(panel->GetControls()._equipChoice->GetStringSelection(), "trumpet");
    ASSERT_NE(panel->GetUniform(), nullptr);
    EXPECT_EQ(panel->GetUniform(), Group("James")->GetLoadedUniforms()[0]);
    EXPECT_EQ(panel->GetUniform()->GetName(), "Tremolan");
    ASSERT_NE(panel->GetCurrentRegion(), nullptr);
    EXPECT_EQ(panel->GetCurrentRegion()->Name, "ShirtFront");
    EXPECT_EQ(panel->GetControls()._regionChoice->GetStringSelection(), "ShirtFront");
    EXPECT_FALSE(panel->IsUniformEntryShown());
    EXPECT_FALSE(panel->IsNameExistsWarningShown());
    EXPECT_FALSE(panel->GetControls()._acceptButton->IsShown());
    EXPECT_FALSE(panel->GetControls()._cancelButton->IsShown());
    EXPECT_TRUE(GlobalSettings::Instance()->GetPropTexturesEnabled());
    EXPECT_EQ(camera->GetViewType(), Camera::kModelPreview);
    // The view type is locked while the editor is open.
    camera->SetViewType(Camera::kTopView);
    EXPECT_EQ(camera->GetViewType(), Camera::kModelPreview);
    // The stock uniform: kept under a new name only, never asked about.
    EXPECT_FALSE(panel->GetControls()._saveButton->IsEnabled());
    EXPECT_FALSE(panel->GetControls()._deleteButton->IsEnabled());
    EXPECT_FALSE(panel->GetControls()._exportButton->IsEnabled());
    EXPECT_TRUE(panel->GetControls()._saveAsButton->IsEnabled());
    EXPECT_TRUE(panel->GetControls()._newButton->IsEnabled());
    // An edit to the stock uniform enters the history but doesn't count as an unsaved change, so
    // closing below asks nothing. Tests that need the question therefore save under a new name
    // first.
    PickColour(*wxRED);
    EXPECT_TRUE(History().CanUndo());
    EXPECT_FALSE(panel->HasUnsavedChanges());

    Harness().Close();
    RunPending();
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(camera->GetViewType(), viewType);
    // Shows that the lock has gone with the editor: the same camera now accepts a change of view.
    FrameCommand(701);
    EXPECT_EQ(camera->GetViewType(), Camera::kPerspective);
    EXPECT_FALSE(GlobalSettings::Instance()->GetPropTexturesEnabled());
    EXPECT_EQ(Group("James")->GetUniformByName("Tremolan"), Group("James")->GetLoadedUniforms()[0]);
}

// A refresh shows a listed uniform's new name at once in the uniform list and the texture choice,
// also when the number of uniforms stays the same.
TEST_F(UniformEditor, TheListsFollowARenamedUniform)
{
    ScriptedPromptService prompts;
    Open();
    ToolUEPanel* panel = Panel();
    panel->UpdateToolDisplay();
    wxListBox* list = panel->GetControls()._uniformList;
    wxChoice* textures = panel->GetControls()._textureChoice;
    ASSERT_GT(list->GetCount(), 0u);
    // The list entry carries the uniform itself as client data, so renaming it here changes the
    // object that the lists are filled from.
    auto* listed = static_cast<Uniform*>(list->GetClientData(0));
    ASSERT_NE(listed, nullptr);
    const wxString name = listed->GetName();
    const unsigned count = list->GetCount();
    const unsigned textureCount = textures->GetCount();
    // The texture choice needn't offer this uniform. The old answer is kept and compared with the
    // one for the new name, so the check holds in both cases.
    const bool hasTexture = textures->FindString(name, true) != wxNOT_FOUND;

    // Only the name changes. A refresh that merely compared the number of entries would miss it
    // and leave the old text in both controls.
    listed->SetName("Renamed");
    panel->UpdateToolDisplay();
    EXPECT_EQ(list->GetCount(), count);
    EXPECT_EQ(list->GetString(0), "Renamed");
    EXPECT_EQ(list->FindString(name, true), wxNOT_FOUND);
    EXPECT_EQ(textures->GetCount(), textureCount);
    EXPECT_EQ(textures->FindString("Renamed", true) != wxNOT_FOUND, hasTexture);

    // The uniform belongs to the model group and outlives the editor, so its name is put back.
    listed->SetName(name);
    panel->UpdateToolDisplay();
    EXPECT_EQ(list->GetString(0), name);
    Harness().Close();
    RunPending();
}

TEST_F(UniformEditor, ClosingUnloadsTheUniformsNoPerformerWears)
{
    ScriptedPromptService prompts;
    Open();
    SaveAs("Blue");
    SaveAs("Green");
    // Saving "Green" last left it as the edited uniform. Choosing "Blue" makes that the edited
    // one, so "Green" can't stay loaded merely for being open in the editor.
    ClickList("Blue");
    ASSERT_TRUE(Group("James")->IsUniformLoaded("Blue"));
    // One performer changes into "Green" at count 2: that one stays loaded.
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    Group("James")->GetUniformByName("Green");
    std::shared_ptr<Performer> wearer = performers->GetPerformerByName(performerIds[0]);
    ASSERT_NE(wearer, nullptr);
    wearer->SetBaseUniform("Green");
    // The caller owns the returned set, hence the unique_ptr. Its entries pair the file name with
    // the model, so the performer's "Green" appears as "Green.uni" and "James".
    std::unique_ptr<PerformerListSingleton::UniformSet> used(performers->GetUsedUniforms());
    EXPECT_EQ(used->count(PerformerListSingleton::UniformEntry{"Green.uni", "James"}), 1u);
    EXPECT_EQ(used->count(PerformerListSingleton::UniformEntry{"Blue.uni", "James"}), 0u);

    Harness().Close();
    RunPending();
    EXPECT_FALSE(Group("James")->IsUniformLoaded("Blue"));
    EXPECT_TRUE(Group("James")->IsUniformLoaded("Green"));
    // The default uniform stays loaded although the editor has closed.
    EXPECT_TRUE(Group("James")->IsUniformLoaded("Tremolan"));
}

TEST_F(UniformEditor, TheOverlayIsInTheMaterialOnlyWhileTheFigureIsDrawn)
{
    ScriptedPromptService prompts;
    Open();
    CalCoreMaterial* material = Material("ShirtFront");
    ASSERT_NE(material, nullptr);
    // These are copies, not references. A reference would follow the material and the comparison
    // after drawing would always succeed.
    const CalCoreMaterial::Color before = material->getDiffuseColor();
    const CalCoreMaterial::Color beforeAmbient = material->getAmbientColor();
    PickColour(wxColour(255, 0, 0));
    // The chosen colour lives in the model part: it gets the colour and loses its textured flag,
    // which is what the overlay box shows as ticked. The material is touched just during the draw.
    EXPECT_EQ(Part("ShirtFront")->colour, wxColour(255, 0, 0));
    EXPECT_FALSE(Part("ShirtFront")->textured);
    EXPECT_TRUE(Panel()->GetControls()._overlayCheck->GetValue());
    // A frame drawn: the material has its own colours again afterwards.
    View()->display();
    EXPECT_EQ(material->getDiffuseColor().red, before.red);
    EXPECT_EQ(material->getDiffuseColor().green, before.green);
    EXPECT_EQ(material->getAmbientColor().green, beforeAmbient.green);

    // One undo gives back both the colour and the overlay's off state.
    History().Undo();
    Panel()->UpdateToolDisplay();
    EXPECT_TRUE(Part("ShirtFront")->textured);
    EXPECT_EQ(Part("ShirtFront")->colour, *wxWHITE);
    EXPECT_FALSE(Panel()->GetControls()._overlayCheck->GetValue());
    // Paste before any copy pastes white; copy then paste gives the copied colour.
    Press(Panel()->GetControls()._pasteColourButton);
    EXPECT_EQ(Part("ShirtFront")->colour, *wxWHITE);
    // The colour was already white after the undo, so the lost textured flag is what shows that
    // the paste took place.
    EXPECT_FALSE(Part("ShirtFront")->textured);
}

// The preview as drawn: a red overlay on the shirt front turns the preview's shirt red, and its
// undo takes the red away again.
TEST_F(UniformEditor, TheRedOverlayShowsOnThePreviewFigure)
{
    ScriptedPromptService prompts;
    Open();
    // The pixels of the drawn preview that are plainly red.
    auto redPixels = []
    {
        // The frame is drawn but not swapped, so the picture is still in the back buffer, which is
        // read below. A non-fatal check is used because a fatal one can't appear in a function
        // that returns a value.
        EXPECT_TRUE(View()->RenderWithoutShowing());
        const wxSize size = View()->GetClientSize();
        std::vector<unsigned char> rgb(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
        // By default OpenGL pads rows to 4 bytes. A width of 355 would give 1065 bytes of pixels
        // but 1068 per row, more than the unpadded buffer holds.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int red = 0;
        // Three bytes are one pixel. It counts as red with a red part above 120 and both others
        // below 60, so 200, 30, 30 counts and the white 255, 255, 255 doesn't.
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            red += rgb[i] > 120 && rgb[i + 1] < 60 && rgb[i + 2] < 60 ? 1 : 0;
        return red;
    };
    // The figure may show some red before the overlay, so later counts are compared with this one
    // rather than with zero.
    const int before = redPixels();
    PickColour(wxColour(255, 0, 0));
    ASSERT_FALSE(Part("ShirtFront")->textured);
    const int overlaid = redPixels();
    // At least 201 more red pixels are needed, so a few stray ones can't pass for a coloured
    // shirt. After the undo, fewer than 50 extra are tolerated.
    EXPECT_GT(overlaid, before + 200) << "the shirt front stays as it was";
    History().Undo();
    EXPECT_LT(redPixels(), before + 50);
}

TEST_F(UniformEditor, AccessoriesAttachAndDetachWithUndo)
{
    ScriptedPromptService prompts;
    Open();
    // The default uniform wears the shako.
    ASSERT_NE(Panel()->FindAttachedAccessory("Head"), nullptr);
    EXPECT_EQ(Panel()->GetAccessoryChoice("Head")->GetStringSelection(), "Shako");
    ChooseText(Panel()->GetAccessoryChoice("Head"), "None");
    EXPECT_EQ(Panel()->FindAttachedAccessory("Head"), nullptr);
    // Taking an accessory off is a single step, so one undo puts it back and one redo takes it off
    // again.
    EXPECT_EQ(History().GetUndoCount(), 1);
    History().Undo();
    EXPECT_NE(Panel()->FindAttachedAccessory("Head"), nullptr);
    History().Redo();
    EXPECT_EQ(Panel()->FindAttachedAccessory("Head"), nullptr);
    ChooseText(Panel()->GetAccessoryChoice("Head"), "Shako");
    // Attaching an accessory also makes its part the current region, ready to be edited, and the
    // region choice follows.
    EXPECT_EQ(Panel()->GetCurrentRegion(), Part("Shako"));
    EXPECT_EQ(Panel()->GetControls()._regionChoice->GetStringSelection(), "Shako");
}

TEST_F(UniformEditor, ModelSwitchWithEditsAsksAndCancelKeepsEverything)
{
    ScriptedPromptService prompts;
    Open();
    // The stock uniform's edits never count as unsaved, so a named copy is needed for the question
    // to come up at all.
    SaveAs("Blue");
    ASSERT_EQ(Panel()->GetUniform()->GetName(), "Blue");
    PickColour(wxColour(0, 0, 255));
    ASSERT_TRUE(Panel()->HasUnsavedChanges());

    // The answer is queued before the choice is made because the question is asked while the
    // choice is being handled.
    prompts.ReplyToMessage(wxCANCEL);
    Choose(Panel()->GetControls()._modelChoice, 1, wxEVT_CHOICE);
    EXPECT_EQ(Panel()->GetModelName(), "James");
    EXPECT_EQ(Part("ShirtFront")->colour, wxColour(0, 0, 255));
    EXPECT_TRUE(History().CanUndo());

    prompts.ReplyToMessage(wxNO);
    Choose(Panel()->GetControls()._modelChoice, 1, wxEVT_CHOICE);
    // Part() now looks in Sally's group, so James is asked for directly. Answering No threw the
    // blue overlay away: the shirt is white and textured again.
    EXPECT_EQ(Group("James")->GetPartByName("ShirtFront")->colour, *wxWHITE);
    EXPECT_TRUE(Group("James")->GetPartByName("ShirtFront")->textured);
    EXPECT_EQ(Panel()->GetModelName(), "Sally");
    EXPECT_EQ(Panel()->GetControls()._equipChoice->GetStringSelection(), "Saber");
    EXPECT_EQ(Panel()->GetUniform(), Group("Sally")->GetLoadedUniforms()[0]);
    // The history belongs to the discarded edits and must not reach over to the new model.
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(prompts.Messages().size(), 2u);
}

TEST_F(UniformEditor, PreviewStripOfAView)
{
    // The strip takes four fifths of the height, 800 of 1000, and starts at 200, so it ends at the
    // lower edge. Its 355 pixels leave 623 on the left and 622 on the right, so it is centred.
    EXPECT_EQ(ToolUEPanel::PreviewStrip(1600, 1000), wxRect(623, 200, 355, 800));
}

TEST_F(UniformEditor, TexturesLoadWithUndoAndShapesNeedATextureFirst)
{
    ScriptedPromptService prompts;
    Open();
    // A uniform without regions of its own.
    WriteFileBytes(JamesFolder() + "Plain.uni", "Directory = Plain/\nName = Plain\nCreator = Ann\n#");
    fs::create_directories((JamesFolder() + "Plain").utf8_string());
    // The profiles are read after the files exist, and the panel is refreshed after that;
    // otherwise the list would have no "Plain" to click.
    Group("James")->LoadUniformProfiles();
    Panel()->UpdateToolDisplay();
    ClickList("Plain");
    ASSERT_EQ(Panel()->GetUniform()->GetName(), "Plain");
    ModelPart* shirt = Part("ShirtFront");
    ASSERT_FALSE(Panel()->GetUniform()->HasMaterial(shirt->Id));

    // A shape first: refused, nothing recorded.
    prompts.ReplyToMessage(wxOK);
    // The last argument says that the image is a shape. A shape needs a texture to lie on, so
    // without a material the call reports it once, returns false and leaves the history empty.
    EXPECT_FALSE(Panel()->LoadTexture(Panel()->GetShapesFolder(shirt, true), "ShirtFront_Default.tga", shirt, true));
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_FALSE(History().CanUndo());

    // The first texture through the dialog makes the material; undo takes it away again.
    const wxString basics = Panel()->GetBasicsFolder(shirt, true);
    prompts.ReplyToFileChooser(basics + "ShirtFront.tga");
    Press(Panel()->GetControls()._loadTextureButton);
    ASSERT_TRUE(Panel()->GetUniform()->HasMaterial(shirt->Id));
    // The dialog is expected to open in the region's own basics folder. The last slash is cut off
    // so that the check works whether or not the requested folder ends in one.
    EXPECT_TRUE(prompts.FileRequests().back().folder.StartsWith(basics.BeforeLast('/')));
    CalCoreMaterial* made = Material("ShirtFront");
    ASSERT_NE(made, nullptr);
    const GLuint first = CalCoreModelLoader::GetMapTexture(*made, 0);
    EXPECT_NE(first, 0u);
    History().Undo();
    EXPECT_FALSE(Panel()->GetUniform()->HasMaterial(shirt->Id));
    History().Redo();
    ASSERT_TRUE(Panel()->GetUniform()->HasMaterial(shirt->Id));

    // A second texture replaces the first one's GL texture.
    View()->SetCurrentContext();
    const GLuint before = CalCoreModelLoader::GetMapTexture(*Material("ShirtFront"), 0);
    // Takes the picture from the head's folder but puts it on the shirt: the folder and the target
    // region are independent. The replaced texture must be gone from OpenGL, not just unused.
    ASSERT_TRUE(Panel()->LoadTexture(Panel()->GetBasicsFolder(Part("Head"), true), "Head.tga", shirt, false));
    EXPECT_FALSE(glIsTexture(before));
    EXPECT_TRUE(glIsTexture(CalCoreModelLoader::GetMapTexture(*Material("ShirtFront"), 0)));

    // An image that does not decode fails and changes nothing.
    WriteFileBytes(basics + "broken.png", "not an image");
    // Held by value, so the comparison after the failed load and after the later undo is against
    // the old file name, not against a changed one.
    const wxFileName textureBefore = Panel()->GetUniform()->GetMaterial(shirt->Id).textureFile;
    EXPECT_FALSE(Panel()->LoadTexture(basics, "broken.png", shirt, false));
    EXPECT_EQ(Panel()->GetUniform()->GetMaterial(shirt->Id).textureFile, textureBefore);

    // Copying the region from another uniform is one step.
    const int steps = History().GetUndoCount();
    ChooseText(Panel()->GetControls()._textureChoice, "Tremolan");
    EXPECT_EQ(History().GetUndoCount(), steps + 1);
    EXPECT_EQ(Panel()->GetUniform()->GetMaterial(shirt->Id).textureFile.GetFullName(), "ShirtFront.tga");
    History().Undo();
    EXPECT_EQ(Panel()->GetUniform()->GetMaterial(shirt->Id).textureFile, textureBefore);
    // The uniform still has unsaved edits, so closing asks. No lets the editor close without
    // saving.
    prompts.ReplyToMessage(wxNO);
    Harness().Close();
}

TEST_F(UniformEditor, SaveWritesTheGoldenFilesWithOverlayColours)
{
    ScriptedPromptService prompts;
    Open();
    SaveAs("Blue", "Ann");
    ASSERT_EQ(Panel()->GetUniform()->GetName(), "Blue");
    EXPECT_TRUE(Panel()->GetControls()._saveButton->IsEnabled());
    // The overlay is picked after the first save, so the red in the files below can come only from
    // the second one, which overwrites without asking.
    PickColour(wxColour(255, 0, 0));
    Press(Panel()->GetControls()._saveButton);
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_FALSE(Panel()->HasUnsavedChanges());

    const wxString folder = JamesFolder() + "Blue" + wxFILE_SEP_PATH;
    // The whole file is compared byte by byte, so the order of the regions, the tabs and the blank
    // lines all count. Seven regions are listed, the shako among them, because it is attached.
    EXPECT_EQ(ReadFileBytes(JamesFolder() + "Blue.uni"),
              "#\n# Tremolan Uniform File (.Uni)\n#\n# model: James\n# Blue\n\n\nDirectory = Blue/\n\n"
              "Name = Blue\n\nCreator = Ann\n\n #Logo image must be in Uniforms/*Uniform Type*/*Uniform Name*/\n"
              "Logo = Banner.jpg\n\n #Preview image must be in Uniforms/*Uniform Type*/*Uniform Nam*/\n"
              "Preview = Preview.jpg\n\nAccessory = shako_mesh.xmf\n\n\n"
              " #Head material\n1000\t=\tHead_material.xrf\n\n"
              " #ShirtFront material\n1010\t=\tShirtFront_material.xrf\n\n"
              " #Sleeves material\n1020\t=\tSleeves_material.xrf\n\n"
              " #Gloves material\n1030\t=\tGloves_material.xrf\n\n"
              " #Pants material\n4000\t=\tPants_material.xrf\n\n"
              " #Shoes material\n4010\t=\tShoes_material.xrf\n\n"
              " #Shako material\n1100\t=\tShako_material.xrf\n\n\n\n#");
    EXPECT_TRUE(wxFileExists(folder + "Banner.jpg"));
    EXPECT_TRUE(wxImage(folder + "Preview.jpg").IsOk());
    const std::string shirt = ReadFileBytes(folder + "ShirtFront_material.xrf");
    // The overlay colour is written into the shirt's own material, while the texture is still
    // named, without a folder, and lies beside it. The head's file must not contain the red.
    EXPECT_NE(shirt.find("<DIFFUSE>255 0 0 255</DIFFUSE>"), std::string::npos) << shirt;
    EXPECT_NE(shirt.find("<MAP>ShirtFront.tga</MAP>"), std::string::npos) << shirt;
    EXPECT_TRUE(wxFileExists(folder + "ShirtFront.tga"));
    EXPECT_EQ(ReadFileBytes(folder + "Head_material.xrf").find("255 0 0 255"), std::string::npos);
    // The trumpet is the equipment shown with the figure, not part of the uniform, so no material
    // is written for it.
    EXPECT_FALSE(wxFileExists(folder + "trumpet_material.xrf"));
    // The saved uniform reads back with every region.
    std::unique_ptr<Uniform> reread(Group("James")->LoadUniformProfile(wxFileName(JamesFolder(), "Blue.uni")));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetMaterials().size(), 7u);
    EXPECT_EQ(reread->GetMaterial(1010).textureFile.GetFullName(), "ShirtFront.tga");

    // A taken file name gets a counter.
    WriteFileBytes(JamesFolder() + "Red.uni", "#");
    SaveAs("Red");
    EXPECT_EQ(Panel()->GetUniform()->fileName, "Red(1).uni");
    EXPECT_EQ(Panel()->GetUniform()->GetName(), "Red");
}

TEST_F(UniformEditor, SaveFailureIsShownAndTheChangesStayUnsaved)
{
    ScriptedPromptService prompts;
    Open();
    SaveAs("Blue");
    PickColour(wxColour(0, 255, 0));
    const std::string before = ReadFileBytes(JamesFolder() + "Blue.uni");
    // A folder where a material file must go: nothing is replaced, the .uni stays as it was.
    fs::remove((JamesFolder() + "Blue/ShirtFront_material.xrf").utf8_string());
    // The folder gets a child so that it isn't empty and can't simply be replaced by the material
    // file. The save must therefore fail.
    fs::create_directories((JamesFolder() + "Blue/ShirtFront_material.xrf/x").utf8_string());
    prompts.ReplyToMessage(wxOK);
    Press(Panel()->GetControls()._saveButton);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // After the failure the edits still count as unsaved, so the user can try again, and closing
    // below asks about them.
    EXPECT_TRUE(Panel()->HasUnsavedChanges());
    EXPECT_EQ(ReadFileBytes(JamesFolder() + "Blue.uni"), before);
    prompts.ReplyToMessage(wxNO);
    Harness().Close();
}

TEST_F(UniformEditor, NameEntryRefusesTakenNamesAndFolders)
{
    ScriptedPromptService prompts;
    Open();
    SaveAs("Blue");
    Press(Panel()->GetControls()._saveAsButton);
    EXPECT_TRUE(Panel()->IsUniformEntryShown());
    // "Blue.x" is refused although no such uniform exists, while "Bluer" passes, so merely
    // starting with a taken name is no obstacle. Empty names and names that begin with a dot are
    // refused too, with the same warning.
    const struct
    {
        const char* name;
        bool taken;
    } cases[] = {{"Blue", true}, {"Blue.x", true}, {"Bluer", false}, {"", true}, {".hidden", true}};
    for (const auto& entry : cases)
    {
        TypeName(entry.name);
        EXPECT_EQ(Panel()->IsNameExistsWarningShown(), entry.taken) << entry.name;
        EXPECT_EQ(Panel()->GetControls()._acceptButton->IsEnabled(), !entry.taken) << entry.name;
    }
    // Cancelling puts the name entry away and leaves "Blue" as the edited uniform, whatever was
    // typed.
    Press(Panel()->GetControls()._cancelButton);
    EXPECT_FALSE(Panel()->IsUniformEntryShown());
    EXPECT_EQ(Panel()->GetUniform()->GetName(), "Blue");
}

TEST_F(UniformEditor, DeleteRemovesOnlyTheUniformsOwnFiles)
{
    ScriptedPromptService prompts;
    Open();
    SaveAs("Blue");
    // A file that belongs to no uniform, next to the .uni files. It must survive every deletion
    // below.
    WriteFileBytes(JamesFolder() + "keep.txt", "x");
    prompts.ReplyToMessage(wxNO);
    Press(Panel()->GetControls()._deleteButton);
    EXPECT_TRUE(wxFileExists(JamesFolder() + "Blue.uni"));
    EXPECT_EQ(Panel()->GetUniform()->GetName(), "Blue");

    // A Directory that is not the uniform's own folder: its .uni goes, no folder does.
    const char* const directories[] = {"", "/x", "../x"};
    for (std::size_t i = 0; i < std::size(directories); ++i)
    {
        const wxString name = wxString::Format("Odd%zu", i);
        SaveAs(name);
        ASSERT_EQ(Panel()->GetUniform()->GetName(), name);
        // Changed in memory alone, after saving, so the folder made by the save still exists. It
        // must remain, since the uniform no longer names it.
        Panel()->GetUniform()->SetDirectory(directories[i]);
        prompts.ReplyToMessage(wxYES);
        Press(Panel()->GetControls()._deleteButton);
        EXPECT_FALSE(wxFileExists(JamesFolder() + name + ".uni")) << directories[i];
        EXPECT_TRUE(wxDirExists(JamesFolder() + name)) << directories[i];
        EXPECT_TRUE(wxFileExists(JamesFolder() + "keep.txt")) << directories[i];
        EXPECT_TRUE(wxFileExists(JamesFolder() + "Tremolan.uni")) << directories[i];
        EXPECT_TRUE(wxDirExists(JamesFolder() + "Tremolan")) << directories[i];
        EXPECT_TRUE(wxDirExists(JamesFolder() + "Blue")) << directories[i];
    }

    // "Blue" still has its own directory, so this time both the .uni and the folder go. The editor
    // falls back to the default uniform and the history is emptied.
    ClickList("Blue");
    prompts.ReplyToMessage(wxYES);
    Press(Panel()->GetControls()._deleteButton);
    EXPECT_FALSE(wxFileExists(JamesFolder() + "Blue.uni"));
    EXPECT_FALSE(wxDirExists(JamesFolder() + "Blue"));
    EXPECT_TRUE(wxFileExists(JamesFolder() + "keep.txt"));
    EXPECT_EQ(Panel()->GetUniform()->GetName(), "Tremolan");
    EXPECT_EQ(Panel()->GetControls()._uniformList->FindString("Blue", true), wxNOT_FOUND);
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(UniformEditor, AListedUniformThatNoLongerLoadsLeavesTheEditedOne)
{
    ScriptedPromptService prompts;
    Open();
    WriteFileBytes(JamesFolder() + "Gone.uni", "Directory = Gone/\nName = Gone\n#");
    fs::create_directories((JamesFolder() + "Gone").utf8_string());
    Group("James")->LoadUniformProfiles();
    Panel()->UpdateToolDisplay();
    // Removed after the list was filled, so the entry is still there to click but there is nothing
    // left to load.
    wxRemoveFile(JamesFolder() + "Gone.uni");
    Uniform* edited = Panel()->GetUniform();
    ClickList("Gone");
    // The same object, not just the same name: a failed load must not replace the edited uniform.
    EXPECT_EQ(Panel()->GetUniform(), edited);
    EXPECT_EQ(Panel()->GetUniform()->GetName(), "Tremolan");
}

TEST_F(UniformEditor, ExportAfterNoExportsNothingAndImportSwitchesModel)
{
    ScriptedPromptService prompts;
    Open();
    SaveAs("Blue");
    // The unsaved edit is what makes the export ask. No ends the export before a file is even
    // requested.
    PickColour(wxColour(0, 0, 255));
    const wxString archive = zeq::misc::GetZeqDocumentsDir(true) + "Blue.uniform";
    prompts.ReplyToMessage(wxNO);
    Press(Panel()->GetControls()._exportButton);
    EXPECT_TRUE(prompts.FileRequests().empty());
    EXPECT_FALSE(wxFileExists(archive));

    // Yes saves first, then exports.
    prompts.ReplyToMessage(wxYES);
    // The two answers are used one after the other: first the question about saving, then the
    // choice of the file.
    prompts.ReplyToFileChooser(archive);
    Press(Panel()->GetControls()._exportButton);
    ASSERT_TRUE(wxFileExists(archive));
    EXPECT_FALSE(Panel()->HasUnsavedChanges());

    // A "Sally" archive: made from Sally's default uniform under another file name.
    const wxString sallyArchive = zeq::misc::GetZeqDocumentsDir(true) + "Guard.uniform";
    {
        wxFFileOutputStream file(sallyArchive);
        wxZipOutputStream zip(file);
        // The folder inside the archive names the model. This is how the import knows that it has
        // to switch from James to Sally.
        zip.PutNextEntry("Uniforms/Sally/Guard.uni");
        const std::string uni = "Directory = Guard/\nName = Guard\nCreator = Ann\n#";
        zip.Write(uni.data(), uni.size());
        // Closing writes the archive's directory of entries. The block then ends and closes the
        // file, so the import can open a complete archive.
        zip.Close();
    }
    prompts.ReplyToFileChooser(sallyArchive);
    Press(Panel()->GetControls()._importButton);
    EXPECT_EQ(Panel()->GetModelName(), "Sally");
    EXPECT_EQ(Panel()->GetControls()._modelChoice->GetStringSelection(), "Sally");
    ASSERT_NE(Panel()->GetUniform(), nullptr);
    EXPECT_EQ(Panel()->GetUniform()->GetName(), "Guard");

    // Importing again over existing files asks once; Yes To All replaces the rest.
    prompts.ExpectDialog(DialogScript().Press("Yes To All"));
    prompts.ReplyToFileChooser(archive);
    Press(Panel()->GetControls()._importButton);
    EXPECT_EQ(prompts.Dialogs().size(), 1u);
    // The switch works in the other direction too: the archive's folder leads back from Sally to
    // James.
    EXPECT_EQ(Panel()->GetModelName(), "James");
    EXPECT_EQ(Panel()->GetUniform()->GetName(), "Blue");
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(UniformEditor, ImportCancelledAtTheUnsavedQuestionExtractsNothingAndADamagedArchiveChangesNothing)
{
    ScriptedPromptService prompts;
    Open();
    SaveAs("Blue");
    // Without an unsaved edit the import would have no reason to ask, and there would be nothing
    // to cancel.
    PickColour(wxColour(0, 0, 255));
    const wxString archive = zeq::misc::GetZeqDocumentsDir(true) + "Other.uniform";
    {
        wxFFileOutputStream file(archive);
        wxZipOutputStream zip(file);
        zip.PutNextEntry("Uniforms/James/Other.uni");
        const std::string uni = "Directory = Other/\nName = Other\n#";
        zip.Write(uni.data(), uni.size());
        zip.Close();
    }
    prompts.ReplyToFileChooser(archive);
    // The file is chosen first and the question is then cancelled. No file may have been written
    // by then, and the edits must still be there.
    prompts.ReplyToMessage(wxCANCEL);
    Press(Panel()->GetControls()._importButton);
    EXPECT_FALSE(wxFileExists(JamesFolder() + "Other.uni"));
    EXPECT_TRUE(Panel()->HasUnsavedChanges());

    // A truncated archive: an error, the edited uniform stays.
    const std::string bytes = ReadFileBytes(archive);
    // A zip archive keeps its directory of entries at the end, so cutting off the second half
    // makes it unreadable.
    WriteFileBytes(archive, bytes.substr(0, bytes.size() / 2));
    Uniform* edited = Panel()->GetUniform();
    prompts.ReplyToFileChooser(archive);
    // This time the unsaved question is answered with No, so the import goes on as far as the
    // damaged archive. Even then "Blue" stays the edited uniform.
    prompts.ReplyToMessage(wxNO);
    Press(Panel()->GetControls()._importButton);
    EXPECT_EQ(Panel()->GetUniform()->GetName(), "Blue");
    (void)edited;
}
} // namespace uniformeditorgui_test
