// The Drum Editor (852) and Flag Editor (851) in the real main window: opened through the main
// window's commands, their General section driven through one table over both editors, then each
// editor's own edits, its preview and the designs that performers wear. Files go to the run's own
// Drums and Flags folders; prompts are scripted.
#include <filesystem>
#include <malloc.h>

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>
#include <wx/zipstrm.h>

#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "models/Drum.h"
#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/EquipmentTestSupport.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "tools/ToolFixture.h"
#include "tools/editors/ToolDEPanel.h"
#include "tools/editors/ToolDrumEditor.h"
#include "tools/editors/ToolFEPanel.h"
#include "tools/editors/ToolFlagEditor.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "models/DrumSetInfo.h"
#include "view/Camera.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace equipmenteditors_test
{
namespace fs = std::filesystem;
using zeq::test::ReadFileBytes;
using zeq::test::RunPending;
using zeq::test::WriteFileBytes;

// What the table needs to know of an editor.
struct Kind
{
    // Also the name of the shipped content's subfolder that SetUp copies from, and the suffix of
    // the instantiated tests' names, so it must keep to letters, digits and underscores.
    const char* label;
    int toolId;
    // Written without the dot; the code that builds a file name puts the dot in.
    const char* extension;
    // Used both as a file name without its extension and as the name the editor is expected to
    // show, so the shipped file's name and the name inside its profile have to agree.
    const char* listed;      // the design the content ships
    const char* noun;        // in the messages
    const char* lowerNoun;   // in "That ... is already in the system."
    // Compared exactly with the entry names in the archive. If it matches none, WithProfile
    // returns the design with its old name.
    const char* profileEntry;
    const char* profileRoot;
    // The two formats spell the flag differently, 0 for a drum set and false for a flag, so the
    // whole element is kept here and not just a value.
    const char* readOnlyElement;
    // Called with true where a file name is appended straight to the result, so that form has to
    // end in a separator. Called with false where the folder itself is listed.
    wxString (*folder)(bool);
};

// The tests tell the editors apart by comparing toolId with this entry's, so the two ids must stay
// different.
const Kind kDrums{"Drums",   852, "drum", "Orlo Blue", "DrumSet", "drumSet", "DrumSet.drm", "DRUMSET",
                  "<EDITABLE>0</EDITABLE>", &zeq::misc::GetDrumsDir};
const Kind kFlags{"Flags", 851,     "flag", "Flag1", "Flag", "flag", "Flag.flg", "FLAG", "<EDITABLE>false</EDITABLE>",
                  &zeq::misc::GetFlagsDir};

// The archive at source with its profile entry replaced: a design of that name, read-only when asked.
std::string WithProfile(const Kind& kind, const wxString& source, const std::string& name, bool editable)
{
    // The memory stream below reads from this buffer without copying it, so the string has to stay
    // alive and unchanged until the last entry is read.
    const std::string bytes = ReadFileBytes(source);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxZipInputStream zip(in);
    zeq::test::NamedEntries entries;
    // GetNextEntry hands over ownership of the entry and returns null after the last one, which
    // ends the loop.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        // Reads to the end of the current entry. This is done for the profile too, although its
        // content is then thrown away.
        wxMemoryOutputStream data;
        zip.Read(data);
        std::string content = zeq::test::StreamBytes(data);
        // An editable design is written with no flag element at all, so the tests rely on a
        // missing element meaning editable. The name goes in unescaped, so it must hold no quote,
        // ampersand or angle bracket.
        if (entry->GetName() == kind.profileEntry)
            content = std::string("<?xml version=\"1.0\"?><") + kind.profileRoot + " NAME=\"" + name +
                      "\" CREATOR=\"t\">" + (editable ? "" : kind.readOnlyElement) + "</" + kind.profileRoot + ">";
        // Entries are added in the order they were read, so the rebuilt archive differs from its
        // source in the content of the profile alone.
        entries.emplace_back(entry->GetName().utf8_string(), content);
    }
    return zeq::test::ZipBytes(entries);
}

std::vector<wxString> Items(wxListBox* list)
{
    std::vector<wxString> out;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        out.push_back(list->GetString(i));
    return out;
}

