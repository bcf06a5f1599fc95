// The drill document: .drl files, the lifecycle commands with their prompts, the show file, the
// recent list, the autosave and its recovery.
#include "DocumentTestSupport.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "document/DrillRecord.h"
#include "support/DrillBuilder.h"
#include "drill/PerformerGroup.h"
#include "drill/BullPen.h"
#include "drill/FieldGeometry.h"
#include "drill/FieldRecord.h"
#include "foundation/FileFormatVersion.h"
#include "foundation/MiscFiles.h"
#include "platform/AtomicSave.h"
#include "platform/FileLock.h"
#include "undo/UAPerformerColour.h"

namespace drilldocument_test
{
using document_test::DocumentFixture;
using document_test::Fingerprint;

// Roots of older class versions, written field by field as the writers of those versions did.
struct OldRoot
{
    // Selects the layout in WriteOldRoot. It has to equal the class version registered for the
    // wrapper type, because the archive stores the registered number and a reader picks its layout
    // by that one.
    unsigned version = 0;
    // Reaches the file only when version is 5 or more; for the older roots the value is ignored,
    // which is why their files are expected to report a loaded file version of 0.
    int fileVersion = zeq::version::kFileFormatVersion;
    // Borrowed, and null until WriteRoot sets it. WriteOldRoot dereferences it without a check, so
    // it has to be set before the root is serialized.
    TimelineModel* timeline = nullptr;
};

// The archive holds values without field names, so the order and the types of these insertions are
// the format itself. Version 4, for example, gives drill version, production, roster, "NONE",
// field record, sets and timeline; version 0 gives drill version, roster, sets, timeline, the
// music flag and the start. Moving one line makes a reader take the wrong bytes for all that
// follows.
template <class Archive>
void WriteOldRoot(Archive& ar, const OldRoot& root)
{
    if (root.version >= 5)
        ar << root.fileVersion;
    const float drillVersion = 0.9f;
    ar << drillVersion;
    if (root.version >= 1)
    {
        // Written ahead of the roster, so a reader that wants the production alone can stop early.
        // The title is the one the LoadProduction check looks for in the version 4 file.
        ProductionSegment segment;
        segment.SetTitle("Old production");
        ar << segment;
    }
    const PerformerListSingleton& roster = *PerformerListSingleton::Instance();
    ar << roster;
    if (root.version >= 1)
    {
        // Stands in the stream from version 1 on, but is followed by a field record only from
        // version 4. A version 3 file therefore carries the word and nothing that describes a
        // field.
        const std::string none = "NONE";
        ar << none;
        if (root.version >= 4)
        {
            // Taken from the field as it is at the moment of writing, so the version 4 file brings
            // back the rich drill's custom field type.
            const FieldRecord record(DrillSetListSingleton::Instance()->GetFieldGeometry());
            ar << record;
        }
    }
    const DrillSetListSingleton& sets = *DrillSetListSingleton::Instance();
    ar << sets;
    const TimelineModel& timeline = *root.timeline;
    ar << timeline;
    // Of the four roots defined below, only version 0 takes this branch; the others end with the
    // timeline.
    if (root.version < 3)
    {
        const bool musicLoaded = false;
        const int start = 250;
        ar << musicLoaded << start;
    }
}

// Boost ties a class version to a type and not to an object, so each version to be imitated needs
// a type of its own. The serialize method ignores the version it is handed and goes by the root's
// own field, so the two must be kept equal by hand.
#define OLD_ROOT_TYPE(Name, Version)                                                                  \
    struct Name : OldRoot                                                                             \
    {                                                                                                 \
        template <class Archive>                                                                      \
        void serialize(Archive& ar, const unsigned int)                                               \
        {                                                                                             \
            WriteOldRoot(ar, *this);                                                                  \
        }                                                                                             \
    };
OLD_ROOT_TYPE(RootV0, 0)
OLD_ROOT_TYPE(RootV3, 3)
OLD_ROOT_TYPE(RootV4, 4)
OLD_ROOT_TYPE(RootV5, 5)
#undef OLD_ROOT_TYPE
} // namespace drilldocument_test

// These macros specialise Boost templates and must stand at global scope, which is why the test
// namespace is closed above and opened again below. They also have to come before WriteRoot is
// instantiated, or the archive would use the default version 0. Without tracking, the short-lived
// root objects are written without object identities.
BOOST_CLASS_VERSION(drilldocument_test::RootV0, 0)
BOOST_CLASS_VERSION(drilldocument_test::RootV3, 3)
BOOST_CLASS_VERSION(drilldocument_test::RootV4, 4)
BOOST_CLASS_VERSION(drilldocument_test::RootV5, 5)
BOOST_CLASS_TRACKING(drilldocument_test::RootV0, boost::serialization::track_never)
BOOST_CLASS_TRACKING(drilldocument_test::RootV3, boost::serialization::track_never)
BOOST_CLASS_TRACKING(drilldocument_test::RootV4, boost::serialization::track_never)
BOOST_CLASS_TRACKING(drilldocument_test::RootV5, boost::serialization::track_never)

