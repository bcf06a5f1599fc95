// The check of damaged files: copies of a .drl drill, a .drlx archive, a show file (.Zeq), a share
// archive (.Tremolan) and a prop file (.prp), each saved by the program and then damaged (see
// support/FileDamage.h), are opened as the Open command opens them (prop files as the props tool
// loads them). Each open must end, within a time limit, either in an error message naming the file
// or in a drill that plays, prints one dot sheet and draws one frame. Nothing may be written
// outside the program's folders; a share archive or a prop file that fails leaves the open drill as
// it was, and a show file that fails leaves the drill as it is without one.
// It needs no window (a display only for the dot sheet's fonts); the frame is the field view's
// drawing of the drill recorded by the GL recorder.
//
// The test suite runs a few copies of each kind. The long run (scripts/damage-check) sets:
//   TREMOLAN_DAMAGE_CASES=n    copies of each kind of file (default 10, the first as saved)
//   TREMOLAN_DAMAGE_SEED=s     the seed of the copies (default 63)
//   TREMOLAN_DAMAGE_SECONDS=t  the time one copy may take (default 120); past it the run ends,
//                              naming the copy, whose file is left in place.
//   TREMOLAN_DAMAGE_CURRENT=f  the file that names the copy being opened (for a run that crashes).
//   TREMOLAN_DAMAGE_LIST=1     lists every copy with how its open ended.
#include "DocumentTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/zipstrm.h>

#include "document/ShareArchiveImport.h"
#include "drill/DrillLocation.h"
#include "ensemble/PlaybackRange.h"
#include "ensemble/ThreadMetronome.h"
#include "foundation/ZipFiles.h"
#include "models/props/Prop.h"
#include "models/props/PropFile.h"
#include "platform/Folders.h"
#include "platform/GlCalls.h"
#include "platform/GlRecorder.h"
#include "platform/PdfDocument.h"
#include "support/FileDamage.h"
#include "print/PrintoutDotSheet.h"

namespace damagedfiles_gui_test
{
using document_test::DocumentFixture;
using document_test::Fingerprint;
using zeq::test::DamagedCopy;
using zeq::test::FileShape;

int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Ends the run when one copy takes longer than its time, naming the copy.
class Deadline
{
public:
    Deadline(std::string what, int seconds) : what(std::move(what))
    {
        watcher = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; }))
            {
                std::fprintf(stderr, "\nThe damage check hung for %d s on %s\n", seconds, this->what.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        ended.notify_all();
        watcher.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::string what;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watcher;
};

// With TREMOLAN_DAMAGE_LIST=1 every copy is listed with how its open ended.
void Note(const std::string& what, const std::string& how, const char* outcome)
{
    if (Setting("TREMOLAN_DAMAGE_LIST", 0) == 1)
        std::printf("[ damage   ] %s (%s): %s\n", what.c_str(), how.c_str(), outcome);
}

// Every path below a folder, links not followed, with what identifies its content.
std::map<std::string, std::string> Tree(const std::filesystem::path& root)
{
    std::map<std::string, std::string> tree;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        const std::filesystem::path& path = it->path();
        std::string identity;
        if (it->is_symlink(error))
            identity = "link to " + std::filesystem::read_symlink(path, error).string();
        else if (it->is_directory(error))
            identity = "folder";
        else
            identity = "file of " + std::to_string(it->file_size(error)) + " bytes, written " +
                       std::to_string(it->last_write_time(error).time_since_epoch().count());
        tree[path.string()] = identity;
    }
    return tree;
}

class DamageCheck : public ::testing::Test
{
protected:
    // Everything of the test lies in one folder: the temporary folder points into it before the
    // program's folders and the test's own are made there.
    zeq::test::TempFolder sandboxFolder;
    const std::filesystem::path sandboxRoot {sandboxFolder.Path().utf8_string()};
    document_test::PrivateTemporaryFolder sandbox {sandboxFolder.File("tmp")};
    DocumentFixture fixture;
    // A folder beside the program's, which links in archives point at.
    const wxString outside = sandboxFolder.File("outside");
    zeq::test::LogCapture log; // the readers' messages stay out of the test output