// Takes its list by value and sorts that copy, so a test can compare the entries without depending
// on the order in which the list box shows them.
std::vector<wxString> Sorted(std::vector<wxString> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

// The core materials present in the figure's upper core model.
int LiveMaterials(const wxString& figure)
{
    // Nothing here checks for null, so the figure named must be one whose model group is loaded.
    CalCoreModel* core = GetGui()->GetModelControl()->GetModelGroup(figure)->GetUpperCoreModel();
    int count = 0;
    // Slots that hold null are passed over: with five slots of which two are empty the result is
    // 3, where the slot count alone would say 5.
    for (int i = 0; i < core->getCoreMaterialCount(); ++i)
        count += core->getCoreMaterial(i) != nullptr ? 1 : 0;
    return count;
}

// Counts by asking OpenGL about each name from 1 to 19999, so a context must be current. A name
// that was reserved but not yet bound is not counted, nor is one from 20000 up, so compare two
// results and don't read one as a total.
int LiveTextures()
{
    int count = 0;
    for (GLuint name = 1; name < 20000; ++name)
        count += glIsTexture(name) == GL_TRUE ? 1 : 0;
    return count;
}

// A plain global because the chooser is installed as a bare function pointer, which can carry no
// state of its own. SetUp gives it a value before each test.
wxString exportFolder;
// Takes the place of the folder dialog: it ignores the parent and the message and answers at once,
// so an export runs through without waiting for a user.
wxString ChooseExportFolder(wxWindow*, const wxString&)
{
    return exportFolder;
}

// Shared base of the table over both editors and of the two suites for a single editor. It gives
// each test a fresh library, scripted prompts, a folder outside the library and a picture to load.
class EquipmentEditors : public zeq::test::ToolFixture
{
public:
    // Runs once for each suite built on this class, not once for each test; what the tests
    // themselves change is put back in SetUp.
    static void SetUpTestSuite()
    {
        ToolFixture::SetUpTestSuite();
        // Overwriting is allowed because an earlier suite in the same run may have copied these
        // files already, and the copy would otherwise throw on the first one it finds.
        fs::copy(zeq::test::ContentFolder::Path() + "/Uniforms", zeq::misc::GetUniformsDir(false).utf8_string(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // Each test starts from the shipped designs only.
        for (const Kind* kind : {&kDrums, &kFlags})
        {
            // Removed whole and made again, so designs that an earlier test saved, imported or
            // accepted under new names are gone too.
            const wxString folder = kind->folder(true);
            fs::remove_all(folder.utf8_string());
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            const wxString file = wxString(kind->listed) + "." + kind->extension;
            // A failed copy ends SetUp with a fatal failure, and the test body is then not run.
            ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(zeq::test::ContentFolder::Path()) + "/" + kind->label + "/" + file,
                                   folder + file));
        }
        // Without this, designs held in memory by an earlier test would carry over into this one,
        // although the files on disk have been replaced.
        DrumSetSingleton::DestroyInstance();
        FlagSingleton::DestroyInstance();
        // A known start value: the table's first test expects the setting to be on while an editor
        // is open and off again after it closes.
        GlobalSettings::Instance()->SetPropTexturesEnabled(false);
        // The chooser is shared by the whole process, so the former one is kept for TearDown to
        // put back.
        previousChooser = ToolEquipmentPanel::SetFolderChooser(&ChooseExportFolder);
        // Set again for each test because one of them points it at an inner folder.
        exportFolder = outside.Path();
        image = outside.File("picture.png");
        // The tests recognise this picture by its colour once it is loaded: they look for red 10
        // in a drum's image and green 200 in a flag's. Change the numbers there too if they change
        // here.
        wxImage picture(64, 64);
        picture.SetRGB(wxRect(0, 0, 64, 64), 10, 200, 30);
        ASSERT_TRUE(picture.SaveFile(image, wxBITMAP_TYPE_PNG));
    }
    void TearDown() override
    {
        // Unsaved edits are dropped when the fixture closes the editor.
        for (int i = 0; i < 3; ++i)
            prompts.ReplyToMessage(wxNO);
        // This has to come after the replies are queued, since closing an edited editor asks its
        // question during the call.
        ToolFixture::TearDown();
        ToolEquipmentPanel::SetFolderChooser(previousChooser);
        // The timers outlive the panel. Left running, one could merge the next test's first slider
        // change into a group begun here.
        ToolFEPanel::ExpireGroupingTimers();
    }

    // Returns void because the ASSERT macros need it. A failure leaves this helper and not the
    // test that called it.
    void Open(const Kind& kind)
    {
        // Through the main window's command, as the menu item and the toolbar button send it.
        FrameCommand(kind.toolId);
        ASSERT_EQ(Harness().CurrentId(), kind.toolId);
        ASSERT_NE(Panel(), nullptr);
    }
    // Looked up again at each use and not stored, because several tests close the editor and open
    // it a second time.
    static ToolEquipmentPanel* Panel() { return PanelAs<ToolEquipmentPanel>(); }
    // For use while the drum editor is the open tool; the flag editor's counterpart below has the
    // same condition.
    static ToolDEPanel* Drums() { return PanelAs<ToolDEPanel>(); }
    static ToolFEPanel* Flags() { return PanelAs<ToolFEPanel>(); }
    // Dereferences the panel's pointer directly, so an editor must be open when it is called.
    static UndoSingleton& History() { return *Panel()->GetUndoHistory(); }
    // For kDrums and the name Second this gives the user's drums folder followed by Second.drum.
    static wxString Library(const Kind& kind, const wxString& name)
    {
        return kind.folder(true) + name + "." + kind.extension;
    }
    // SetValue sends a text event, as typing would, and the panel's name check depends on it.
    // RunPending lets queued work finish before the test looks at the result.
    static void TypeName(const wxString& name)
    {
        Panel()->GetEquipmentControls()._nameText->SetValue(name);
        RunPending();
    }
    // Setting the colour from code sends no event, so the one a user's choice would cause is built
    // and processed by hand. Without it the panel would not hear of the change.
    static void PickColour(wxColourPickerCtrl* picker, const wxColour& colour)
    {
        picker->SetColour(colour);
        wxColourPickerEvent changed(picker, picker->GetId(), colour);
        picker->GetEventHandler()->ProcessEvent(changed);
        RunPending();
    }
    // An edit that changes what is written.
    void MakeEdit(const Kind& kind)
    {
        // The drum editor loads the green test picture and the flag editor colours its cloth red.
        // Either leaves a step to undo, and a save afterwards writes different bytes.
        if (kind.toolId == kDrums.toolId)
        {
            // The answer must be waiting before the click, because the click itself opens the file
            // chooser.
            prompts.ReplyToFileChooser(image);
            ClickOn(Drums()->GetControls()._loadTextureButton);
        }
        else
            PickColour(Flags()->GetFlagColourPicker(), *wxRED);
    }
    // The last message box's text.
    wxString LastMessage() const
    {
        // Gives an empty string when no message has appeared, so a comparison fails cleanly and
        // back() isn't called on an empty list.
        return prompts.Messages().empty() ? wxString() : prompts.Messages().back().message;
    }

    ScriptedPromptService prompts;
    zeq::test::TempFolder outside;
    wxString image;
    ToolEquipmentPanel::FolderChooser previousChooser = nullptr;
};

// The parameter is the address of a table entry, not a copy, which works because both entries live
// as long as the program.
class EquipmentEditorTable : public EquipmentEditors, public ::testing::WithParamInterface<const Kind*>
{
protected:
    const Kind& K() const { return *GetParam(); }
    // A design written beside the library, from the shipped one under another name.
    wxString Outside(const std::string& name, bool editable = true)
    {
        // The file name differs from the design's name on purpose. A design called Brought sits in
        // Brought-source.drum, so finding Brought.drum in the library shows that import takes the
        // name from the profile.
        const wxString path = outside.File(wxString::FromUTF8(name) + "-source." + K().extension);
        // Reads the listed design from the library, so call it while that file is still there.
        WriteFileBytes(path, WithProfile(K(), Library(K(), K().listed), name, editable));
        return path;
    }
};

TEST_P(EquipmentEditorTable, OpensOnTheDefaultAndClosingRestoresTheCameraAndPropTextures)
{
    Camera* camera = GetGui()->GetCamera();
    // The view and the pan mode are set to values the editor is expected to change, so that
    // putting them back can be seen.
    camera->SetViewType(Camera::kTopView);
    camera->SetPanMode(true);
    // A copy taken before the editor opens; the checks after closing compare against it.
    const CameraState before = camera->GetState();
    Open(K());

    EXPECT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), K().listed);
    EXPECT_FALSE(Panel()->GetEquipmentControls()._nameText->IsEditable());
    EXPECT_FALSE(Panel()->GetEquipmentControls()._creatorText->IsEditable());
    EXPECT_EQ(Panel()->GetEquipmentControls()._listBox->GetStringSelection(), K().listed);
    EXPECT_EQ(camera->GetViewType(), Camera::kModelPreview);
    EXPECT_FALSE(camera->IsPanMode());
    EXPECT_FLOAT_EQ(camera->GetState()._maxDistance, 3.0f);
    EXPECT_TRUE(GlobalSettings::Instance()->GetPropTexturesEnabled());
    // Locked: a view command changes nothing while the editor is open.
    camera->SetViewType(Camera::kTopView);
    EXPECT_EQ(camera->GetViewType(), Camera::kModelPreview);
    if (K().toolId == kDrums.toolId)
    {
        ASSERT_NE(Drums()->GetCurrentEquipment(), nullptr);
        EXPECT_EQ(Drums()->GetCurrentEquipment()->GetId(), 1801);
        // The choice shows translated names, so the equipment's own name is translated before the
        // two are compared.
        EXPECT_EQ(Drums()->GetControls()._instrumentChoice->GetStringSelection(),
                  wxGetTranslation(Drums()->GetCurrentEquipment()->GetName()));
    }

    // Opening another tool is what closes the editor, and with it come the restored camera and
    // texture setting checked below.
    ASSERT_TRUE(OpenTool(ToolSingleton::kCameraTool));
    const CameraState after = camera->GetState();
    EXPECT_EQ(after._viewType, before._viewType);
    EXPECT_EQ(after._panMode, before._panMode);
    EXPECT_FLOAT_EQ(after._maxDistance, before._maxDistance);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(after._location.v[i], before._location.v[i]) << i;
    EXPECT_FALSE(GlobalSettings::Instance()->GetPropTexturesEnabled());
    // The same kind of command that had no effect while the editor was open must work again, which
    // shows that the lock went away with it.
    camera->SetViewType(Camera::kPerspective);
    EXPECT_EQ(camera->GetViewType(), Camera::kPerspective);
    camera->SetViewType(Camera::kTopView);
}