namespace drilldocument_test
{
// Writes whatever drill the singletons hold at the time, so the drill must be built first. The
// version argument has to agree with Root, as in WriteRoot<RootV4>(path, 4, ...); otherwise the
// layout of one version is stored under the number of another.
template <class Root>
void WriteRoot(const wxString& path, unsigned version, int fileVersion, TimelineModel& timeline)
{
    Root root;
    root.version = version;
    root.fileVersion = fileVersion;
    root.timeline = &timeline;
    zeq::test::WriteFileBytes(path, zeq::test::WriteObject(root));
}

// Reads the settings singleton afresh and returns a copy with the newest drill first, so a vector
// fetched earlier does not follow later saves and loads.
std::vector<wxString> RecentDrills()
{
    return GlobalSettings::Instance()->GetAdministrationSettings().GetRecentDrills(false);
}

// The document and its helpers come from DocumentFixture, while performers, sets, undo history and
// settings are process-wide singletons. A test that changes a global setting has to put it back
// itself.
class DrillDocumentTest : public ::testing::Test, public DocumentFixture
{
protected:
    // Autosaves the open drill, replaces it by a new one and recovers the autosave (Yes to the offer).
    bool AutosaveAndRecover()
    {
        // The path has to be set before the tick and the offer, since both work on the file it
        // names.
        document.SetAutoSavePath(zeq::misc::GetAutoSavePath());
        // A tick writes only when there is unsaved work. Straight after a Save it would return
        // false, and the helper would stop before any recovery.
        UndoSingleton::Instance()->SetSaved(false);
        if (!document.AutoSaveTick(false, true))
            return false;
        // Clears the drill from memory, so that a match found after the recovery can only come
        // from the autosave file. The Yes must be queued before the offer, which asks its question
        // inside the call.
        document.NewDrill();
        prompts.ReplyToMessage(wxYES);
        return document.OfferRecoveredFile();
    }
};

// One fingerprint taken before the save is compared after two separate ways back, first through
// the .drl and then through the autosave, so both formats are held to the same content.
TEST_F(DrillDocumentTest, DrlAndAutosaveRoundTripTheWholeDrillAndTheShow)
{
    BuildRichDrill();
    const std::string original = Fingerprint(document);
    const wxString drl = folder.File(wxString::FromUTF8("Café show.drl"));
    // The rich drill has no show file yet, so Save also asks for one; the answers have to be
    // waiting before the call. The name is given without an extension and the file appears as
    // Fall.Zeq.
    AnswerShowFileQuestions(folder.File("Fall"));
    ASSERT_TRUE(document.Save(drl));
    EXPECT_TRUE(wxFileName::FileExists(folder.File("Fall.Zeq")));
    EXPECT_TRUE(UndoSingleton::Instance()->IsSaved());
    EXPECT_EQ(RecentDrills().front(), drl);

    document.NewDrill();
    // Guards the comparison that follows. If NewDrill left the old drill in place, a Load that did
    // nothing would still seem to succeed.
    ASSERT_NE(Fingerprint(document), original);
    ASSERT_TRUE(document.Load(drl, false));
    EXPECT_TRUE(document_test::SameDrill(original, Fingerprint(document)));
    EXPECT_EQ(document.GetTitle(), wxString::FromUTF8("Tremolan ~ Café show.drl"));
    EXPECT_TRUE(document.HasFile());
    EXPECT_EQ(ErrorBoxes(), 0);
    // The show file keeps both productions and the two-line notes.
    ProductionInfo& show = document.GetProductionInfo();
    EXPECT_EQ(show.GetNumberOfSegments(), 2);
    EXPECT_EQ(show.GetNotes(), "First line\nSecond line");
    EXPECT_EQ(show.GetSegment(-1)->GetTitle(), wxString::FromUTF8("Opener / Café"));
    EXPECT_EQ(show.GetSegmentAt(1)->GetTitle(), "Closer");
    EXPECT_EQ(show.GetPath(), folder.File("Fall.Zeq"));

    // The autosave file holds the same drill and never enters the recent list.
    ASSERT_TRUE(AutosaveAndRecover());
    EXPECT_TRUE(document_test::SameDrill(original, Fingerprint(document)));
    EXPECT_EQ(document.GetTitle(), "Tremolan ~ Recovered File");
    EXPECT_FALSE(document.HasFile());
    EXPECT_FALSE(UndoSingleton::Instance()->IsSaved()) << "recovered work is unsaved";
    // The save above put the .drl into the list, so the loop has entries to compare and does not
    // pass merely because the list is empty.
    for (const wxString& path : RecentDrills())
        EXPECT_FALSE(path.EndsWith("__autoSave.tmp"));
}

TEST_F(DrillDocumentTest, TheShowsSaveDateIsSetBySavingAndReadBackFromTheShowFile)
{
    BuildRichDrill();
    // The reference is used across NewDrill and Load further down, so the document has to keep one
    // ProductionInfo object and refill it, not replace it.
    ProductionInfo& show = document.GetProductionInfo();
    // A default wxDateTime is invalid and stands for "never saved". A valid date after the save
    // therefore proves that Save set it.
    show.SetSaveDate(wxDateTime());
    const wxString drl = folder.File("dated.drl");
    AnswerShowFileQuestions(folder.File("Dated"));
    // The second of slack is needed because the comparison is strict and the stored date may be
    // cut to whole seconds. With a start at 5.7 s and a save at 5.9 s, a stored 5.0 s would lie
    // before the start; taking off a second gives 4.7 s and the check holds.
    const wxDateTime before = wxDateTime::Now() - wxTimeSpan::Seconds(1);
    ASSERT_TRUE(document.Save(drl));
    ASSERT_TRUE(show.GetSaveDate().IsValid()) << "a saved show is no longer 'never saved'";
    // The show-file step as the user meets it: the question, then the file dialog.
    EXPECT_EQ(prompts.Messages().back().caption, "Save the Show file");
    EXPECT_EQ(prompts.Messages().back().message,
              "Please also choose a filename for the Show file\n(It keeps multiple productions organized)");
    EXPECT_EQ(prompts.FileRequests().back().title, "Save Production As");
    EXPECT_EQ(prompts.FileRequests().back().filter, "Tremolan Production (*.Zeq)|*.Zeq|All Files (*.*)|*.*");
    EXPECT_TRUE(show.GetSaveDate().IsLaterThan(before));

    // Written again later, then the drill reopened: the date is the show file's last write.
    const wxDateTime written(14, wxDateTime::Mar, 2025, 22, 19, 0);
    wxFileName showFile(folder.File("Dated.Zeq"));
    // Sets access and modification time and leaves the creation time alone. The chosen moment has
    // whole seconds, so a file system that drops fractions still returns it exactly for the
    // equality check.
    ASSERT_TRUE(showFile.SetTimes(&written, &written, nullptr));
    document.NewDrill();
    ASSERT_TRUE(document.Load(drl, false));
    EXPECT_EQ(show.GetSaveDate(), written);

    // Writing only the show file dates it too.
    show.SetSaveDate(wxDateTime());
    // The date was made invalid again just above, so the value checked next cannot be left over
    // from the load.
    ASSERT_TRUE(document.SaveProductionInfo(folder.File("Dated.Zeq")));
    EXPECT_TRUE(show.GetSaveDate().IsLaterThan(before));
}

// A new drill over a drill of three sets whose forms hold performers, with the last set current:
// the old forms, selection and location go without a word in the log.
TEST_F(DrillDocumentTest, ANewDrillAfterADrillWithFormsAndALaterSetLogsNoError)
{
    BuildRichDrill();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    PerformerGroup section("section");
    for (const auto& performer : PerformerListSingleton::GetPerformers())
    {
        // The qualified call picks the name of the GroupableObject base and not the performer's
        // own GetName, as it is the key by which the roster's selection is given its member.
        roster->AddToSelection(performer->GroupableObject::GetName(), false);
        section.AddMember(performer);
    }
    DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
    // The bull pen has to hold a row here, or the check that NewDrill empties it would prove
    // nothing.
    ASSERT_FALSE(DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->GetRows().empty());
    // Makes the last of the three sets current. The new drill has no set 3, so NewDrill must move
    // the location as well as drop the sets.
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(3, 0);
    // Capturing starts after the setup, so only messages from NewDrill and the steps after it are
    // counted.
    zeq::test::LogCapture log;
    document.NewDrill();
    EXPECT_TRUE(DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->GetRows().empty());
    // The new drill's first section goes into an empty bull pen without looking for the old one's.
    zeq::test::DrillBuilder().Sets(1).Performers(2).Build();
    // Inserting a group makes the bull pen deal with what it already holds, so a stale entry of
    // the old drill would show up here as a logged error.
    PerformerGroup next("next");
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        next.AddMember(performer);
    DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&next);
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), 1);
    // Sets are counted from 1, so the single new set is also the current one, although the old
    // location was set 3.
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetCurrentSet(), 1);
}

