// Share archives from the main window: Export Show and Export Production write the show's drills
// with their canvas, props, flags, drum sets, music, uniforms and show file; the archive imported
// into another documents folder opens with all of it; the open drill is left as it was; failures
// keep the old archive.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "frame/DialogExport.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/FieldGeometry.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/CEEquipmentTexture.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/MiscFiles.h"
#include "frame/FrameFixture.h"
#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/EquipmentTestSupport.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/props/Prop.h"
#include "platform/DialogScript.h"
#include "platform/ToolkitPromptService.h"
#include "support/RealInput.h"
#include "support/AudioFiles.h"
#include "support/TestSupport.h"
#include "timeline/DrillMediaCtrl.h"
#include "support/ZipSamples.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

namespace sharearchive_gui_test
{
using zeq::test::ReadFileBytes;
using zeq::test::ZipEntries;
using zeq::test::PumpUntil;

std::vector<std::string> Names(const wxString& archive)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : ZipEntries(archive))
        names.push_back(name);
    return names;
}

std::map<std::string, std::string> Entries(const wxString& archive)
{
    std::map<std::string, std::string> entries;
    for (const auto& [name, bytes] : ZipEntries(archive))
        entries[name] = bytes;
    return entries;
}

class ShareArchives : public zeq::test::FrameFixture
{
protected:
    void TearDown() override
    {
        FlagSingleton::DestroyInstance();
        DrumSetSingleton::DestroyInstance();
        FrameFixture::TearDown();
    }
    wxString Docs() { return zeq::misc::GetZeqDocumentsDir(false); }
    wxString InDocs(const wxString& name) { return Docs() + "/" + name; }
    ProductionInfo& Show() { return frame->GetDocument().GetProductionInfo(); }
    FieldGeometry& Field() { return DrillSetListSingleton::Instance()->GetFieldGeometry(); }

    static ModelGroup* James() { return GetGui()->GetModelControl()->GetModelGroup("James"); }