TEST_P(EquipmentEditorTable, AReadOnlyDesignEnablesOnlyTheWaysAwayAndNeverAsks)
{
    // Written before the editor opens, so the design is already in the library when the list is
    // filled.
    WriteFileBytes(Library(K(), "Fixed"), WithProfile(K(), Library(K(), K().listed), "Fixed", false));
    Open(K());
    Choose(Panel()->GetEquipmentControls()._listBox,
           Panel()->GetEquipmentControls()._listBox->FindString("Fixed"), wxEVT_LISTBOX);
    ASSERT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), "Fixed");
    for (wxWindow* open : std::initializer_list<wxWindow*>{
             Panel()->GetEquipmentControls()._listBox, Panel()->GetEquipmentControls()._newButton,
             Panel()->GetEquipmentControls()._importButton, Panel()->GetEquipmentControls()._saveAsButton})
        EXPECT_TRUE(open->IsEnabled()) << open->GetName();
    for (wxWindow* closed : std::initializer_list<wxWindow*>{
             Panel()->GetEquipmentControls()._deleteButton, Panel()->GetEquipmentControls()._exportButton,
             Panel()->GetEquipmentControls()._saveButton, Panel()->GetEquipmentControls()._nameText,
             Panel()->GetEquipmentControls()._creatorText})
        EXPECT_FALSE(closed->IsEnabled()) << closed->GetName();

    // Edits of the working copy: New, the list and closing ask nothing.
    MakeEdit(K());
    // Read-only covers the file, not the working copy: the edit is still recorded and can be
    // undone.
    EXPECT_TRUE(History().CanUndo());
    // No reply is scripted for what follows. The count is compared again at the end, so a single
    // question on the way would show up as an extra message.
    const std::size_t asked = prompts.Messages().size();
    ClickOn(Panel()->GetEquipmentControls()._newButton);
    ClickOn(Panel()->GetEquipmentControls()._cancelButton);
    ASSERT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), "Fixed");
    // Cancel has just reloaded the design and dropped the first edit, so a new one is needed for
    // leaving through the list to have something unsaved. The edit before closing is there for the
    // same reason.
    MakeEdit(K());
    Choose(Panel()->GetEquipmentControls()._listBox,
           Panel()->GetEquipmentControls()._listBox->FindString(K().listed), wxEVT_LISTBOX);
    Choose(Panel()->GetEquipmentControls()._listBox,
           Panel()->GetEquipmentControls()._listBox->FindString("Fixed"), wxEVT_LISTBOX);
    MakeEdit(K());
    ASSERT_TRUE(OpenTool(ToolSingleton::kCameraTool));
    EXPECT_EQ(prompts.Messages().size(), asked);
}

TEST_P(EquipmentEditorTable, NewThenCancelReloadsThePreviousDesign)
{
    Open(K());
    ClickOn(Panel()->GetEquipmentControls()._newButton);
    EXPECT_TRUE(Panel()->IsNewMode());
    EXPECT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), "");
    EXPECT_TRUE(Panel()->GetEquipmentControls()._nameText->IsEditable());
    EXPECT_FALSE(Panel()->GetEquipmentControls()._acceptButton->IsEnabled());
    // The name of the design that was open before New; Cancel goes back to it.
    EXPECT_EQ(Panel()->GetPreviousName(), K().listed);

    ClickOn(Panel()->GetEquipmentControls()._cancelButton);
    EXPECT_FALSE(Panel()->IsNewMode());
    EXPECT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), K().listed);
    EXPECT_EQ(Panel()->GetEquipmentControls()._listBox->GetStringSelection(), K().listed);
    // Going into name mode and out again must leave no step behind, or the reloaded design would
    // look edited.
    EXPECT_FALSE(History().CanUndo());
}