// A drill whose grid is aligned on explicit offsets (as a drill file can carry, or a damaged one
// left half read) is followed by a new drill: its grid and snapping are the new field's, not the
// old drill's.
TEST_F(DrillDocumentTest, ANewDrillSnapsToItsOwnGridNotTheOldDrillsAlignment)
{
    // Held across two new drills and a rebuilt one, so the set list has to keep the same field
    // object and reset it in place.
    FieldGeometry& field = DrillSetListSingleton::Instance()->GetFieldGeometry();
    document.NewDrill();
    const VECTOR3 point(0.8f, -3.3f, 0.0f);
    // The expected values are measured on a fresh drill and not written as constants, so the test
    // still holds if the default grid changes.
    const VECTOR3 fresh = field.SnapToGrid(point);
    const float freshX = field.GetGridAlignXFeet();
    const float freshY = field.GetGridAlignYFeet();

    BuildRichDrill();
    // Puts both axes on explicit offsets, the state that must not survive into the next drill.
    field.SetGridAlignX(0.625f, false);
    field.SetGridAlignY(-41.875f, false);
    // Shows that the offsets really move the snapped point, at least in x; otherwise the
    // equalities below would hold without any reset.
    ASSERT_NE(field.SnapToGrid(point).v[0], fresh.v[0]);
    document.NewDrill();
    EXPECT_EQ(field.GetGridAlignWidthType(), FieldGeometry::kAlignWidthCentre);
    EXPECT_EQ(field.GetGridAlignDepthType(), FieldGeometry::kAlignFrontSideline);
    // The offsets are compared along with the alignment types, because a type put back to its
    // default beside a stale offset would still leave the grid displaced.
    EXPECT_FLOAT_EQ(field.GetGridAlignXFeet(), freshX);
    EXPECT_FLOAT_EQ(field.GetGridAlignYFeet(), freshY);
    EXPECT_FLOAT_EQ(field.SnapToGrid(point).v[0], fresh.v[0]);
    EXPECT_FLOAT_EQ(field.SnapToGrid(point).v[1], fresh.v[1]);
}