    // A show of three productions p1..p3 in the Drills folder, each with performers, the floor
    // image, the canvas file and the music; addTo(p) adds more to production p before it is saved.
    // Production 2 is left open.
    void MakeShow(const std::function<void(int)>& addTo = {})
    {
        // The show starts from a new drill, whatever roster an earlier test of the process left.
        frame->GetDocument().NewDrill();
        ASSERT_TRUE(wxFileName::Mkdir(InDocs("Drills"), 0777, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(wxFileName::Mkdir(InDocs("Canvases"), 0777, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(wxFileName::Mkdir(InDocs("Music"), 0777, wxPATH_MKDIR_FULL));
        wxImage image(8, 8);
        image.SetRGB(wxRect(0, 0, 8, 8), 200, 10, 10);
        ASSERT_TRUE(image.SaveFile(InDocs("Canvases/floor.png"), wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(zeq::test::WriteAudio(InDocs("Music/song.wav").utf8_string(), zeq::test::kWav16, 8000, 1, 8000));
        Field().SetTexturePath(InDocs("Canvases/floor.png"));
        ASSERT_TRUE(Field().SaveField(InDocs("Canvases/field.cnv")));
        for (int p = 0; p < 3; ++p)
        {
            if (p > 0)
            {
                Show().SetNumberOfSegments(p + 1);
                Show().SetCurrentSegment(p);
            }
            Show().SetSegmentTitle(wxString::Format("Movement %i", p + 1));
            Show().SetCurrentMusicPath(InDocs("Music/song.wav"));
            PerformerListSingleton::Instance()->CreatePerformer(float(p), 2, "James");
            if (addTo)
                addTo(p);
            if (p == 0)
            {
                prompts.ReplyToMessage(wxOK);
                prompts.ReplyToFileChooser(InDocs("Drills/show"));
            }
            ASSERT_TRUE(frame->GetDocument().Save(InDocs(wxString::Format("Drills/p%i", p + 1))));
        }
        ASSERT_TRUE(frame->GetDocument().Load(InDocs("Drills/p2.drl"), false));
        ASSERT_EQ(Show().GetNumberOfSegments(), 3);
        ASSERT_EQ(Show().GetCurrentSegment(), 1);
    }

    // The flag "Silk" and the drum set "Kit" in the user's folders, read afresh by their registries,
    // and the "James" uniform "Tremolan" as a fresh installation has it.
    void MakeEquipment()
    {
        namespace t = zeq::test;
        t::WriteFileBytes(InDocs("Flags/Silk.flag"), t::FlagArchive("Silk"));
        t::WriteFileBytes(InDocs("Drums/Kit.drum"),
                          t::ZipBytes({{"DrumSet.drm", "<DRUMSET NAME=\"Kit\"/>"},
                                       {"Snare.zip", t::DrumArchive(t::PngBytes(t::SolidImage(4, 4, 1, 1, 1)))}}));
        FlagSingleton::DestroyInstance();
        DrumSetSingleton::DestroyInstance();
        const std::filesystem::path uniforms = zeq::misc::GetUniformsDir(true).utf8_string() + "James";
        std::filesystem::create_directories(uniforms);
        std::filesystem::copy(zeq::test::ContentFolder::Path() + "/Uniforms/James", uniforms,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        ASSERT_NE(James(), nullptr);
        James()->LoadUniformProfiles();
        ASSERT_NE(James()->GetUniformByName("Tremolan"), nullptr);
    }
    // A new prop performer whose front and back faces show the image at path.
    static std::shared_ptr<Performer> AddProp(const wxString& path)
    {
        std::shared_ptr<Performer> performer = PerformerListSingleton::Instance()->CreatePerformer(5, 5, "James");
        auto* prop = new Prop();
        prop->SetFacePath(Prop::kFront, path);
        prop->SetFacePath(Prop::kBack, path);
        performer->SetProp(prop);
        return performer;
    }

    // Points the user's folders at a fresh place, as another user's home.
    void MoveToAnotherHome()
    {
        otherHome = std::make_unique<zeq::test::ScopedUserFolders>();
        zeq::misc::ResetDocumentsDirCache();
    }

    std::unique_ptr<zeq::test::ScopedUserFolders> otherHome;
    zeq::test::TempFolder outside;
};

TEST_F(ShareArchives, ExportShowWritesEveryProductionAndImportsIntoAnotherHome)
{
    MakeShow();
    const int performers = PerformerListSingleton::Instance()->GetPerformerCount();
    const std::string drill2 = ReadFileBytes(InDocs("Drills/p2.drl"));
    prompts.ReplyToFileChooser(outside.File("show"));
    wxCommandEvent exportShow(wxEVT_MENU, 16016);
    frame->ProcessWindowEvent(exportShow);
    const wxString archive = outside.File("show.Tremolan");
    ASSERT_TRUE(wxFileName::FileExists(archive));
    EXPECT_EQ(Names(archive), (std::vector<std::string>{"Canvases/floor.png", "Canvases/field.cnv", "Music/song.wav",
                                                       "Drills/p1.drl", "Drills/p2.drl", "Drills/p3.drl",
                                                       "Drills/show.Zeq"}));
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back().caption, "Export Complete");
    EXPECT_EQ(prompts.Messages().back().message,
              "Exporting to file show.Tremolan has been completed successfully!");
    // The open production again, as it was; the drill files themselves untouched.
    EXPECT_EQ(Show().GetCurrentSegment(), 1);
    EXPECT_EQ(Show().GetNumberOfSegments(), 3);
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), performers);
    EXPECT_EQ(ReadFileBytes(InDocs("Drills/p2.drl")), drill2);
    EXPECT_EQ(Field().GetTexturePath(), InDocs("Canvases/floor.png"));
    // No temporary folder is left.
    EXPECT_FALSE(wxFileName::DirExists(zeq::misc::GetUserDataDir(true) + "TEMPSS"));

    // Another user opens it: the files land in their documents folder and the first drill opens.
    // The sender's music is not on this machine: the drill plays the archived copy.
    const std::map<std::string, std::string> entries = Entries(archive);
    ASSERT_TRUE(wxRemoveFile(InDocs("Music/song.wav")));
    MoveToAnotherHome();
    frame->GetDocument().NewDrill();
    ASSERT_TRUE(frame->ImportProduction(archive, true));
    for (const auto& [name, bytes] : entries)
        EXPECT_EQ(ReadFileBytes(InDocs(wxString::FromUTF8(name))), bytes) << name;
    EXPECT_EQ(prompts.Messages().back().caption, "Import Complete");
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 1);
    EXPECT_EQ(Show().GetNumberOfSegments(), 3);
    EXPECT_TRUE(wxFileName::FileExists(Show().GetPath())) << Show().GetPath();
    EXPECT_TRUE(Show().GetPath().StartsWith(Docs())) << Show().GetPath();
    EXPECT_TRUE(DrillMediaCtrl::Instance()->IsLoaded());
    EXPECT_EQ(wxFileName(DrillMediaCtrl::Instance()->GetPath()).GetFullPath(),
              wxFileName(InDocs("Music/song.wav")).GetFullPath());
}

TEST_F(ShareArchives, ExportShowPutsEveryKindOfItemInOrderOnceAndImportsItWhole)
{
    MakeEquipment();
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), 10, 120, 10);
    const wxString face = outside.File("face.png");
    const wxString side = outside.File("side.png");
    ASSERT_TRUE(image.SaveFile(face, wxBITMAP_TYPE_PNG));
    image.SetRGB(wxRect(0, 0, 4, 4), 10, 10, 120);
    ASSERT_TRUE(image.SaveFile(side, wxBITMAP_TYPE_PNG));
    // Production 1: the "James" uniform, two props sharing one image, a flag and a drum set.
    // Production 3: one more prop on that image and one on an image of its own.
    MakeShow([&](int p) {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        if (p == 0)
        {
            roster->GetPerformers().back()->SetBaseUniform("Tremolan");
            AddProp(face);
            AddProp(face);
            std::shared_ptr<Performer> guard = roster->CreatePerformer(7, 7, "Sally");
            guard->AddCountEvent(1, 0, new CEEquipmentTexture("Silk", CEEquipmentTexture::kFlag));
            roster->GetPerformers().front()->AddCountEvent(1, 0,
                                                           new CEEquipmentTexture("Kit", CEEquipmentTexture::kDrumSet));
        }
        if (p == 2)
        {
            AddProp(face);
            AddProp(side);
        }
    });
    prompts.ReplyToFileChooser(outside.File("show"));
    wxCommandEvent exportShow(wxEVT_MENU, 16016);
    frame->ProcessWindowEvent(exportShow);
    const wxString archive = outside.File("show.Tremolan");
    ASSERT_TRUE(wxFileName::FileExists(archive));
    EXPECT_EQ(prompts.Messages().back().message, "Exporting to file show.Tremolan has been completed successfully!");
    // Each production's items in their order, then its drill; every file once; the show last.
    EXPECT_EQ(Names(archive),
              (std::vector<std::string>{"Canvases/floor.png", "Canvases/field.cnv", "Props/face.png", "Flags/Silk.flag",
                                        "Drums/Kit.drum", "Music/song.wav", "Uniforms/James/Tremolan.uniform",
                                        "Drills/p1.drl", "Drills/p2.drl", "Props/side.png", "Drills/p3.drl",
                                        "Drills/show.Zeq"}));
    const std::map<std::string, std::string> entries = Entries(archive);
    // Byte copies of the user's files.
    const std::map<std::string, wxString> sources = {{"Canvases/floor.png", InDocs("Canvases/floor.png")},
                                                     {"Props/face.png", face},
                                                     {"Props/side.png", side},
                                                     {"Flags/Silk.flag", InDocs("Flags/Silk.flag")},
                                                     {"Drums/Kit.drum", InDocs("Drums/Kit.drum")},
                                                     {"Music/song.wav", InDocs("Music/song.wav")}};
    for (const auto& [name, source] : sources)
        EXPECT_EQ(entries.at(name), ReadFileBytes(source)) << name;
    // The uniform's exchange archive holds the user's uniform files as they are.
    zeq::test::WriteFileBytes(outside.File("James.zip"), entries.at("Uniforms/James/Tremolan.uniform"));
    const std::map<std::string, std::string> uniformFiles = Entries(outside.File("James.zip"));
    ASSERT_EQ(uniformFiles.count("Uniforms/James/Tremolan.uni"), 1u);
    EXPECT_GT(uniformFiles.size(), 2u);
    for (const auto& [name, bytes] : uniformFiles)
        EXPECT_EQ(bytes, ReadFileBytes(InDocs(wxString::FromUTF8(name)))) << name;
    // The open drill keeps its own prop faces.
    std::unique_ptr<PerformerGroup> props(PerformerListSingleton::Instance()->CreatePropsGroup());
    ASSERT_EQ(props->GetSize(), 2);
    EXPECT_EQ(dynamic_cast<Prop*>(props->GetPerformerAt(0)->GetProp())->GetFacePath(Prop::kFront), face);

    // Another user opens it: every file lands as it was archived, the uniform unpacked.
    MoveToAnotherHome();
    FlagSingleton::DestroyInstance();
    DrumSetSingleton::DestroyInstance();
    frame->GetDocument().NewDrill();
    ASSERT_TRUE(frame->ImportProduction(archive, true));
    EXPECT_EQ(prompts.Messages().back().caption, "Import Complete");
    for (const auto& [name, bytes] : entries)
        if (!wxString::FromUTF8(name).EndsWith(".uniform"))
            EXPECT_EQ(ReadFileBytes(InDocs(wxString::FromUTF8(name))), bytes) << name;
    EXPECT_FALSE(wxFileName::FileExists(InDocs("Uniforms/James/Tremolan.uniform")));
    for (const auto& [name, bytes] : uniformFiles)
        EXPECT_EQ(ReadFileBytes(InDocs(wxString::FromUTF8(name))), bytes) << name;
    // Production 1 is open with its props on the imported image, and the flag, drum set and
    // uniform are found in the new home.
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 4);
    props.reset(PerformerListSingleton::Instance()->CreatePropsGroup());
    ASSERT_EQ(props->GetSize(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dynamic_cast<Prop*>(props->GetPerformerAt(i)->GetProp())->GetFacePath(Prop::kFront),
                  InDocs("Props/face.png"));
    const Flag* silk = FlagSingleton::GetInstance()->GetFlag("Silk");
    ASSERT_NE(silk, nullptr);
    EXPECT_EQ(silk->GetFileName().GetFullPath(), InDocs("Flags/Silk.flag"));
    const DrumSet* kit = DrumSetSingleton::GetInstance()->GetDrumSet("Kit");
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->GetFileName().GetFullPath(), InDocs("Drums/Kit.drum"));
    const Uniform* uniform = James()->GetUniformProfile("Tremolan");
    ASSERT_NE(uniform, nullptr);
    EXPECT_EQ(uniform->GetFileName().GetFullPath(), InDocs("Uniforms/James/Tremolan.uni"));
    EXPECT_EQ(Show().GetNumberOfSegments(), 3);
}