// New starts from the template with an empty name field, which is no name taken: no warning, and
// Accept waits for a name. A listed name warns; a new one is written and listed, and neither
// reading the library again after Accept nor after a Save of it logs an error.
TEST_P(EquipmentEditorTable, NewWarnsOnlyOfATakenNameAndItsDesignJoinsTheListQuietly)
{
    Open(K());
    // A reference held through Accept and Save, which is possible because the same panel stays
    // open for the whole test.
    const ToolEquipmentPanelControls& controls = Panel()->GetEquipmentControls();
    ClickOn(controls._newButton);
    ASSERT_TRUE(Panel()->IsNewMode());
    ASSERT_EQ(controls._nameText->GetValue(), "");
    EXPECT_FALSE(Panel()->IsNameWarningShown());
    EXPECT_FALSE(controls._acceptButton->IsEnabled());
    TypeName(K().listed);
    EXPECT_TRUE(Panel()->IsNameWarningShown());
    EXPECT_FALSE(controls._acceptButton->IsEnabled());
    TypeName("Orlo Green");
    EXPECT_FALSE(Panel()->IsNameWarningShown());
    ASSERT_TRUE(controls._acceptButton->IsEnabled());

    // Capturing begins here, so the error count at the end covers Accept and Save but not the
    // opening or the name checks.
    zeq::test::LogCapture log;
    ClickOn(controls._acceptButton);
    EXPECT_FALSE(Panel()->IsNewMode());
    EXPECT_TRUE(wxFileExists(Library(K(), "Orlo Green")));
    // The whole list is compared, so a design listed twice after the library is read again fails
    // as well. The expected names are in sorted order: Flag1 or Orlo Blue comes before Orlo Green.
    EXPECT_EQ(Sorted(Items(controls._listBox)), std::vector<wxString>({K().listed, "Orlo Green"}));
    // Gives Save something to write, which leads to the second reading of the library.
    MakeEdit(K());
    ClickOn(controls._saveButton);
    EXPECT_TRUE(History().IsSaved());
    EXPECT_EQ(Sorted(Items(controls._listBox)), std::vector<wxString>({K().listed, "Orlo Green"}));
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
}

TEST_P(EquipmentEditorTable, SaveAsANewNameWritesASecondFileAndKeepsTheFirst)
{
    Open(K());
    // The bytes are kept so that the check after Accept can show that the first design's file was
    // not rewritten.
    const std::string first = ReadFileBytes(Library(K(), K().listed));
    ClickOn(Panel()->GetEquipmentControls()._saveAsButton);
    // Save As enters the same name mode as New but keeps the working design, so its Cancel has
    // nothing to reload.
    EXPECT_FALSE(Panel()->GetRestoreOnCancel());
    // A listed name warns and holds Accept back; another letter frees it.
    TypeName(K().listed);
    EXPECT_TRUE(Panel()->IsNameWarningShown());
    EXPECT_FALSE(Panel()->GetEquipmentControls()._acceptButton->IsEnabled());
    TypeName("Second");
    EXPECT_FALSE(Panel()->IsNameWarningShown());
    ASSERT_TRUE(Panel()->GetEquipmentControls()._acceptButton->IsEnabled());
    ClickOn(Panel()->GetEquipmentControls()._acceptButton);

    EXPECT_FALSE(Panel()->IsNewMode());
    EXPECT_TRUE(wxFileExists(Library(K(), "Second")));
    EXPECT_EQ(ReadFileBytes(Library(K(), K().listed)), first);
    const auto items = Items(Panel()->GetEquipmentControls()._listBox);
    EXPECT_NE(std::find(items.begin(), items.end(), K().listed), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Second"), items.end());
    EXPECT_EQ(Panel()->GetEquipmentControls()._listBox->GetStringSelection(), "Second");
}

TEST_P(EquipmentEditorTable, AnEmptyNameAtAcceptKeepsTheEditsAndTheNameMode)
{
    Open(K());
    // Made before Save As, so the last check can show that the refused name did not cost the user
    // this edit.
    MakeEdit(K());
    ClickOn(Panel()->GetEquipmentControls()._saveAsButton);
    TypeName("");
    prompts.ReplyToMessage(wxOK);
    ClickOn(Panel()->GetEquipmentControls()._acceptButton);
    EXPECT_EQ(LastMessage(), "The name you have chosen is not valid, please try again.");
    EXPECT_TRUE(Panel()->IsNewMode());
    EXPECT_TRUE(History().CanUndo());
}

TEST_P(EquipmentEditorTable, ImportRefusesTheLibraryWritesANewNameAndWarnsOfAListedOne)
{
    Open(K());
    // From the library itself: refused, nothing loaded.
    prompts.ReplyToFileChooser(Library(K(), K().listed));
    ClickOn(Panel()->GetEquipmentControls()._importButton);
    EXPECT_EQ(LastMessage(), wxString("That ") + K().lowerNoun + " is already in the system.");

    // A new name: written to the library; the source stays as it was.
    const wxString source = Outside("Brought");
    const std::string sourceBytes = ReadFileBytes(source);
    // With an edit pending, the import first asks about unsaved changes.
    MakeEdit(K());
    prompts.ReplyToFileChooser(source);
    // Answers that question with No, so the edit is dropped. The success message comes after it
    // and is therefore the last one.
    prompts.ReplyToMessage(wxNO);
    ClickOn(Panel()->GetEquipmentControls()._importButton);
    EXPECT_EQ(LastMessage(), wxString("Importing ") + K().noun + " Successful!");
    EXPECT_TRUE(wxFileExists(Library(K(), "Brought")));
    EXPECT_EQ(ReadFileBytes(source), sourceBytes);
    EXPECT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), "Brought");
    EXPECT_FALSE(History().CanUndo());
    // The previous name is still that of the design open before the import, not that of the one
    // just brought in.
    EXPECT_EQ(Panel()->GetPreviousName(), K().listed);

    // A listed name: the warning, nothing written.
    prompts.ReplyToFileChooser(Outside(K().listed));
    // The source file lies outside the library but its profile carries the listed name, so this
    // reaches the check on names and not the earlier one on the file's location.
    ClickOn(Panel()->GetEquipmentControls()._importButton);
    EXPECT_EQ(LastMessage(), wxString("A ") + K().noun + " with that name already exists, please change it.");
    EXPECT_TRUE(Panel()->IsNameWarningShown());
    EXPECT_FALSE(Panel()->IsNewMode());

    // A file that is not a design: the working design stays.
    const wxString broken = outside.File(wxString("broken.") + K().extension);
    // It starts with the signature of a zip file but no valid archive follows, so a check of the
    // first bytes alone would let it pass.
    WriteFileBytes(broken, "PK\x03\x04 not really");
    prompts.ReplyToFileChooser(broken);
    ClickOn(Panel()->GetEquipmentControls()._importButton);
    EXPECT_EQ(LastMessage(), wxString("Importing ") + K().noun + " Failed!");
    // The name field showed Brought two steps earlier. The import with the listed name loaded its
    // design without writing it, and the failed import leaves that design in place.
    EXPECT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), K().listed);
}