    void SetUp() override
    {
        ThreadMetronome::SetBellPoster([] {});
        wxFileName::Mkdir(outside, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }
    void TearDown() override
    {
        ThreadMetronome::StopAll();
        ThreadMetronome::SetBellPoster(nullptr);
        PerformerListSingleton::SetWallClock(nullptr);
        // The last copy opened leaves its drill in the model: the document fixture makes a new one
        // when it goes, so later tests in this process start from a new, empty drill.
    }

    // The damaged copies of the file at path (saved by the test just before).
    std::vector<DamagedCopy> Copies(const wxString& path, FileShape shape, unsigned kind)
    {
        const std::string bytes = zeq::test::ReadFileBytes(path);
        EXPECT_FALSE(bytes.empty()) << path;
        // Half the links point at a folder beside the program's, half at the documents' parent.
        return zeq::test::DamagedCopies(bytes, shape, Setting("TREMOLAN_DAMAGE_CASES", 10),
                                        static_cast<unsigned>(Setting("TREMOLAN_DAMAGE_SEED", 63)) * 16 + kind,
                                        kind % 2 == 0 ? outside.utf8_string() : std::string("../.."));
    }

    // Opens one copy written at path through open, within the time limit, and checks what the open
    // left: nothing written outside the program's folders. Returns the messages shown.
    void OpenCopy(const std::string& what, const wxString& path, const DamagedCopy& copy,
                  const std::function<void()>& open)
    {
        zeq::test::WriteFileBytes(path, copy.bytes);
        const auto before = Tree(sandboxRoot);
        const std::string description = what + " (" + copy.how + "), the file " + path.utf8_string();
        // A run that crashes names the copy it was opening there.
        if (const char* current = std::getenv("TREMOLAN_DAMAGE_CURRENT"))
            std::ofstream(current, std::ios::trunc) << description << "\n";
        {
            Deadline deadline(description, Setting("TREMOLAN_DAMAGE_SECONDS", 120));
            open();
        }
        const auto after = Tree(sandboxRoot);
        const std::string own = std::filesystem::path(fixture.userFolders.Base().Path().utf8_string()).string();
        for (const auto& [place, identity] : after)
        {
            if (place.rfind(own, 0) == 0)
                continue;
            const auto was = before.find(place);
            EXPECT_TRUE(was != before.end() && was->second == identity)
                << what << " (" << copy.how << ") wrote " << place << " outside the program's folders";
        }
        for (const auto& [place, identity] : before)
            if (place.rfind(own, 0) != 0)
                EXPECT_TRUE(after.count(place) != 0) << what << " (" << copy.how << ") removed " << place;
    }

    // The drill that is open now plays a while, prints one dot sheet and draws one frame.
    void PlayPrintDraw()
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        TimelineModel& timeline = fixture.windows.timeline;
        timeline.CalculateSetAndCount();
        PlaybackRange& range = timeline.GetActivePlaybackRangeRef();
        range.SetStart(DrillLocation(1, 0, 0));
        range.SetEnd(DrillLocation(sets->GetNumberOfSets(), 0, 0));
        std::int64_t now = 1000000;
        PerformerListSingleton::SetWallClock([&now] { return now; });
        roster->StartPlayback();
        for (int step = 0; step < 300 && roster->IsPlaying(); ++step)
        {
            now += 40;
            roster->update(now, false);
            roster->UpdatePerformerForPlayback(-1);
        }
        if (roster->IsPlaying())
            roster->StopPlayback();
        PerformerListSingleton::SetWallClock(nullptr);
        sets->SetCurrentSetAndCount(1, 0);

        {
            PdfDocument pdf(zeq::folders::DocumentsDir() + "/dot sheet.pdf");
            ASSERT_TRUE(pdf.IsOk());
            ASSERT_TRUE(pdf.StartPage(612, 792));
            PrintoutDotSheet printout(nullptr, 12, "Dot Sheet");
            int minPage = 0, maxPage = 0, from = 0, to = 0;
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            if (maxPage >= 1)
                printout.DrawDotSheet(*pdf.GetDC(), 1, 0);
            EXPECT_TRUE(pdf.Close());
        }

        GlRecorder gl;
        sets->DrawForms(GlCalls::kRenderMode);
        sets->DrawCurrentSetMarkers(GlCalls::kRenderMode);
        roster->DrawPerformerLabels(GlCalls::kRenderMode);
        roster->DrawEventMarkers(GlCalls::kRenderMode);
        roster->DrawSelectionGroup(GlCalls::kRenderMode);
        roster->DrawPaths(GlCalls::kRenderMode);
        roster->DrawAllPerformers(GlCalls::kRenderMode, -2, -1);
        EXPECT_EQ(gl.GetNameDepth(), 0u);
    }