TEST_F(ShareArchives, ExportProductionLeavesTheOpenDrillAsItWas)
{
    MakeShow();
    PerformerListSingleton::Instance()->CreatePerformer(9, 9, "James");
    UndoSingleton::Instance()->SetSaved(false);
    // Unsaved: Yes saves first (the drill has its file, so nothing more is asked).
    prompts.ReplyToMessage(wxYES);
    const std::vector<wxString> segmentPaths = {Show().GetSegmentAt(0)->GetDrillPath(),
                                                Show().GetSegmentAt(1)->GetDrillPath(),
                                                Show().GetSegmentAt(2)->GetDrillPath()};
    const wxString showPath = Show().GetPath();
    std::vector<wxString> labels;
    prompts.ExpectDialog(DialogScript()
                             .Run([&](wxDialog& dialog) {
                                 for (const ExportItem& item : static_cast<DialogExport&>(dialog).GetItems())
                                     labels.push_back(item.label);
                             })
                             .Tick(0)
                             .Press("Export!"));
    prompts.ReplyToFileChooser(outside.File("movement.tremolan"));
    wxCommandEvent exportProduction(wxEVT_MENU, 16015);
    frame->ProcessWindowEvent(exportProduction);
    EXPECT_EQ(prompts.PendingDialogs(), 0u);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "Production 2: Movement 2");
    EXPECT_EQ(labels[1], "Canvas: floor.png");
    EXPECT_EQ(labels.back(), "Music: song.wav");
    // The chosen name keeps its own extension and gets ".Tremolan".
    const wxString archive = outside.File("movement.tremolan.Tremolan");
    ASSERT_TRUE(wxFileName::FileExists(archive));
    EXPECT_EQ(Names(archive), (std::vector<std::string>{"Drills/p2.drl", "Drills/show.Zeq"}));
    // The open show keeps its three productions and every path.
    EXPECT_EQ(Show().GetNumberOfSegments(), 3);
    EXPECT_EQ(Show().GetCurrentSegment(), 1);
    EXPECT_EQ(Show().GetPath(), showPath);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(Show().GetSegmentAt(s)->GetDrillPath(), segmentPaths[static_cast<std::size_t>(s)]);
    EXPECT_EQ(Field().GetTexturePath(), InDocs("Canvases/floor.png"));
    EXPECT_EQ(Field().GetFieldPath(), InDocs("Canvases/field.cnv"));
    EXPECT_TRUE(UndoSingleton::Instance()->IsSaved());

    // The archived show holds production 2 only: imported elsewhere it opens with one production.
    MoveToAnotherHome();
    ASSERT_TRUE(frame->ImportProduction(archive, true));
    EXPECT_EQ(Show().GetNumberOfSegments(), 1);
    EXPECT_EQ(Show().GetSegment(-1)->GetTitle(), "Movement 2");
}