TEST_P(EquipmentEditorTable, ImportAsksAboutUnsavedChangesAndCancelKeepsThem)
{
    Open(K());
    MakeEdit(K());
    prompts.ReplyToFileChooser(Outside("Brought"));
    prompts.ReplyToMessage(wxCANCEL);
    ClickOn(Panel()->GetEquipmentControls()._importButton);
    EXPECT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), K().listed);
    EXPECT_TRUE(History().CanUndo());
    // Cancel must stop the import before anything is written, not just before the design is shown.
    EXPECT_FALSE(wxFileExists(Library(K(), "Brought")));
}

TEST_P(EquipmentEditorTable, NamesFromOutsideStayOneFileNameInsideTheirFolder)
{
    Open(K());
    prompts.ReplyToFileChooser(Outside("../x"));
    ClickOn(Panel()->GetEquipmentControls()._importButton);
    EXPECT_EQ(LastMessage(), wxString("Importing ") + K().noun + " Successful!");
    wxArrayString written;
    // The search goes into subfolders as well, so the count of two, the shipped design and the
    // imported one, also rules out a file in a folder made from the name.
    wxDir::GetAllFiles(K().folder(false), &written);
    EXPECT_EQ(written.size(), 2u);
    EXPECT_FALSE(wxFileExists(wxFileName(K().folder(true) + "../x." + K().extension).GetFullPath()));

    // Export's target too: inside the chosen folder.
    const zeq::test::TempFolder target;
    // The chosen folder lies one level inside a fresh temporary folder, so a file that climbed out
    // of it would still land where the listing below finds it.
    exportFolder = target.Path() + "/inner";
    wxFileName::Mkdir(exportFolder);
    ClickOn(Panel()->GetEquipmentControls()._exportButton);
    EXPECT_EQ(LastMessage(), wxString("Exporting ") + K().noun + " Successful!");
    wxArrayString exported;
    wxDir::GetAllFiles(target.Path(), &exported);
    ASSERT_EQ(exported.size(), 1u);
    // The single file found must lie under the inner folder; one written beside that folder would
    // pass the count but fail here.
    EXPECT_TRUE(exported[0].StartsWith(exportFolder));
}

TEST_P(EquipmentEditorTable, AFailingSaveKeepsTheOldFileAndTheHistoryUnsaved)
{
    Open(K());
    MakeEdit(K());
    // Read after the edit and before the save, since an edit alone does not touch the file.
    const std::string old = ReadFileBytes(Library(K(), K().listed));
    // A design without a banner cannot be written.
    if (K().toolId == kDrums.toolId)
        Drums()->GetWorkingDrumSet()->SetBanner(wxImage());
    else
        Flags()->GetWorkingFlag()->SetBanner(wxImage());
    ClickOn(Panel()->GetEquipmentControls()._saveButton);
    EXPECT_EQ(LastMessage(), wxString("Saving ") + K().noun + " Failed!");
    EXPECT_EQ(ReadFileBytes(Library(K(), K().listed)), old);
    // The history must not be marked as saved when the write fails, or closing would drop the
    // edits without asking.
    EXPECT_TRUE(Panel()->HasUnsavedChanges());

    // Export reports the failure too.
    ClickOn(Panel()->GetEquipmentControls()._exportButton);
    EXPECT_EQ(LastMessage(), wxString("Exporting ") + K().noun + " Failed!");

    // Closing: Yes tries to save, fails, and the editor stays open with the edits.
    prompts.ReplyToMessage(wxYES);
    // OpenTool returns false because the editor refuses to close, and the editor remains the
    // current tool.
    EXPECT_FALSE(OpenTool(ToolSingleton::kCameraTool));
    EXPECT_EQ(Harness().CurrentId(), K().toolId);
    EXPECT_EQ(ReadFileBytes(Library(K(), K().listed)), old);
}

TEST_P(EquipmentEditorTable, ClosingWithEditsCancelKeepsItOpenNoDiscardsYesSaves)
{
    Open(K());
    const std::string old = ReadFileBytes(Library(K(), K().listed));
    MakeEdit(K());
    prompts.ReplyToMessage(wxCANCEL);
    EXPECT_FALSE(OpenTool(ToolSingleton::kCameraTool));
    EXPECT_EQ(Harness().CurrentId(), K().toolId);

    // The edit that Cancel kept is still pending, so the second attempt asks again without a new
    // edit.
    prompts.ReplyToMessage(wxNO);
    ASSERT_TRUE(OpenTool(ToolSingleton::kCameraTool));
    EXPECT_EQ(ReadFileBytes(Library(K(), K().listed)), old);

    Open(K());
    // Opening the editor again starts with an empty history, so what No discarded cannot come back
    // through Undo.
    EXPECT_FALSE(History().CanUndo());
    MakeEdit(K());
    prompts.ReplyToMessage(wxYES);
    ASSERT_TRUE(OpenTool(ToolSingleton::kCameraTool));
    EXPECT_NE(ReadFileBytes(Library(K(), K().listed)), old);
}