    // The last message shown since the count of messages was before, if it is the error box.
    const ScriptedPromptService::Message* ErrorSince(size_t before) const
    {
        const auto& messages = fixture.prompts.Messages();
        for (size_t i = before; i < messages.size(); ++i)
            if (messages[i].caption == "Tremolan Error")
                return &messages[i];
        return nullptr;
    }
    bool ShownSince(size_t before, const wxString& caption) const
    {
        const auto& messages = fixture.prompts.Messages();
        for (size_t i = before; i < messages.size(); ++i)
            if (messages[i].caption == caption)
                return true;
        return false;
    }

    // A drill file (.drl or .drlx) copy: the error box naming it, over a new drill, or the drill opened.
    void CheckDrillFile(const std::string& kind, const wxString& good, FileShape shape, unsigned seedKind)
    {
        const wxString path = fixture.folder.File("damaged." + wxFileName(good).GetExt());
        int refused = 0;
        int opened = 0;
        for (const DamagedCopy& copy : Copies(good, shape, seedKind))
        {
            SCOPED_TRACE(kind + ": " + copy.how);
            fixture.BuildRichDrill();
            const size_t before = fixture.prompts.Messages().size();
            // Behind the error box: the new drill, never what the read left of the damaged one.
            auto newDrillBehind = std::make_shared<bool>(false);
            fixture.prompts.OnMessage(
                [this, newDrillBehind](const ScriptedPromptService::Message& message)
                {
                    if (message.caption == "Tremolan Error")
                        *newDrillBehind = fixture.IsNewDrill() && !fixture.document.HasFile() &&
                                          fixture.document.GetTitle() == "Tremolan ~ New Drill";
                });
            OpenCopy(kind, path, copy, [&] {
                fixture.document.OpenFile(path);
                if (const ScriptedPromptService::Message* error = ErrorSince(before))
                {
                    ++refused;
                    Note(kind, copy.how, "refused");
                    EXPECT_NE(copy.how, "as saved") << error->message;
                    EXPECT_TRUE(error->message.Contains(path)) << error->message;
                    EXPECT_TRUE(*newDrillBehind);
                    EXPECT_TRUE(fixture.IsNewDrill());
                    EXPECT_FALSE(fixture.document.HasFile());
                }
                else if (shape == FileShape::kText ? fixture.document.GetTitle() == "Tremolan ~ damaged.drl"
                                                   : ShownSince(before, "Import Complete"))
                {
                    ++opened;
                    Note(kind, copy.how, "opened");
                    PlayPrintDraw();
                }
                else
                    ADD_FAILURE() << "the open failed without a message";
            });
            fixture.prompts.OnMessage(nullptr);
            EXPECT_EQ(fixture.prompts.OpenProgressWindows(), 0);
            EXPECT_EQ(fixture.prompts.BusyDepth(), 0);
        }
        std::printf("[ damage   ] %s: %d refused, %d opened\n", kind.c_str(), refused, opened);
    }