// Recovered work is in no file the user chose: an edit undone back to the recovered state, or
// redone again, still leaves the drill unsaved.
TEST_F(DrillDocumentTest, RecoveredAutosaveStaysUnsavedThroughAnEditAndItsUndo)
{
    BuildRichDrill();
    ASSERT_TRUE(AutosaveAndRecover());
    UndoSingleton* history = UndoSingleton::Instance();
    EXPECT_FALSE(history->IsSaved());

    const std::shared_ptr<Performer> performer = PerformerListSingleton::GetPerformers().front();
    // The action is created before the colour changes because it is given only the performer and
    // no colour; made afterwards, it would find just the new one.
    history->AddUndo(new UAPerformerColour(performer));
    performer->SetColour(wxColour(12, 34, 56));
    EXPECT_FALSE(history->IsSaved());
    // Undo returns to the first state of the history. For a drill opened from a file that state
    // counts as saved, but here no user file holds it, so the flag must stay false.
    history->Undo();
    EXPECT_FALSE(history->IsSaved()) << "undone back to the recovered drill";
    history->Redo();
    EXPECT_FALSE(history->IsSaved());
}

// All four files are written from the same rich drill, so the differences expected between them
// come from the root layout alone. They are then loaded one after another without a NewDrill
// between, which also makes each load replace the drill of the one before.
TEST_F(DrillDocumentTest, OlderRootVersionsAndNewerFormats)
{
    BuildRichDrill();
    const int performers = PerformerListSingleton::Instance()->GetPerformerCount();
    const wxString v0 = folder.File("v0.drl"), v3 = folder.File("v3.drl"), v4 = folder.File("v4.drl"),
                   v33 = folder.File("v33.drl");
    WriteRoot<RootV0>(v0, 0, 0, windows.timeline);
    WriteRoot<RootV3>(v3, 3, 0, windows.timeline);
    WriteRoot<RootV4>(v4, 4, 0, windows.timeline);
    // Root version 5 is the only one here that stores the file version, so 33 does reach the file,
    // and Load refuses it as too new. The zeros given to the older roots are not written.
    WriteRoot<RootV5>(v33, 5, 33, windows.timeline);

    struct Case
    {
        wxString path;
        bool loads;
        int fileVersion;
        // For a refused file this is the field type found after the reset, not a value read from
        // the file.
        int fieldType;
    };
    // The order of the rows matters: version 4 leaves a custom field behind, so the refused file
    // after it can show college football only if the failed load really reset the field.
    const Case cases[] = {
        {v0, true, 0, FieldGeometry::kCollegeFootball},
        // "NONE" and no field record: the field keeps what the reset left.
        {v3, true, 0, FieldGeometry::kCollegeFootball},
        {v4, true, 0, FieldGeometry::kCustom},
        {v33, false, 33, FieldGeometry::kCollegeFootball},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path.utf8_string());
        // Emptied for each file, so the size checked below is 1 or 0 for this load alone.
        GlobalSettings::Instance()->GetAdministrationSettings().ClearRecentDrills();
        // The messages pile up over the whole test, so a new box is recognised by comparing with
        // the count before the load.
        const size_t boxes = prompts.Messages().size();
        EXPECT_EQ(document.Load(c.path, false), c.loads);
        EXPECT_EQ(zeq::version::GetLoadedFileVersion(), c.fileVersion);
        EXPECT_EQ(DrillSetListSingleton::Instance()->GetFieldGeometry().GetFieldType(), c.fieldType);
        if (c.loads)
        {
            EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), performers);
            EXPECT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), 3);
            EXPECT_EQ(RecentDrills().size(), 1u);
        }
        else
        {
            // An assertion and not an expectation, because the next line takes the last message
            // and needs one to be there.
            ASSERT_EQ(prompts.Messages().size(), boxes + 1);
            EXPECT_TRUE(prompts.Messages().back().message.Contains("newer version of Tremolan"));
            EXPECT_TRUE(IsNewDrill());
            EXPECT_TRUE(RecentDrills().empty()) << "a refused file is not the last opened drill";
        }
    }
    // The old production's head alone, as the show manager reads it.
    ProductionSegment head;
    EXPECT_TRUE(DrillDocument::LoadProduction(v4, head));
    EXPECT_EQ(head.GetTitle(), "Old production");
    ProductionSegment untouched;
    untouched.SetTitle("kept");
    // A version 0 root carries no production, which is not an error: the call succeeds and leaves
    // the segment passed in as it was.
    EXPECT_TRUE(DrillDocument::LoadProduction(v0, untouched));
    EXPECT_EQ(untouched.GetTitle(), "kept");
    // A file that is too new and one that does not exist both give false, so a caller cannot tell
    // the two apart by the result.
    EXPECT_FALSE(DrillDocument::LoadProduction(v33, untouched));
    EXPECT_FALSE(DrillDocument::LoadProduction(folder.File("missing.drl"), untouched));
}