TEST_F(ShareArchives, NothingTickedWritesAnEmptyArchiveAndCancelsWriteNothing)
{
    MakeShow();
    prompts.ExpectDialog(DialogScript().Press("Export!"));
    prompts.ReplyToFileChooser(outside.File("empty.Tremolan"));
    wxCommandEvent exportProduction(wxEVT_MENU, 16015);
    frame->ProcessWindowEvent(exportProduction);
    ASSERT_TRUE(wxFileName::FileExists(outside.File("empty.Tremolan")));
    EXPECT_TRUE(Names(outside.File("empty.Tremolan")).empty());

    // Unsaved changes: No and Cancel write nothing and ask for no archive.
    PerformerListSingleton::Instance()->CreatePerformer(9, 9, "James");
    UndoSingleton::Instance()->SetSaved(false);
    const std::size_t chosen = prompts.FileRequests().size();
    for (int answer : {wxNO, wxCANCEL})
    {
        prompts.ReplyToMessage(answer);
        prompts.ReplyToMessage(wxOK);
        wxCommandEvent exportShow(wxEVT_MENU, 16016);
        frame->ProcessWindowEvent(exportShow);
        EXPECT_EQ(prompts.Messages().back().message, "Exporting has been cancelled");
    }
    EXPECT_EQ(prompts.FileRequests().size(), chosen);
}