    const wxString SaveDrl(const wxString& path, const wxString& show)
    {
        fixture.BuildRichDrill();
        fixture.AnswerShowFileQuestions(show);
        EXPECT_TRUE(fixture.document.Save(path));
        return path;
    }
};

TEST_F(DamageCheck, DrlFiles)
{
    const wxString good = SaveDrl(fixture.folder.File("good.drl"), fixture.folder.File("good show"));
    CheckDrillFile("drl", good, FileShape::kText, 1);
}

TEST_F(DamageCheck, DrlxArchives)
{
    fixture.BuildRichDrill();
    const wxString good = fixture.folder.File("good.drlx");
    ASSERT_TRUE(DrlxWriter(fixture.document).Save(good));
    CheckDrillFile("drlx", good, FileShape::kZip, 2);
}

// A damaged show file beside an intact drill: the drill opens and plays; the show is read whole
// or the drill is as it is without a show file.
TEST_F(DamageCheck, ShowFiles)
{
    const wxString drill = SaveDrl(fixture.folder.File("drill.drl"), fixture.folder.File("show"));
    const wxString show = fixture.folder.File("show.Zeq");
    const std::string good = zeq::test::ReadFileBytes(show);
    ASSERT_FALSE(good.empty());
    ASSERT_TRUE(wxRemoveFile(show));
    fixture.BuildRichDrill();
    fixture.document.OpenFile(drill);
    ASSERT_EQ(fixture.document.GetTitle(), "Tremolan ~ drill.drl");
    const std::string withoutShow = Fingerprint(fixture.document);
    zeq::test::WriteFileBytes(show, good);

    int read = 0;
    int notRead = 0;
    for (const DamagedCopy& copy : Copies(show, FileShape::kText, 3))
    {
        SCOPED_TRACE("show file: " + copy.how);
        fixture.BuildRichDrill();
        const size_t before = fixture.prompts.Messages().size();
        OpenCopy("show file", show, copy, [&] {
            fixture.document.OpenFile(drill);
            ASSERT_EQ(ErrorSince(before), nullptr) << ErrorSince(before)->message;
            ASSERT_EQ(fixture.document.GetTitle(), "Tremolan ~ drill.drl");
            if (wxFileName(fixture.document.GetProductionInfo().GetPath()).SameAs(wxFileName(show)))
            {
                ++read;
                Note("show file", copy.how, "read");
            }
            else
            {
                ++notRead;
                Note("show file", copy.how, "not read");
                EXPECT_NE(copy.how, "as saved");
                EXPECT_TRUE(document_test::SameDrill(withoutShow, Fingerprint(fixture.document)));
            }
            PlayPrintDraw();
        });
    }
    std::printf("[ damage   ] show file: %d read, %d not read\n", read, notRead);
}