TEST_F(DrillDocumentTest, DamagedDrlFilesShowTheErrorBoxAndLeaveANewDrill)
{
    BuildRichDrill();
    const wxString good = folder.File("good.drl");
    // The show file is left without a name here, and the drill itself must still be saved.
    AnswerShowFileQuestions(wxString());
    ASSERT_TRUE(document.Save(good));
    const std::string bytes = zeq::test::ReadFileBytes(good);
    // The damage goes from nothing at all, through plain text and real bytes cut short, to short
    // hand-made archives. Those begin with the usual Boost text signature, its length 22 followed
    // by the 22 letters and colons of "serialization::archive", so the fault lies behind it: a
    // root version of 6, or a word where a number belongs.
    const std::pair<const char*, std::string> cases[] = {
        {"empty.drl", ""},
        {"text.drl", "These are the notes of a rehearsal, not a drill.\n"},
        {"truncated-header.drl", bytes.substr(0, 20)},
        {"truncated-body.drl", bytes.substr(0, bytes.size() / 2)},
        {"root-version-6.drl", "22 serialization::archive 20 0 6 32 9e-01"},
        {"wrong-types.drl", "22 serialization::archive 20 0 5 thirty-two"},
    };
    for (const auto& [name, content] : cases)
    {
        SCOPED_TRACE(name);
        // Rebuilt in each round, so that finding a new drill afterwards means the failed load
        // cleared a full one.
        BuildRichDrill();
        const wxString path = folder.File(name);
        zeq::test::WriteFileBytes(path, content);
        // ErrorBoxes is a running count over the test, hence the comparison with before + 1.
        const int before = ErrorBoxes();
        EXPECT_FALSE(document.Load(path, false));
        EXPECT_EQ(ErrorBoxes(), before + 1);
        EXPECT_TRUE(prompts.Messages().back().message.StartsWith("An Error occurred while trying to load this file"))
            << prompts.Messages().back().message;
        EXPECT_TRUE(IsNewDrill());
        EXPECT_FALSE(document.HasFile());
        EXPECT_EQ(document.GetTitle(), "Tremolan ~ New Drill");
    }
    // An empty path (a recent entry that was cleared) is the same unreadable file.
    EXPECT_FALSE(document.Load(wxString(), false));
    EXPECT_TRUE(IsNewDrill());
}

TEST_F(DrillDocumentTest, AFailedSaveKeepsTheOldFileAndTheDrillUnsaved)
{
    BuildRichDrill();
    const wxString target = folder.File("kept.drl");
    // The content need not be a drill, since it is never read as one; the failed save just has to
    // leave these bytes alone.
    zeq::test::WriteFileBytes(target, "the old drill");
    ProductionInfo& show = document.GetProductionInfo();
    const wxString showPath = folder.File("show.Zeq");
    // With a show file already in place, Save has no reason to ask for one. It is also written
    // before the size limit applies, so the limit meets the drill file alone.
    ASSERT_TRUE(document.SaveProductionInfo(showPath));
    // Cleared by hand, so the later check shows that the failed save did not set the flag.
    UndoSingleton::Instance()->SetSaved(false);
    // The drill needs far more than 64 bytes, so the write starts and then fails part-way. The
    // limit covers the lambda, whose result is handed back.
    EXPECT_FALSE(zeq::test::WithFileSizeLimit(64, [&] { return document.Save(target); }));
    EXPECT_EQ(zeq::test::ReadFileBytes(target), "the old drill");
    EXPECT_FALSE(UndoSingleton::Instance()->IsSaved());
    EXPECT_FALSE(document.HasFile());
    EXPECT_TRUE(RecentDrills().empty());
    EXPECT_EQ(ErrorBoxes(), 1) << "the failure is shown";
    EXPECT_TRUE(show.GetSegment(-1)->GetFilename().empty()) << "the drill keeps the file it had";
    // Only the drill and the show are in the folder: no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path().utf8_string()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(DrillDocumentTest, UnsavedChangesPromptAnswers)
{
    // An untouched drill is replaced without a question.
    EXPECT_TRUE(document.PromptSaveChanges());
    EXPECT_TRUE(prompts.Messages().empty());

    struct Case
    {
        const char* name;
        int answer;
        // Empty means that the file chooser is cancelled.
        wxString saveAsChoice;
        // With a show file the save needs no second question, so one chooser answer is enough for
        // the whole Yes path.
        bool hasShowFile;
        bool result;
        // After No this stays false: the prompt permits the caller to go on but does not mark the
        // work as saved.
        bool savedAfter;
    };
    const Case cases[] = {
        {"cancel keeps the drill", wxCANCEL, wxString(), false, false, false},
        {"no discards", wxNO, wxString(), false, true, false},
        {"yes with Save As cancelled", wxYES, wxString(), false, false, false},
        {"yes with Save As cancelled and a show file", wxYES, wxString(), true, false, false},
        {"yes and a name", wxYES, "chosen", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new drill has no file, so in each round Yes has to lead to Save As. It also resets the
        // saved flag, which is why the flag is cleared only afterwards.
        document.NewDrill();
        if (c.hasShowFile)
        {
            ASSERT_TRUE(document.SaveProductionInfo(folder.File("show.Zeq")));
        }
        UndoSingleton::Instance()->SetSaved(false);
        prompts.ReplyToMessage(c.answer);
        // Cancel and No never reach the chooser, so an answer queued for them would be left over
        // for a later round.
        if (c.answer == wxYES)
            prompts.ReplyToFileChooser(c.saveAsChoice.empty() ? wxString() : folder.File(c.saveAsChoice));
        EXPECT_EQ(document.PromptSaveChanges(), c.result);
        EXPECT_EQ(UndoSingleton::Instance()->IsSaved(), c.savedAfter);
        // The last message being the question itself shows that no other box came after it, not
        // even the one about the show file.
        EXPECT_EQ(prompts.Messages().back().caption, "Tremolan");
    }
    EXPECT_TRUE(wxFileName::FileExists(folder.File("chosen.drl")));
}

TEST_F(DrillDocumentTest, SaveAsNamesAndExtensions)
{
    struct Case
    {
        wxString chosen;
        wxString written;
        wxString title;
    };
    // An extension that matches apart from its case is kept as typed. Any other is treated as part
    // of the name, so "myshow.txt" gains ".drl" and does not lose ".txt".
    const Case cases[] = {
        {"myshow.DRL", "myshow.DRL", "Tremolan ~ myshow.DRL"},
        {"myshow.txt", "myshow.txt.drl", "Tremolan ~ myshow.txt.drl"},
        {"plain", "plain.drl", "Tremolan ~ plain.drl"},
    };
    // Gives the show its file first, so each Save As below asks for the drill's name and nothing
    // else.
    ASSERT_TRUE(document.SaveProductionInfo(folder.File("show.Zeq")));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen.utf8_string());
        prompts.ReplyToFileChooser(folder.File(c.chosen));
        ASSERT_TRUE(document.SaveAsCommand());
        EXPECT_TRUE(wxFileName::FileExists(folder.File(c.written)));
        EXPECT_EQ(document.GetTitle(), c.title);
        EXPECT_EQ(prompts.FileRequests().back().title, "Save Drill As");
        EXPECT_EQ(prompts.FileRequests().back().filter, "Drill Files (*.drl)|*.drl|All Files (*.*)|*.*");
    }
    // Onto an existing name the extended name is confirmed; No writes nothing.
    const std::string before = zeq::test::ReadFileBytes(folder.File("plain.drl"));
    // The chooser returns "plain", a name no file has. The clash appears only once ".drl" is
    // added, so a file dialog's own overwrite question could not catch it and the command has to
    // ask.
    prompts.ReplyToFileChooser(folder.File("plain"));
    prompts.ReplyToMessage(wxNO);
    EXPECT_FALSE(document.SaveAsCommand());
    EXPECT_EQ(prompts.Messages().back().caption, "Tremolan: File Already Exists");
    EXPECT_EQ(prompts.Messages().back().message,
              "A file named \"plain.drl\" already exists.\n\nDo you want to overwrite the existing file?");
    EXPECT_EQ(zeq::test::ReadFileBytes(folder.File("plain.drl")), before);

    const std::pair<wxString, wxString> extensions[] = {
        {"show", "show.drlx"}, {"SHOW.DRLX", "SHOW.DRLX"}, {"show.json", "show.json.drlx"}, {"/a/b.c", "/a/b.c.drlx"}};
    for (const auto& [given, expected] : extensions)
        EXPECT_EQ(DrillDocument::EnsureExtension(wxFileName(given), "drlx").GetFullPath(), expected);
    // The extension may be given with its dot: ".Zeq" yields "name.Zeq" and not a name with two
    // dots.
    EXPECT_EQ(DrillDocument::EnsureExtension(wxFileName("name"), ".Zeq").GetFullPath(), "name.Zeq");
    EXPECT_EQ(DrillDocument::EnsureExtension(wxFileName("name.ZEQ"), "Zeq").GetFullPath(), "name.ZEQ");
}