TEST_F(ShareArchives, AFailingWriteKeepsTheOldArchiveAndOtherTemporaryFolders)
{
    MakeShow();
    const wxString leftOver = zeq::misc::GetUserDataDir(true) + "TEMPSS";
    ASSERT_TRUE(wxFileName::Mkdir(leftOver, 0777, wxPATH_MKDIR_FULL));
    zeq::test::WriteFileBytes(leftOver + "/someone's.txt", "keep");
    const wxString archive = outside.File("show.Tremolan");
    zeq::test::WriteFileBytes(archive, "the old archive");
    prompts.ReplyToFileChooser(archive);
    wxCommandEvent exportShow(wxEVT_MENU, 16016);
    // The disk fills up after 2000 bytes.
    zeq::test::WithFileSizeLimit(2000, [&] {
        frame->ProcessWindowEvent(exportShow);
        return true;
    });
    EXPECT_EQ(ReadFileBytes(archive), "the old archive");
    EXPECT_EQ(prompts.Messages().back().caption, "Tremolan Error");
    EXPECT_EQ(ReadFileBytes(leftOver + "/someone's.txt"), "keep");
    EXPECT_FALSE(wxFileName::DirExists(leftOver + "S"));
    wxArrayString files;
    wxDir::GetAllFiles(outside.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);
}