// A damaged share archive: refused with the folder and the open drill as they were, or unpacked
// and its drill opened (or refused by the drill's own reader, naming the drill).
TEST_F(DamageCheck, ShareArchives)
{
    const wxString stage = fixture.folder.File("stage");
    wxFileName::Mkdir(stage + "/Drills", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    SaveDrl(stage + "/Drills/production.drl", stage + "/Drills/production show");
    const wxString good = fixture.folder.File("good.Tremolan");
    ASSERT_TRUE(zeq::misc::WriteZipAtomically(good, [&](wxZipOutputStream& zip) {
        std::set<wxString> names;
        return zeq::misc::CopyFileIntoZip(zip, stage + "/Drills/production.drl", "Drills/production.drl", names) &&
               zeq::misc::CopyFileIntoZip(zip, stage + "/Drills/production show.Zeq", "Drills/production show.Zeq",
                                          names);
    }));
    DrillDocument::Hooks hooks;
    ShareArchiveImport::Options options;
    hooks.importShareArchive = [&](const wxString& archive) {
        ShareArchiveImport::Open(fixture.document, archive, options);
    };
    fixture.document.SetHooks(hooks);
    const std::filesystem::path documents {zeq::misc::GetZeqDocumentsDir(false).utf8_string()};

    const wxString path = fixture.folder.File("damaged.Tremolan");
    int refused = 0;
    int drillRefused = 0;
    int opened = 0;
    for (const DamagedCopy& copy : Copies(good, FileShape::kZip, 4))
    {
        SCOPED_TRACE("share archive: " + copy.how);
        fixture.BuildRichDrill();
        const std::string drillBefore = Fingerprint(fixture.document);
        const auto folderBefore = Tree(documents);
        const size_t before = fixture.prompts.Messages().size();
        OpenCopy("share archive", path, copy, [&] {
            fixture.document.OpenFile(path);
            const ScriptedPromptService::Message* error = ErrorSince(before);
            if (error && error->message.Contains("damaged.Tremolan"))
            {
                ++refused;
                Note("share archive", copy.how, "refused");
                EXPECT_NE(copy.how, "as saved") << error->message;
                EXPECT_TRUE(document_test::SameDrill(drillBefore, Fingerprint(fixture.document)));
                EXPECT_TRUE(Tree(documents) == folderBefore) << "the documents folder changed";
            }
            else if (error)
            {
                ++drillRefused;
                Note("share archive", copy.how, "drill refused");
                EXPECT_NE(copy.how, "as saved") << error->message;
                EXPECT_TRUE(error->message.Contains("production.drl")) << error->message;
                EXPECT_TRUE(fixture.IsNewDrill());
                EXPECT_FALSE(ShownSince(before, "Import Complete")) << "a refused drill was reported as imported";
            }
            else if (ShownSince(before, "Import Complete"))
            {
                ++opened;
                Note("share archive", copy.how, "opened");
                PlayPrintDraw();
            }
            else
                ADD_FAILURE() << "the open failed without a message";
        });
    }
    std::printf("[ damage   ] share archive: %d refused, %d with the drill refused, %d opened\n", refused,
                drillRefused, opened);
}

// A damaged prop file, loaded as the props tool loads one: refused naming the file with the drill
// as it was, or carried by a performer of the drill.
TEST_F(DamageCheck, PropFiles)
{
    const wxString props = zeq::misc::GetPropsDir(false);
    wxFileName::Mkdir(props, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString picture = props + "/front.png";
    ASSERT_TRUE(wxImage(8, 8).SaveFile(picture, wxBITMAP_TYPE_PNG));
    Prop prop;
    prop.SetSize(VECTOR3(2.0f, 1.0f, 0.5f));
    ASSERT_TRUE(prop.LoadFaceImage(picture, Prop::kFront, false));
    prop.SetFaceEnabled(Prop::kFront, true);
    const wxString good = fixture.folder.File("good.prp");
    wxString error;
    ASSERT_TRUE(PropFile::Save(good, &prop, error)) << error;

    const wxString path = fixture.folder.File("damaged.prp");
    int refused = 0;
    int loaded = 0;
    for (const DamagedCopy& copy : Copies(good, FileShape::kText, 5))
    {
        SCOPED_TRACE("prop file: " + copy.how);
        fixture.BuildRichDrill();
        const std::string drillBefore = Fingerprint(fixture.document);
        OpenCopy("prop file", path, copy, [&] {
            wxString message;
            std::unique_ptr<PropBase> read = PropFile::Load(path, message);
            if (!read)
            {
                ++refused;
                Note("prop file", copy.how, "refused");
                EXPECT_NE(copy.how, "as saved") << message;
                EXPECT_TRUE(message.Contains(path)) << message;
                EXPECT_TRUE(document_test::SameDrill(drillBefore, Fingerprint(fixture.document)));
                return;
            }
            ++loaded;
            Note("prop file", copy.how, "loaded");
            PerformerListSingleton* roster = PerformerListSingleton::Instance();
            roster->CreatePerformer(3.0f, 4.0f, "James")->SetProp(read.release());
            roster->UpdatePropsThenPerformers();
            PlayPrintDraw();
        });
    }
    std::printf("[ damage   ] prop file: %d refused, %d loaded\n", refused, loaded);
}
} // namespace damagedfiles_gui_test