TEST_F(DrillDocumentTest, OpenCommandRefusesShowFilesAndReadsOtherNamesAsDrl)
{
    // The upper-case extension shows that the refusal ignores case. The content is a single
    // letter, because the name alone decides.
    const wxString show = folder.File("show.ZEQ");
    zeq::test::WriteFileBytes(show, "x");
    prompts.ReplyToFileChooser(show);
    EXPECT_FALSE(document.OpenCommand());
    EXPECT_EQ(prompts.Messages().back().message,
              "You cannot open a .Zeq file directly.  Please open a .drl file or a .Tremolan file.");
    EXPECT_EQ(prompts.FileRequests().back().filter,
              "Drill Files (*.drl;*.drlx;*.Tremolan)|*.drl;*.drlx;*.Tremolan|All Files (*.*)|*.*");

    const wxString notes = folder.File("notes.txt");
    zeq::test::WriteFileBytes(notes, "not a drill");
    prompts.ReplyToFileChooser(notes);
    // True says that the command went ahead, not that a drill was read: the file is no drill, and
    // the failure shows in the error box and the new drill.
    EXPECT_TRUE(document.OpenCommand());
    // The count is still 1 after both attempts, so the refusal of the show file was not counted as
    // an error box.
    EXPECT_EQ(ErrorBoxes(), 1);
    EXPECT_TRUE(IsNewDrill());
    // The folder is remembered although neither file opened as a drill.
    EXPECT_EQ(GlobalSettings::Instance()->GetLastDrillDirectory(), folder.Path());
}