TEST_P(EquipmentEditorTable, DeleteRemovesOnlyTheLibraryFileOfTheWorkingName)
{
    const wxString source = Outside("Brought");
    Open(K());
    prompts.ReplyToFileChooser(source);
    ClickOn(Panel()->GetEquipmentControls()._importButton);
    ASSERT_TRUE(wxFileExists(Library(K(), "Brought")));
    // No is tried first to show that the click alone removes nothing; the same button is then
    // pressed again with Yes.
    prompts.ReplyToMessage(wxNO);
    ClickOn(Panel()->GetEquipmentControls()._deleteButton);
    EXPECT_TRUE(wxFileExists(Library(K(), "Brought")));

    prompts.ReplyToMessage(wxYES);
    ClickOn(Panel()->GetEquipmentControls()._deleteButton);
    EXPECT_FALSE(wxFileExists(Library(K(), "Brought")));
    // The import copied the design, so deleting the copy in the library must leave the file it
    // came from.
    EXPECT_TRUE(wxFileExists(source));
    EXPECT_TRUE(wxFileExists(Library(K(), K().listed)));
    // With its file gone the working design is replaced by one that is still in the library, here
    // the shipped one.
    EXPECT_EQ(Panel()->GetEquipmentControls()._nameText->GetValue(), K().listed);

    // The template a new design starts from is never deleted.
    ClickOn(Panel()->GetEquipmentControls()._newButton);
    TypeName("Fresh");
    ClickOn(Panel()->GetEquipmentControls()._acceptButton);
    ASSERT_TRUE(wxFileExists(Library(K(), "Fresh")));
    prompts.ReplyToMessage(wxYES);
    ClickOn(Panel()->GetEquipmentControls()._deleteButton);
    EXPECT_FALSE(wxFileExists(Library(K(), "Fresh")));
    // A relative path, so it depends on the directory in which the tests are run.
    EXPECT_TRUE(wxFileExists(wxString("bitmaps/Equipment/Default") + (K().toolId == kDrums.toolId ? "DrumSet.drum" : "Flag.flag")));
}

TEST_P(EquipmentEditorTable, ADoubleClickOnTheCurrentEntryAfterYesReloadsTheSavedDesign)
{
    Open(K());
    MakeEdit(K());
    prompts.ReplyToMessage(wxYES);
    wxListBox* list = Panel()->GetEquipmentControls()._listBox;
    // Selecting from code sends no event, so the double click built below is the one thing the
    // panel reacts to.
    list->SetStringSelection(K().listed);
    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, list->GetId());
    twice.SetEventObject(list);
    // The event carries the index of the entry as a real double click would, since a handler may
    // read it from there and not from the list.
    twice.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(twice);
    RunPending();
    EXPECT_FALSE(Panel()->HasUnsavedChanges());
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(list->GetStringSelection(), K().listed);
}

TEST_P(EquipmentEditorTable, TwentyNewAndImportRoundsKeepMaterialAndTextureCounts)
{
    Open(K());
    // LiveTextures needs a current OpenGL context on this thread.
    View()->SetCurrentContext();
    // The figure that wears the edited kind of equipment; its core model is where the materials
    // are counted.
    const wxString figure = K().toolId == kDrums.toolId ? "James" : "Sally";
    const wxString source = Outside("Brought");
    auto round = [&]
    {
        ClickOn(Panel()->GetEquipmentControls()._newButton);
        ClickOn(Panel()->GetEquipmentControls()._cancelButton);
        prompts.ReplyToFileChooser(source);
        ClickOn(Panel()->GetEquipmentControls()._importButton);
    };
    // One round runs before counting because it is unlike the later ones: it writes Brought to the
    // library, whereas from then on the name is already listed. The counts after it are the steady
    // state that twenty more rounds must keep.
    round();
    const int materials = LiveMaterials(figure);
    const int textures = LiveTextures();
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_EQ(LiveMaterials(figure), materials);
    EXPECT_EQ(LiveTextures(), textures);
}

// The label becomes the end of the test's name, so a failure reads as Drums or Flags and not as a
// number.
INSTANTIATE_TEST_SUITE_P(BothEditors, EquipmentEditorTable, ::testing::Values(&kDrums, &kFlags),
                         [](const auto& info) { return std::string(info.param->label); });

// ---- the drum-set editor's own edits

class DrumEditor : public EquipmentEditors
{
protected:
    // Picks the entry by the id of the equipment attached to it, not by its text, which may be
    // translated. An id that is not in the list fails the test.
    void ChooseInstrument(int id)
    {
        wxChoice* choice = Drums()->GetControls()._instrumentChoice;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            if (static_cast<EquipmentTexture*>(choice->GetClientData(i))->GetId() == id)
                return Choose(choice, static_cast<int>(i), wxEVT_CHOICE);
        FAIL() << id;
    }
    // In the order of kDrumNames. Copying a wxImage shares its pixels by reference count, so the
    // results can be compared with IsSameAs.
    static std::vector<wxImage> Images()
    {
        std::vector<wxImage> out;
        for (const char* name : DrumSetInfo::kDrumNames)
            out.push_back(Drums()->GetWorkingDrumSet()->GetDrum(wxString(name))->GetImage());
        return out;
    }
    // In the same order as Images, so an index means the same drum in both. Index 1 is the tenor.
    static std::vector<int> Textures()
    {
        std::vector<int> out;
        for (const char* name : DrumSetInfo::kDrumNames)
            out.push_back(Drums()->GetWorkingDrumSet()->GetDrum(wxString(name))->GetTextureId());
        return out;
    }
};

TEST_F(DrumEditor, ATenorImageChangesOnlyTheTenorAndUndoAndRedoAlternate)
{
    Open(kDrums);
    View()->SetCurrentContext();
    ChooseInstrument(DrumSet::kTenor);
    const std::vector<int> before = Textures();
    prompts.ReplyToFileChooser(image);
    ClickOn(Drums()->GetControls()._loadTextureButton);
    const std::vector<int> after = Textures();
    // The tenor must get a texture of its own, while indexes 0, 2 and 3 are checked below to be as
    // they were.
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(Drums()->GetWorkingDrumSet()->GetDrum(DrumSet::kTenor)->GetImage().GetRed(5, 5), 10);
    for (std::size_t i : {0u, 2u, 3u})
        EXPECT_EQ(after[i], before[i]) << i;

    // Run twice because one round would not show that Redo leaves a step which can be undone
    // again.
    for (int round = 0; round < 2; ++round)
    {
        // Command 5007 undoes and 5008 redoes, sent through the main window as its menu would. The
        // red at one pixel tells which image is in place: 10 belongs to the loaded picture.
        FrameCommand(5007);
        EXPECT_NE(Drums()->GetWorkingDrumSet()->GetDrum(DrumSet::kTenor)->GetImage().GetRed(5, 5), 10);
        EXPECT_EQ(Textures()[0], before[0]);
        FrameCommand(5008);
        EXPECT_EQ(Drums()->GetWorkingDrumSet()->GetDrum(DrumSet::kTenor)->GetImage().GetRed(5, 5), 10);
    }
}