TEST_F(ShareArchives, ARefusedImportShowsTheEntryAndChangesNothing)
{
    MakeShow();
    const std::string drill = ReadFileBytes(InDocs("Drills/p2.drl"));
    const int performers = PerformerListSingleton::Instance()->GetPerformerCount();
    const wxString archive = outside.File("evil.Tremolan");
    zeq::test::WriteFileBytes(archive, zeq::test::RawZip({{"Drills/p2.drl", "replaced"}, {"../x", "evil"}}));
    EXPECT_FALSE(frame->ImportProduction(archive, false));
    EXPECT_EQ(prompts.Messages().back().caption, "Tremolan Error");
    EXPECT_NE(prompts.Messages().back().message.Find("../x"), wxNOT_FOUND);
    EXPECT_EQ(ReadFileBytes(InDocs("Drills/p2.drl")), drill);
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), performers);
}
// The toolkit's own dialogs, with the archive's name chosen for the user.
class ToolkitPromptsWithAFile : public ToolkitPromptService
{
public:
    explicit ToolkitPromptsWithAFile(const wxString& file) : file(file), previous(PromptService::Install(this)) {}
    ~ToolkitPromptsWithAFile() override { PromptService::Install(previous); }
    wxString ChooseFile(const PromptFileRequest&) override { return file; }

private:
    wxString file;
    PromptService* previous;
};

// Export Production as a user meets it, on the real dialogs with real clicks and keys: the export
// dialog opens over the main window, and once the completion box is closed the main window has the
// keyboard again (a shortcut works without a click first).
TEST_F(ShareArchives, TheExportDialogOpensOverTheWindowWhichHasTheKeyboardAgainAfterTheCompletionBox)
{
    zeq::test::RealInput input;
    ASSERT_TRUE(input.Ok());
    frame->Raise();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsActive(); }));
    UndoSingleton::Instance()->SetSaved(true);
    zeq::test::TempFolder outside;
    ToolkitPromptsWithAFile toolkit(outside.File("shared.Tremolan"));

    wxRect dialogRect;
    bool completionClosed = false;
    int step = 0;
    wxTimer driver;
    driver.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    if (step == 0)
                    {
                        for (wxWindow* top : wxTopLevelWindows)
                            if (auto* dialog = dynamic_cast<DialogExport*>(top);
                                dialog != nullptr && zeq::platform::IsWindowOnScreen(*dialog))
                                for (wxWindow* child : dialog->GetChildren())
                                    if (child->GetLabel() == "Export!" && child->IsShownOnScreen())
                                    {
                                        dialogRect = dialog->GetScreenRect();
                                        const wxRect button = child->GetScreenRect();
                                        input.Click(button.x + button.width / 2, button.y + button.height / 2);
                                        step = 1;
                                    }
                    }
                    else if (step == 1 && input.FocusedTitle() == "Export Complete")
                    {
                        input.Key("Return");
                        completionClosed = true;
                        step = 2;
                    }
                });
    driver.Start(50);
    wxCommandEvent exportProduction(wxEVT_MENU, 16015);
    frame->ProcessWindowEvent(exportProduction);
    driver.Stop();
    ASSERT_TRUE(completionClosed) << "the completion box never had the keyboard";
    EXPECT_TRUE(wxFileName::FileExists(outside.File("shared.Tremolan")));

    const wxRect window = frame->GetScreenRect();
    const wxPoint middle(dialogRect.x + dialogRect.width / 2, dialogRect.y + dialogRect.height / 2);
    const wxPoint windowMiddle(window.x + window.width / 2, window.y + window.height / 2);
    EXPECT_LT(std::abs(middle.x - windowMiddle.x), 40) << "the dialog's middle at " << middle.x << ", " << middle.y;
    EXPECT_LT(std::abs(middle.y - windowMiddle.y), 60) << "the dialog's middle at " << middle.x << ", " << middle.y;

    EXPECT_TRUE(PumpUntil(
        [this]
        {
            wxWindow* focus = wxWindow::FindFocus();
            return frame->IsActive() && focus != nullptr && wxGetTopLevelParent(focus) == frame;
        }))
        << "no control of the main window has the keyboard";
    // A shortcut typed now works: Design > Props.
    input.Key("ctrl+shift+5");
    EXPECT_TRUE(PumpUntil([this] { return ToolSingleton::Instance()->GetCurrentToolId() == 823; })) << "the shortcut did nothing";
}
} // namespace sharearchive_gui_test