TEST_F(DrillDocumentTest, ShowFileSearchAndDamage)
{
    BuildRichDrill();
    ProductionInfo& show = document.GetProductionInfo();
    const wxString drills = zeq::misc::GetDrillsDir(false);
    const wxString elsewhere = folder.File("moved");
    // The full flag also creates parent folders that do not exist yet.
    wxFileName::Mkdir(elsewhere, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(document.SaveProductionInfo(elsewhere + "/Fall Show"));
    EXPECT_EQ(show.GetPath(), elsewhere + "/Fall Show.Zeq");

    // Moved beside the drill: found, asked about, and recorded where it was found.
    show.SetNotes("changed");
    prompts.ReplyToMessage(wxNO);
    // The recorded folder "gone" does not exist, so the file is looked for in the folder given
    // second. The last argument keeps the call quiet only when nothing is found: a show found
    // elsewhere is asked about even when it is true, and the queued No is used up here.
    EXPECT_FALSE(document.LoadProductionInfo(folder.File("gone/Fall Show.Zeq"), elsewhere, true));
    // The notes were changed after the save, so finding the changed text proves that nothing was
    // read; finding the original text after the Yes proves the opposite.
    EXPECT_EQ(show.GetNotes(), "changed");
    prompts.ReplyToMessage(wxYES);
    EXPECT_TRUE(document.LoadProductionInfo(folder.File("gone/Fall Show.Zeq"), elsewhere, false));
    EXPECT_TRUE(prompts.Messages().back().message.Contains(elsewhere + "/Fall Show.Zeq"));
    EXPECT_EQ(show.GetNotes(), "First line\nSecond line");
    EXPECT_EQ(show.GetPath(), elsewhere + "/Fall Show.Zeq");

    // Found elsewhere once the main window's close is held: nothing asked, the show stays.
    show.SetNotes("held");
    windows.closeHeld = true;
    const size_t askedBefore = prompts.Messages().size();
    EXPECT_FALSE(document.LoadProductionInfo(folder.File("gone/Fall Show.Zeq"), elsewhere, false));
    EXPECT_EQ(prompts.Messages().size(), askedBefore);
    EXPECT_EQ(show.GetNotes(), "held");
    // The close asked for while the question is up, whose Yes comes first: nothing read, no search.
    windows.closeHeld = false;
    // The callback runs while the question is up and before its answer is returned, which puts the
    // close request between the two. The loader must therefore test for the close again after the
    // question, not just before it.
    prompts.OnMessage([&](const ScriptedPromptService::Message&) { windows.closeHeld = true; });
    prompts.ReplyToMessage(wxYES);
    // Counts file dialogs, so that a search offered after the refused load would be noticed.
    const size_t chosenBefore = prompts.FileRequests().size();
    EXPECT_FALSE(document.LoadProductionInfo(folder.File("gone/Fall Show.Zeq"), elsewhere, false));
    // The count taken in the step before is still valid, because that load asked nothing; this one
    // adds the single question.
    EXPECT_EQ(prompts.Messages().size(), askedBefore + 1);
    EXPECT_EQ(prompts.FileRequests().size(), chosenBefore);
    EXPECT_EQ(show.GetNotes(), "held");
    // The callback would raise the flag again at the next message, and with the flag up the later
    // loads would be refused, so both are cleared.
    prompts.OnMessage(nullptr);
    windows.closeHeld = false;

    // Missing everywhere and quiet: nothing asked, the show stays.
    show.SetNotes("stays");
    const size_t asked = prompts.Messages().size();
    EXPECT_FALSE(document.LoadProductionInfo(folder.File("nowhere.Zeq"), folder.Path(), true));
    EXPECT_EQ(prompts.Messages().size(), asked);
    EXPECT_EQ(show.GetNotes(), "stays");

    // "~", variables and folders named as show files are taken literally and never opened.
    for (const wxString& hostile : {wxString("~/x.Zeq"), wxString("$HOME/x.Zeq"), folder.Path()})
        EXPECT_FALSE(document.LoadProductionInfo(hostile, wxString(), true)) << hostile;
    EXPECT_EQ(show.GetNotes(), "stays");

    // A show file that fails part-way leaves the open show as it was.
    const std::string bytes = zeq::test::ReadFileBytes(elsewhere + "/Fall Show.Zeq");
    const wxString damaged = folder.File("damaged.Zeq");
    // Taking 30 bytes off the end leaves a file that reads well at first and fails late, the case
    // in which a half-filled show could replace the open one. The empty file and the nonsense fail
    // at the start.
    for (const std::string& content : {bytes.substr(0, bytes.size() - 30), std::string(), std::string("22 nonsense")})
    {
        zeq::test::WriteFileBytes(damaged, content);
        EXPECT_FALSE(document.LoadProductionInfo(damaged, wxString(), true));
        EXPECT_EQ(show.GetNotes(), "stays");
        // The number of productions is checked beside the notes, since a partial read could change
        // the list and leave the text alone.
        EXPECT_EQ(show.GetNumberOfSegments(), 2);
    }
    // A relative "Drills/..." path is looked up in the program's documents folder.
    ASSERT_TRUE(document.SaveProductionInfo(drills + "/Rel.Zeq"));
    // The file was saved with the notes "stays", so seeing that text again after this change shows
    // that the relative path led to that very file.
    show.SetNotes("other");
    EXPECT_TRUE(document.LoadProductionInfo("Drills/Rel.Zeq", wxString(), true));
    EXPECT_EQ(show.GetNotes(), "stays");
}

TEST_F(DrillDocumentTest, AutosaveTicksAndTheLockOfOneInstance)
{
    // Setting the path also claims it: the first document to do so owns the autosave, and a later
    // one given the same path does not.
    document.SetAutoSavePath(zeq::misc::GetAutoSavePath());
    ASSERT_TRUE(document.OwnsAutoSave());
    const wxString autoSave = document.GetAutoSavePath();
    // Nothing unsaved, playback, or another window active: no write.
    EXPECT_FALSE(document.AutoSaveTick(false, true));
    UndoSingleton::Instance()->SetSaved(false);
    // The first argument says that playback is running, the second that the main window is active.
    // With unsaved work now present, each call is stopped by exactly one of the two.
    EXPECT_FALSE(document.AutoSaveTick(true, true));
    EXPECT_FALSE(document.AutoSaveTick(false, false));
    EXPECT_FALSE(wxFileName::FileExists(autoSave));
    EXPECT_TRUE(document.AutoSaveTick(false, true));
    EXPECT_TRUE(wxFileName::FileExists(autoSave));
    EXPECT_FALSE(UndoSingleton::Instance()->IsSaved()) << "the autosave changes nothing in memory";
    EXPECT_TRUE(RecentDrills().empty());

    // A second instance never offers, writes or deletes the file.
    {
        DrillDocument other;
        // Given the same path while the first document still holds it, this one is refused
        // ownership and must leave the file alone from then on.
        other.SetAutoSavePath(autoSave);
        EXPECT_FALSE(other.OwnsAutoSave());
        const size_t asked = prompts.Messages().size();
        EXPECT_FALSE(other.OfferRecoveredFile());
        EXPECT_EQ(prompts.Messages().size(), asked);
        // The saved flag is still false at this point, so the tick has something to write and is
        // stopped by the lack of ownership alone.
        EXPECT_FALSE(other.AutoSaveTick(false, true));
        other.RemoveAutoSaveFile();
        EXPECT_TRUE(wxFileName::FileExists(autoSave));
    }

    // No in the offer leaves the file; a damaged file fails the recovery without its title.
    prompts.ReplyToMessage(wxNO);
    EXPECT_FALSE(document.OfferRecoveredFile());
    EXPECT_TRUE(wxFileName::FileExists(autoSave));
    // A proper beginning with nothing after the root version, so the recovery starts to read and
    // then runs out of data.
    zeq::test::WriteFileBytes(autoSave, "22 serialization::archive 20 0 5");
    prompts.ReplyToMessage(wxYES);
    EXPECT_FALSE(document.OfferRecoveredFile());
    EXPECT_EQ(document.GetTitle(), "Tremolan ~ New Drill");
    EXPECT_EQ(ErrorBoxes(), 1);

    // The clean shutdown removes the file.
    document.RemoveAutoSaveFile();
    EXPECT_FALSE(wxFileName::FileExists(autoSave));
    // With no file there is nothing to offer, so no answer is queued for this call.
    EXPECT_FALSE(document.OfferRecoveredFile());
}

// Yes to the offer given once the main window's close was asked for while the offer was up:
// nothing is read, and the file stays through the shutdown, to be offered at the next start.
TEST_F(DrillDocumentTest, ARecoveryUnderTheMainWindowsCloseReadsNothingAndKeepsTheAutosave)
{
    document.SetAutoSavePath(zeq::misc::GetAutoSavePath());
    UndoSingleton::Instance()->SetSaved(false);
    ASSERT_TRUE(document.AutoSaveTick(false, true));
    const wxString autoSave = document.GetAutoSavePath();
    prompts.OnMessage([&](const ScriptedPromptService::Message&) { windows.closeHeld = true; });
    prompts.ReplyToMessage(wxYES);
    EXPECT_FALSE(document.OfferRecoveredFile());
    EXPECT_EQ(document.GetTitle(), "Tremolan ~ New Drill");
    // The offer is the only message: the abandoned recovery is not reported as an error.
    EXPECT_EQ(prompts.Messages().size(), 1u);
    // The same call deletes the file in an ordinary shutdown. Here it must not, because the user
    // said Yes to work that has not been read yet.
    document.RemoveAutoSaveFile();
    EXPECT_TRUE(wxFileName::FileExists(autoSave));
    // The shutdown step has just left the file in place, so it is removed by hand, or a later test
    // could be offered it.
    wxRemoveFile(autoSave);
}

TEST_F(DrillDocumentTest, RecentListTakesSavedAndOpenedDrillsOnly)
{
    ASSERT_TRUE(document.SaveProductionInfo(folder.File("show.Zeq")));
    // Eleven saves, d0 to d10, into a list that holds ten: the oldest, d0, drops out and d1 is
    // last. Save adds the extension that these names lack.
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(document.Save(folder.File(wxString::Format("d%d", i))));
    std::vector<wxString> recent = RecentDrills();
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front(), folder.File("d10.drl"));
    EXPECT_EQ(recent.back(), folder.File("d1.drl"));
    // Opening an old entry moves it to the front, so the list now begins d5, d10, d9, d8.
    ASSERT_TRUE(document.Load(folder.File("d5.drl"), false));
    EXPECT_EQ(RecentDrills().front(), folder.File("d5.drl"));
    prompts.ReplyToMessage(wxNO);
    // The index counts from 0 in the list as it stands after that move, so 3 is d8. Opening it
    // puts d8 ahead of d5.
    ASSERT_TRUE(document.OpenRecent(3));
    EXPECT_EQ(document.GetTitle(), "Tremolan ~ d8.drl");

    GlobalSettings::Instance()->SetAutoOpenLatestProduction(true);
    // Removes the front entry's file, so OpenLatestDrill has to pass over d8 and take d5, the next
    // in the list.
    wxRemoveFile(folder.File("d8.drl"));
    document.NewDrill();
    EXPECT_TRUE(document.OpenLatestDrill());
    EXPECT_EQ(document.GetTitle(), "Tremolan ~ d5.drl") << "the newest drill that still exists";
    // Turns the global setting off again for the tests that follow, and shows that without it
    // nothing is opened although d5 still exists.
    GlobalSettings::Instance()->SetAutoOpenLatestProduction(false);
    EXPECT_FALSE(document.OpenLatestDrill());
}
} // namespace drilldocument_test