TEST_F(DrumEditor, AnInstrumentChoiceOrAnImageForNoDrumIsAStepChangingNoTexture)
{
    Open(kDrums);
    View()->SetCurrentContext();
    const std::vector<int> textures = Textures();
    ChooseInstrument(DrumSet::kCymbals);
    EXPECT_EQ(Drums()->GetCurrentEquipment()->GetId(), DrumSet::kCymbals);
    EXPECT_TRUE(Panel()->HasUnsavedChanges());
    // The glockenspiel is an instrument without a drum: its image is refused.
    ChooseInstrument(1821);
    prompts.ReplyToFileChooser(image);
    ClickOn(Drums()->GetControls()._loadTextureButton);
    // Three steps: the choice of the cymbals, the choice of the glockenspiel and the refused
    // image, which is recorded even though it changes no texture.
    EXPECT_EQ(History().GetUndoCount(), 3);
    EXPECT_EQ(Textures(), textures);
    for (int i = 0; i < 3; ++i)
        FrameCommand(5007);
    EXPECT_EQ(Textures(), textures);
    // Three undos lead back to the state that was opened, which counts as saved.
    EXPECT_FALSE(Panel()->HasUnsavedChanges());
}

TEST_F(DrumEditor, SnapshotsShareTheDrumsImages)
{
    Open(kDrums);
    const std::vector<wxImage> images = Images();
    // Taken while the drums still hold the images collected above, so sharing can be checked by
    // identity and not by comparing pixels.
    const DrumSetInfo snapshot(Drums()->GetWorkingDrumSet());
    for (int i = 0; i < 4; ++i)
        if (images[static_cast<std::size_t>(i)].IsOk())
            EXPECT_TRUE(snapshot.GetImage(i).IsSameAs(images[static_cast<std::size_t>(i)])) << i;
#if !defined(__SANITIZE_ADDRESS__)
    // Asks the C library how many bytes are in use. An address sanitizer replaces the allocator,
    // so this part is left out of such builds.
    const std::size_t before = mallinfo2().uordblks;
    // Switches between two instruments so that each pass is a real change and adds a step with its
    // snapshot.
    for (int i = 0; i < 100; ++i)
        ChooseInstrument(i % 2 == 0 ? DrumSet::kTenor : DrumSet::kSnare);
    // Four megabytes over a hundred steps allows about 41900 bytes a step, which leaves little
    // room for copies of the drums' pixels.
    EXPECT_LT(mallinfo2().uordblks - before, 4u * 1024u * 1024u);
#endif
}

TEST_F(DrumEditor, PerformersWearingASavedOrDeletedDrumSetStayDrawable)
{
    Open(kDrums);
    View()->SetCurrentContext();
    ModelControl* control = GetGui()->GetModelControl();
    const int wearer = control->NewModelInstance("James");
    ASSERT_GE(wearer, 0);
    auto dress = [&]
    {
        // The current model comes first, because SetEquipment names no model and so acts on the
        // current one.
        GetGui()->SetCurrentModel("James", wearer);
        control->SetEquipment("snare");
        control->SetEquipmentTextureByName("James", kDrums.listed);
        // Keeps whatever the drawing does to the matrix from adding up over the repeated calls.
        glPushMatrix();
        GetGui()->RenderCurrentModel(912);
        glPopMatrix();
    };
    dress();
    MakeEdit(kDrums);
    ClickOn(Panel()->GetEquipmentControls()._saveButton);
    dress();
    // Looked up after the save, so the comparison is with the material that the library's design
    // has now and not with one from before the save.
    DrumSet* listed = DrumSetSingleton::GetInstance()->GetDrumSet(kDrums.listed);
    ASSERT_NE(listed, nullptr);
    ModelGroup* james = control->GetModelGroup("James");
    EXPECT_EQ(james->GetModelSet(wearer)->equipmentMaterialId, listed->GetDrum(DrumSet::kSnare)->GetCoreMaterialId());

    prompts.ReplyToMessage(wxYES);
    ClickOn(Panel()->GetEquipmentControls()._deleteButton);
    // The name is no longer in the library. Nothing is asserted here: the point is that dressing
    // and drawing the wearer gets through.
    dress();
    james->DeleteModelSetInstance(wearer);
}

// ---- the flag editor's own edits

class FlagEditor : public EquipmentEditors
{
protected:
    static Flag* Working() { return Flags()->GetWorkingFlag(); }
};

TEST_F(FlagEditor, TheShapeChoiceOpensOnTheSlightCurve)
{
    Open(kFlags);
    // The text must match the entry letter for letter, so it keeps the spelling used in the list.
    EXPECT_EQ(Flags()->GetShapeChoice()->GetStringSelection(), "SlghtCurve");
}

TEST_F(FlagEditor, AQuickDragIsOneStepAndUndoPutsBothControlsBack)
{
    Open(kFlags);
    View()->SetCurrentContext();
    // An hour is far longer than the test takes, so a slow machine cannot split the drag into two
    // steps. The former interval is kept to be put back at the end.
    const auto interval = ToolFEPanel::SetGroupingInterval(std::chrono::hours(1));
    const int slider = Flags()->GetVerticalScaleSlider()->GetId();
    SlideTo(slider, 120);
    SlideTo(slider, 150);
    EXPECT_EQ(History().GetUndoCount(), 1);
    EXPECT_EQ(Flags()->GetVerticalScaleSpin()->GetValue(), Flags()->GetVerticalScaleSlider()->GetValue());
    // The slider counts in hundredths, so 150 gives 1.5 while the first position, 120, gives 1.2.
    // Passing 1.4 shows that the last position of the drag is the one that holds.
    EXPECT_GT(Working()->GetScaleY(), 1.4f);
    // The horizontal scale must not follow the vertical one.
    EXPECT_EQ(Flags()->GetHorizontalScaleSpin()->GetValue(), 100);

    FrameCommand(5007);
    EXPECT_EQ(Flags()->GetVerticalScaleSlider()->GetValue(), 100);
    EXPECT_EQ(Flags()->GetVerticalScaleSpin()->GetValue(), 100);
    EXPECT_FLOAT_EQ(Working()->GetScaleY(), 1.0f);

    // After Undo, and once the control's timer ran out, the next change is a step of its own.
    SlideTo(slider, 130);
    // Undo left the count at 0, so this change makes it 1. It must not join the undone group, even
    // though the hour has not passed.
    EXPECT_EQ(History().GetUndoCount(), 1);
    ToolFEPanel::ExpireGroupingTimers();
    // The timer has been ended by hand, so this change opens a new group and the count goes to 2.
    SlideTo(slider, 60);
    EXPECT_EQ(History().GetUndoCount(), 2);
    // The interval is shared and outlives the panel, so leaving the hour in place would change how
    // later tests group their edits.
    ToolFEPanel::SetGroupingInterval(interval);
}

TEST_F(FlagEditor, AColourWithTheOverlayOffTurnsItOnAndOneUndoRestoresBoth)
{
    Open(kFlags);
    View()->SetCurrentContext();
    // The test means nothing if the overlay is already on, so it stops here in that case.
    ASSERT_FALSE(Working()->IsColourOverlay());
    const wxColour before = Working()->GetColour();
    PickColour(Flags()->GetFlagColourPicker(), wxColour(0, 0, 200));
    EXPECT_TRUE(Working()->IsColourOverlay());
    EXPECT_TRUE(Flags()->GetColourOverlayCheck()->GetValue());
    // The colour and the overlay change together in a single step; with two, one Undo would
    // restore just one of them.
    EXPECT_EQ(History().GetUndoCount(), 1);
    FrameCommand(5007);
    EXPECT_FALSE(Working()->IsColourOverlay());
    EXPECT_FALSE(Flags()->GetColourOverlayCheck()->GetValue());
    EXPECT_EQ(Working()->GetColour(), before);
}

TEST_F(FlagEditor, LoadTextureResetsTheScalesToAHundred)
{
    Open(kFlags);
    View()->SetCurrentContext();
    // Moves the scale away from its default first, so the return to 100 after loading can be seen.
    TypeInt(Flags()->GetHorizontalScaleSpin()->GetId(), 150);
    EXPECT_EQ(Flags()->GetHorizontalScaleSlider()->GetValue(), 150);
    EXPECT_FLOAT_EQ(Working()->GetScaleX(), 1.5f);
    prompts.ReplyToFileChooser(image);
    ClickOn(Flags()->GetLoadTextureButton());
    EXPECT_EQ(Flags()->GetHorizontalScaleSlider()->GetValue(), 100);
    EXPECT_EQ(Flags()->GetHorizontalScaleSpin()->GetValue(), 100);
    EXPECT_FLOAT_EQ(Working()->GetScaleX(), 1.0f);
    EXPECT_EQ(Working()->GetTextureImage().GetGreen(3, 3), 200);
}

TEST_F(FlagEditor, OpacityZeroDrawsTheClothClearAndThePoleOpaque)
{
    Open(kFlags);
    View()->SetCurrentContext();
    SlideTo(Flags()->GetOpacitySlider()->GetId(), 0);
    EXPECT_EQ(Working()->GetAlpha(), 0);
    ASSERT_NE(Working()->GetFlagMaterial().get(), nullptr);
    // The slider changes the flag's own alpha; the check on the material comes after a draw
    // because drawing is what passes the value on.
    CurrentTool()->Draw(0x1C00);
    EXPECT_EQ(Working()->GetFlagMaterial()->getDiffuseColor().alpha, 0);
    ASSERT_NE(Working()->GetPoleMaterial().get(), nullptr);
    EXPECT_EQ(Working()->GetPoleMaterial()->getAmbientColor().alpha, 255);
    // Nothing is drawn for picking.
    ToolFEPanel::SetMaterialColour(Working()->GetFlagMaterial().get(), *wxWHITE, 99);
    // The 99 set just before is a marker. An ordinary draw would put the opacity of 0 back in its
    // place, so finding 99 afterwards shows that this mode left the material alone.
    CurrentTool()->Draw(0x1C02);
    EXPECT_EQ(Working()->GetFlagMaterial()->getDiffuseColor().alpha, 99);
}

TEST_F(FlagEditor, PerformersWearingASavedFlagAreDressedAgain)
{
    Open(kFlags);
    View()->SetCurrentContext();
    ModelControl* control = GetGui()->GetModelControl();
    const int wearer = control->NewModelInstance("Sally");
    ASSERT_GE(wearer, 0);
    // Used three times: before the save, after it and after the delete, so the flag is looked up
    // by name again each time the library has changed.
    auto dress = [&]
    {
        GetGui()->SetCurrentModel("Sally", wearer);
        control->SetEquipment("Flag");
        control->SetEquipmentTextureByName("Sally", kFlags.listed);
        glPushMatrix();
        GetGui()->RenderCurrentModel(912);
        glPopMatrix();
    };
    dress();
    MakeEdit(kFlags);
    ClickOn(Panel()->GetEquipmentControls()._saveButton);
    dress();
    Flag* listed = FlagSingleton::GetInstance()->GetFlag(kFlags.listed);
    ASSERT_NE(listed, nullptr);
    ModelGroup* sally = control->GetModelGroup("Sally");
    // After the save the wearer must use the material of the design now in the library, not one
    // left over from before it.
    EXPECT_EQ(sally->GetModelSet(wearer)->equipmentMaterialId, listed->GetFlagMaterialId());

    prompts.ReplyToMessage(wxYES);
    ClickOn(Panel()->GetEquipmentControls()._deleteButton);
    dress();
    sally->DeleteModelSetInstance(wearer);
}
} // namespace equipmenteditors_test
