// .drlx archives, .zip and plain JSON drills: round trips, the manifest, the progress stages with
// Cancel at each, damaged archives and JSON, and the ensemble file.
#include "DocumentTestSupport.h"

#include <filesystem>
#include <regex>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "document/DrlxManifest.h"
#include "document/DrlxReader.h"
#include "document/EnsembleFile.h"
#include "document/JsonStreamRapid.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MotionControl.h"
#include "drill/PerformerSetData.h"
#include "drill/FieldGeometry.h"
#include "drill/PerformerMetadataList.h"
#include "foundation/ZipFiles.h"

namespace drlxarchive_test
{
using document_test::DocumentFixture;
using document_test::Fingerprint;

// The position in a vector of entries matters as much as the content: WriteZip stores them in that
// order, and the reader's result depends on which comes first.
struct Entry
{
    // In UTF-8 with "/" between folders, whatever separator the platform uses.
    std::string name;
    std::string bytes;
};

// The archive's entries in order.
std::vector<Entry> ReadZip(const wxString& path)
{
    std::vector<Entry> entries;
    wxFFileInputStream file(path, "rb");
    wxZipInputStream zip(file, wxConvUTF8);
    // GetNextEntry hands over ownership of each entry, so the pointer is held in a unique_ptr; a
    // null entry marks the end of the archive.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        Entry e;
        e.name = entry->GetName(wxPATH_UNIX).utf8_string();
        char block[4096];
        // While an entry is open, Eof speaks of that entry and not of the whole archive, so this
        // loop collects the bytes of one entry.
        while (!zip.Eof())
        {
            zip.Read(block, sizeof block);
            // Only the count actually read is appended, since the last block is usually shorter
            // than 4096 bytes.
            e.bytes.append(block, zip.LastRead());
            // A damaged entry may give no bytes without reaching its end; this stops the loop from
            // running forever.
            if (zip.LastRead() == 0)
                break;
        }
        entries.push_back(e);
    }
    return entries;
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves just this helper and the
// calling test goes on, possibly with the archive of an earlier round.
void WriteZip(const wxString& path, const std::vector<Entry>& entries)
{
    ASSERT_TRUE(zeq::misc::WriteZipAtomically(
        path,
        [&](wxZipOutputStream& zip) {
            for (const Entry& e : entries)
            {
                // Names are converted explicitly from UTF-8, so an accented production title gives
                // the same entry name that ReadZip returns.
                zip.PutNextEntry(wxString::FromUTF8(e.name));
                zip.Write(e.bytes.data(), e.bytes.size());
            }
            return true;
        },
        nullptr, true));
}

// The version is put in without quotes, so the caller decides its JSON type: 2 makes a number,
// while "1" with its own quotes makes a text. The path is not escaped and must hold no quote or
// backslash.
std::string Manifest(const std::string& formatVersion, const std::string& path)
{
    return "{\"formatVersion\":" + formatVersion + ",\"productions\":[{\"path\":\"" + path + "\"}]}";
}

// Files in the system's temporary folder left by the JSON writer.
int JsonTemporaryFiles()
{
    // Searching backwards from position 0 can match at the start alone, so this counts names that
    // begin with the prefix.
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(wxFileName::GetTempDir().utf8_string()))
        n += entry.path().filename().string().rfind("TremolanJSON_", 0) == 0 ? 1 : 0;
    return n;
}

class DrlxArchiveTest : public ::testing::Test, public DocumentFixture
{
protected:
    // Moves the system's temporary folder into the test's own, so the count of leftover JSON files
    // is not disturbed by other programs. It uses the folder of DocumentFixture, which as a base
    // class is constructed before this member.
    document_test::PrivateTemporaryFolder temporary {folder.File("tmp")};
    // The drill saved as .drlx at path; the history then saved.
    void SaveDrlx(const wxString& path)
    {
        DrlxWriter writer(document);
        ASSERT_TRUE(writer.Save(path));
    }
};

// One fingerprint serves three ways back: the .drlx, a .zip copy of it and plain JSON. The copy
// has the same bytes, so any difference in how it is treated comes from its extension.
TEST_F(DrlxArchiveTest, DrlxZipAndPlainJsonRoundTripTheWholeDrill)
{
    BuildRichDrill();
    const std::string original = Fingerprint(document);
    // Has no extension; the writer adds it, which is why the file is read as show.drlx from here
    // on.
    const wxString drlx = folder.File("show");
    SaveDrlx(drlx);
    const std::vector<Entry> entries = ReadZip(drlx + ".drlx");
    // Stops the test here if the count is wrong, as the two entries are used by index below.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "manifest.json");
    // The title's "/" cannot make a folder; the manifest keeps the real title and names the entry.
    EXPECT_EQ(entries[1].name, std::string("productions/Opener _ Caf\xC3\xA9.json"));
    rapidjson::Document manifest;
    manifest.Parse(entries[0].bytes.c_str());
    EXPECT_EQ(manifest["formatVersion"].GetInt(), 1);
    EXPECT_EQ(std::string(manifest["generator"].GetString()), "Tremolan 2.2.01");
    ASSERT_EQ(manifest["productions"].Size(), 1u) << "only the current production is listed";
    EXPECT_EQ(std::string(manifest["productions"][0]["title"].GetString()), "Opener / Caf\xC3\xA9");
    EXPECT_EQ(std::string(manifest["productions"][0]["path"].GetString()), entries[1].name);
    EXPECT_EQ(std::string(manifest["productions"][0]["startingRehearsalMark"].GetString()), "A");
    EXPECT_EQ(std::string(manifest["show"]["notes"].GetString()), "First line\nSecond line");
    // The writer has removed its temporary JSON file by the time Save returns.
    EXPECT_EQ(JsonTemporaryFiles(), 0);

    struct Case
    {
        wxString path;
        // Whether opening this path makes it the file that Save writes back to. That holds for
        // .drlx alone.
        bool ownFile;
    };
    const wxString zip = folder.File("copy.zip");
    std::filesystem::copy_file((drlx + ".drlx").utf8_string(), zip.utf8_string());
    const wxString json = folder.File("production.json");
    {
        rapidjson::Document text;
        DrlxWriter::BuildDrillJson(document, text, json);
        // The stream is closed at the end of this block, so the file is complete on disk before it
        // is loaded.
        wxFFileOutputStream out(json, "wb");
        ASSERT_TRUE(WriteJsonToStreamRapid(text, out, false));
    }
    {
        // The archive's entry is streamed as it is made: byte for byte the document written whole.
        rapidjson::Document text;
        DrlxWriter::BuildDrillJson(document, text, drlx + ".drlx");
        wxMemoryOutputStream whole;
        ASSERT_TRUE(WriteJsonToStreamRapid(text, whole, false));
        // Holds the output of the streaming writer that the archive uses. Both forms are made from
        // the same unchanged document, so they can be compared byte for byte.
        wxMemoryOutputStream streamed;
        ASSERT_TRUE(DrlxWriter::WriteDrillJson(document, streamed, drlx + ".drlx"));
        const auto bytes = [](wxMemoryOutputStream& out) {
            // Sized before the copy, because CopyTo fills an existing buffer and does not enlarge
            // it.
            std::string b(out.GetLength(), '\0');
            out.CopyTo(b.data(), b.size());
            return b;
        };
        const std::string expected = bytes(whole);
        EXPECT_EQ(bytes(streamed), expected);
        // The save before stamped its own time, which may lie in an earlier second.
        const auto withoutSaveDate = [](const std::string& text) {
            // Blanks the value and keeps the member, so both texts carry "saveDate":"" and a
            // member that is absent on one side would still be noticed.
            return std::regex_replace(text, std::regex("\"saveDate\":\"[^\"]*\""), "\"saveDate\":\"\"");
        };
        EXPECT_EQ(withoutSaveDate(entries[1].bytes), withoutSaveDate(expected));
    }
    for (const Case& c : {Case {drlx + ".drlx", true}, Case {zip, false}, Case {json, false}})
    {
        SCOPED_TRACE(c.path.utf8_string());
        GlobalSettings::Instance()->GetAdministrationSettings().ClearRecentDrills();
        // Clears the drill before each load, so the match below can come from the file alone.
        document.NewDrill();
        // Plain JSON is opened by the import command; archives also by Open.
        if (c.path.EndsWith(".json"))
            DrlxReader(document).Load(c.path);
        else
            document.OpenFile(c.path);
        EXPECT_EQ(ErrorBoxes(), 0);
        EXPECT_EQ(prompts.Messages().back().caption, "Import Complete");
        EXPECT_TRUE(document_test::SameDrill(original, Fingerprint(document)));
        EXPECT_EQ(document.HasFile(), c.ownFile);
        // For .zip and .json the path stays empty although the title shows the file's name, so the
        // title must not be used to find out where to save.
        EXPECT_EQ(document.GetDrillPath(), c.ownFile ? c.path : wxString());
        EXPECT_EQ(document.GetTitle(), "Tremolan ~ " + wxFileName(c.path).GetFullName());
        EXPECT_EQ(GlobalSettings::Instance()->GetAdministrationSettings().GetRecentDrills(false).size(),
                  c.ownFile ? 1u : 0u);
        // True for imported files as well: they have no file of their own, but nothing has been
        // changed since they were read.
        EXPECT_TRUE(UndoSingleton::Instance()->IsSaved());
    }

    // A drill read from .zip has no file of its own: Save goes to Save As, never x.zip.drlx.
    document.OpenFile(zip);
    UndoSingleton::Instance()->SetSaved(false);
    // Gives the show a file, so the save that follows has no question left but the drill's own
    // name. The chooser is then cancelled, which makes SaveCommand return false.
    ASSERT_TRUE(document.SaveProductionInfo(folder.File("show.Zeq")));
    prompts.ReplyToFileChooser(wxString());
    EXPECT_FALSE(document.SaveCommand());
    EXPECT_EQ(prompts.FileRequests().back().title, "Save Drill As");
    EXPECT_FALSE(wxFileName::FileExists(zip + ".drlx"));

    // Save of a .drlx drill goes back to its archive.
    document.OpenFile(drlx + ".drlx");
    UndoSingleton::Instance()->SetSaved(false);
    // No chooser answer is queued: the command must write to the path it already has.
    EXPECT_TRUE(document.SaveCommand());
    EXPECT_EQ(ReadZip(drlx + ".drlx").size(), 2u);
}

// A drill's JSON carries its grid's origins but not how they are aligned: a drill opened after one
// aligned on explicit offsets aligns as it does when opened after a new drill, so its grid follows
// the field when the field is resized, and no alignment of the earlier drill stays.
TEST_F(DrlxArchiveTest, ADrillOpenedAfterOneWithAnOffsetGridAlignsAsAfterANewDrill)
{
    FieldGeometry& field = DrillSetListSingleton::Instance()->GetFieldGeometry();
    document.NewDrill();
    const wxString path = folder.File("plain");
    // Saves the plain new drill, whose grid has the default alignment; this same file is opened in
    // both runs.
    SaveDrlx(path);
    const VECTOR3 point(0.8f, -3.3f, 0.0f);
    // Shared by both runs, so they differ only in the drill that was open before. The resize is
    // part of it because a wrong alignment type can hide behind correct origins until the field
    // changes and they are worked out again.
    const auto openAndResize = [&] {
        document.OpenFile(path + ".drlx");
        EXPECT_EQ(ErrorBoxes(), 0);
        field.SetFieldSize(330.0f, 150.0f);
    };
    // The first run comes straight after a new drill and supplies the reference values.
    openAndResize();
    const int widthType = field.GetGridAlignWidthType();
    const int depthType = field.GetGridAlignDepthType();
    const VECTOR3 fresh = field.SnapToGrid(point);

    BuildRichDrill();
    // Leaves an explicit offset on the depth axis; the second run must end as the first did in
    // spite of it.
    field.SetGridAlignY(-41.875f, false);
    openAndResize();
    EXPECT_EQ(field.GetGridAlignWidthType(), widthType);
    EXPECT_EQ(field.GetGridAlignDepthType(), depthType);
    EXPECT_FLOAT_EQ(field.SnapToGrid(point).v[0], fresh.v[0]);
    EXPECT_FLOAT_EQ(field.SnapToGrid(point).v[1], fresh.v[1]);
}

TEST_F(DrlxArchiveTest, MusicSetTimesAreWrittenAndReadWithoutATimelineWindow)
{
    // No timeline window exists in this test: the set times come from the set list's time model.
    BuildRichDrill();
    rapidjson::Document json;
    // No file is involved here, so the path argument is empty.
    ASSERT_TRUE(DrlxWriter::BuildDrillJson(document, json, wxString()));
    const rapidjson::Value& sets = json["setData"];
    ASSERT_EQ(sets.Size(), 3u);
    // The times that the rich drill sets up for its three sets, 4000 apart.
    const int expected[] = {1000, 5000, 9000};
    for (rapidjson::SizeType i = 0; i < sets.Size(); ++i)
    {
        // Asserted first because reading a member that is not there is an error in rapidjson, not
        // an empty value.
        ASSERT_TRUE(sets[i].HasMember("setTime")) << "set " << i + 1;
        EXPECT_EQ(sets[i]["setTime"].GetInt64(), expected[i]);
    }

    const std::string original = Fingerprint(document);
    const wxString path = folder.File("times");
    SaveDrlx(path);
    document.NewDrill();
    // Empties the times explicitly, so the three values found afterwards come from the file
    // whatever NewDrill leaves behind.
    DrillSetListSingleton::Instance()->GetSetTimes().SetSetTimes({});
    document.OpenFile(path + ".drlx");
    EXPECT_EQ(ErrorBoxes(), 0);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetSetTimes().GetSetTimes(), std::vector<int>({1000, 5000, 9000}));
    EXPECT_TRUE(document_test::SameDrill(original, Fingerprint(document)));
}

// Curved paths read from a .drlx are the paths written, and reading them logs nothing: each move's
// stored curve is read whole, never an end of it moved while the path has no nodes yet.
TEST_F(DrlxArchiveTest, CurvedPathsAreReadBackAsWrittenWithoutAnError)
{
    // Each path is bent, kept as text under its performer and set, saved, and compared after
    // reading. Sets 1 and 2 are used out of the three.
    BuildRichDrill();
    // The path as the file writes it.
    const auto pathText = [](const Bezier& path)
    {
        rapidjson::Document json;
        // The values are allocated from the document itself, so they live until the text has been
        // made from them.
        path.EmitJsonRapid(json, json.GetAllocator(), false);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        json.Accept(writer);
        return std::string(text.GetString());
    };
    // The cast gives null when the first motion object is not a curve, which the callers assert
    // against. Taking the front requires the list to hold at least one object.
    const auto firstMove = [](const std::shared_ptr<Performer>& performer, int set)
    { return std::dynamic_pointer_cast<MOBezier>(performer->GetSetData(set)->GetMotionControl()->GetMotionObjects().front()); };
    // Every performer's first move of sets 1 and 2: three nodes, both segments curved, one handle
    // moved by hand.
    std::map<std::string, std::string> written;
    int curved = 0;
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        for (int set = 1; set <= 2; ++set)
        {
            const std::shared_ptr<MOBezier> move = firstMove(performer, set);
            ASSERT_NE(move, nullptr);
            Bezier& path = *move->GetBezier();
            path.SetAutoAdjust(false);
            // Splits the path half-way. Three nodes make two segments, numbered 0 and 1, and the
            // next two calls curve each of them.
            path.AddNodeAt(0.5f);
            ASSERT_EQ(path.GetNodeCount(), 3);
            path.SetSegmentTypeAfter(BezierPart::kCurved, 0);
            path.SetSegmentTypeAfter(BezierPart::kCurved, 1);
            // A quarter of the way lies in the first of the two segments. The target is set 0.5
            // and 1.5 off that point, so the handle ends away from the path and the curve has a
            // shape that default handles would not give.
            const VECTOR3 handle = path.GetPointAt(0.25f) + VECTOR3(0.5f, 1.5f, 0.0f);
            path.MoveControlPoint(handle.v[0], handle.v[1], 0, 1);
            // Brings the path up to date after the edits and before its text is taken, so the
            // stored text describes the finished curve.
            path.RecalculatePath();
            // The key joins name and set number, so the entry is found again after loading, when
            // the performer objects are new ones. It needs performer names to be unique.
            written[performer->GetName() + " set " + std::to_string(set)] = pathText(path);
            ++curved;
        }
    // Each performer adds 2, so more than 2 means that at least two performers were covered.
    ASSERT_GT(curved, 2);
    // Taken after the paths were edited, or it would describe the straight drill.
    const std::string original = Fingerprint(document);
    const wxString path = folder.File("curves");
    SaveDrlx(path);
    document.NewDrill();

    // Created after the save and the new drill, so only messages from reading the archive are
    // counted.
    zeq::test::LogCapture log;
    document.OpenFile(path + ".drlx");
    EXPECT_EQ(ErrorBoxes(), 0);
    EXPECT_FALSE(log.Contains("Bezier::MoveNode")) << log.Text();
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    EXPECT_TRUE(document_test::SameDrill(original, Fingerprint(document)));
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        for (int set = 1; set <= 2; ++set)
        {
            const std::string key = performer->GetName() + " set " + std::to_string(set);
            const std::shared_ptr<MOBezier> move = firstMove(performer, set);
            ASSERT_NE(move, nullptr) << key;
            // A key that was never stored would give an empty text here, which differs from the
            // JSON of a path, so a renamed performer fails the check.
            EXPECT_EQ(pathText(*move->GetBezier()), written[key]) << key;
        }
}

TEST_F(DrlxArchiveTest, ProgressStagesAndCancelAtEachLeaveTheOldFile)
{
    BuildRichDrill();
    const wxString target = folder.File("kept.drlx");
    zeq::test::WriteFileBytes(target, "the old archive");
    // The stages in the order in which a save passes them. Cancelling at each in turn covers the
    // JSON steps as well as the one that builds the archive.
    const char* const stages[] = {
        "Setting up JSON structure...", "Exporting production information...", "Exporting music timing data...",
        "Exporting canvas information...", "Exporting grid names...", "Exporting sets and subsets...",
        "Exporting performers and dots...", "Creating archive...",
    };
    for (const char* stage : stages)
    {
        SCOPED_TRACE(stage);
        // Takes over the prompts simply by existing, as nothing hands it to the writer. A fresh
        // one in each round starts with empty lists of requests and updates.
        ScriptedPromptService local;
        local.CancelProgressAt(stage);
        DrlxWriter writer(document);
        // A cancel may come back as a false result or as an exception, and either is accepted.
        // After an exception saved is still true from here, so it counts only together with threw.
        bool saved = true;
        bool threw = false;
        try
        {
            saved = writer.Save(target);
        }
        catch (const std::exception& e)
        {
            threw = true;
            EXPECT_STREQ(e.what(), "Save cancelled by user");
        }
        EXPECT_FALSE(saved && !threw);
        EXPECT_EQ(zeq::test::ReadFileBytes(target), "the old archive");
        EXPECT_EQ(JsonTemporaryFiles(), 0);
        // The progress window has to be closed on the exception path too, not just on a normal
        // return.
        EXPECT_EQ(local.OpenProgressWindows(), 0);
        ASSERT_FALSE(local.ProgressRequests().empty());
        EXPECT_EQ(local.ProgressRequests()[0].title, "Saving drlx file");
        // The bar never moves back.
        int last = 0;
        // Checks the updates made up to the cancel; equal values are allowed, since several
        // messages may share one position.
        for (const auto& update : local.ProgressUpdates())
        {
            EXPECT_GE(update.value, last) << update.message;
            last = update.value;
        }
    }
    // A save that runs through ends at 1000 with "Cleaning up...".
    ScriptedPromptService local;
    // The same target as in the cancelled rounds, so this also shows that none of them left it
    // blocked.
    ASSERT_TRUE(DrlxWriter(document).Save(target));
    EXPECT_EQ(local.ProgressUpdates().back().value, 1000);
    EXPECT_EQ(local.ProgressUpdates().back().message, "Cleaning up...");
    EXPECT_EQ(ReadZip(target).size(), 2u);
}

TEST_F(DrlxArchiveTest, ADrillWithoutPerformersHasOnlyItsFirstFiveMembers)
{
    rapidjson::Document json;
    // The fixture starts with a drill that has no performers, so the writer leaves their member
    // out and does not write an empty list.
    DrlxWriter::BuildDrillJson(document, json, wxString());
    std::vector<std::string> names;
    for (const auto& member : json.GetObject())
        names.emplace_back(member.name.GetString());
    // rapidjson keeps members in the order they were added, so comparing the vectors fixes the
    // order in the file as well as the names.
    EXPECT_EQ(names, (std::vector<std::string> {"version", "productionData", "canvas", "gridNames", "setData"}));
    EXPECT_TRUE(json["productionData"].HasMember("music"));
}

TEST_F(DrlxArchiveTest, ManifestCases)
{
    BuildRichDrill();
    SaveDrlx(folder.File("good.drlx"));
    const std::vector<Entry> good = ReadZip(folder.File("good.drlx"));
    // The hand-made manifests point to this real entry, so in those cases the manifest alone is at
    // fault.
    const std::string production = good[1].name;
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
        // A part of the expected message, because the box may hold more text around it.
        const char* error;
    };
    // The archive is read forwards, so a production stored ahead of the manifest counts as not
    // found. The large manifest is padded with 1,100,000 spaces, more than the 1,048,576 bytes of
    // 1 MiB; spaces after the root are valid JSON, so only the size can be the reason. The million
    // nested arrays are balanced and valid too, and must be refused without exhausting the stack.
    const Case cases[] = {
        {"production first", {good[1], good[0]}, "Production file 'productions/Opener _ Caf\xC3\xA9.json' not found in archive"},
        {"manifest in a folder", {{"x/manifest.json", good[0].bytes}, good[1]}, "No manifest found in archive"},
        {"format 2", {{"manifest.json", Manifest("2", production)}, good[1]}, "Unsupported manifest format version"},
        {"format as text", {{"manifest.json", Manifest("\"1\"", production)}, good[1]}, "Unsupported manifest format version"},
        {"no format", {{"manifest.json", "{\"productions\":[]}"}, good[1]}, "Unsupported manifest format version"},
        {"no path", {{"manifest.json", "{\"formatVersion\":1,\"productions\":[{}]}"}, good[1]}, "No valid production path found in manifest"},
        {"not JSON", {{"manifest.json", "{\"formatVersion\":"}, good[1]}, "Failed to parse manifest"},
        {"manifest over 1 MiB", {{"manifest.json", Manifest("1", production) + std::string(1100000, ' ')}, good[1]}, "Manifest is too large"},
        {"empty production", {good[0], {production, ""}}, "An Error occurred while trying to load this file"},
        {"truncated production", {good[0], {production, good[1].bytes.substr(0, good[1].bytes.size() / 2)}}, "An Error occurred while trying to load this file"},
        {"nested a million deep", {good[0], {production, std::string(1000000, '[') + std::string(1000000, ']')}}, "An Error occurred while trying to load this file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts a full drill back before each case, so the new drill found afterwards shows that
        // the failure cleared it.
        BuildRichDrill();
        const wxString path = folder.File("case.drlx");
        WriteZip(path, c.entries);
        const int before = ErrorBoxes();
        document.OpenFile(path);
        ASSERT_EQ(ErrorBoxes(), before + 1);
        EXPECT_TRUE(prompts.Messages().back().message.Contains(wxString::FromUTF8(c.error)))
            << prompts.Messages().back().message;
        EXPECT_TRUE(IsNewDrill());
        EXPECT_FALSE(document.HasFile());
    }
    // Damaged files that are not archives at all.
    for (const std::string& bytes : {std::string(), std::string("PK\x03\x04 truncated"), std::string("plain text")})
    {
        // One name serves all three contents; each write replaces the one before.
        const wxString path = folder.File("bad.drlx");
        zeq::test::WriteFileBytes(path, bytes);
        const int before = ErrorBoxes();
        document.OpenFile(path);
        EXPECT_EQ(ErrorBoxes(), before + 1);
        EXPECT_TRUE(IsNewDrill());
    }

    // Parses a manifest without an archive. The notes are a number and not a text, and the list of
    // productions is empty: each gives an empty field, while the title beside them is still read.
    rapidjson::Document parsed;
    parsed.Parse("{\"show\":{\"title\":\"T\",\"notes\":3},\"productions\":[]}");
    const DrlxManifestInfo info = DrlxManifest::Parse(parsed);
    EXPECT_EQ(info.showTitle, "T");
    EXPECT_TRUE(info.notes.empty());
    EXPECT_TRUE(info.productionPath.empty());
}

TEST_F(DrlxArchiveTest, PlainJsonRootsOfEveryShape)
{
    struct Case
    {
        const char* name;
        std::string json;
        // False only where the text is not one complete JSON value. Members that are absent or of
        // the wrong type are passed over without an error.
        bool loads;
        // 1 in all the rows, as a drill is left with one set whether the load fails or finds no
        // usable set data.
        int sets;
    };
    // In "trailing text" each half would be valid alone, but two roots in one file are not. The
    // unclosed case has a million open brackets, so it tests depth together with a missing end.
    const Case cases[] = {
        {"no setData", "{\"version\":4}", true, 1},
        {"setData of wrong type", "{\"version\":4,\"setData\":{}}", true, 1},
        {"setData without objects", "{\"setData\":[1,2,\"x\"]}", true, 1},
        {"version as text", "{\"version\":\"4\",\"setData\":[{\"counts\":12}]}", true, 1},
        {"root is an array", "[1,2,3]", true, 1},
        {"members of wrong types", "{\"productionData\":7,\"canvas\":[],\"gridNames\":\"x\",\"performers\":{}}", true, 1},
        {"empty", "", false, 1},
        {"trailing text", "{} {}", false, 1},
        {"unclosed", std::string(1000000, '['), false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rich drill has three sets and several performers, so one set and no performers
        // afterwards means that it was replaced.
        BuildRichDrill();
        const wxString path = folder.File("drill.json");
        zeq::test::WriteFileBytes(path, c.json);
        const int before = ErrorBoxes();
        // A name without extension is looked for with ".json".
        DrlxReader(document).Load(folder.File("drill"));
        EXPECT_EQ(ErrorBoxes(), before + (c.loads ? 0 : 1));
        EXPECT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), c.sets);
        EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 0);
        EXPECT_FALSE(document.HasFile());
    }
}

TEST_F(DrlxArchiveTest, CancelWhileLoadingLeavesANewDrill)
{
    BuildRichDrill();
    // Saved once before the loop; the cancelled loads only read the file, so each round can use it
    // again.
    SaveDrlx(folder.File("show.drlx"));
    // The steps run from before anything is read to after the whole drill is in memory, so the
    // last one has to undo a complete import.
    for (const char* step : {"Opening file...", "Parsing drill file...", "Importing performers and dots...",
                             "Finalizing display..."})
    {
        SCOPED_TRACE(step);
        BuildRichDrill();
        ScriptedPromptService local;
        local.CancelProgressAt(step);
        document.OpenFile(folder.File("show.drlx"));
        // No message at all means neither an error box nor the "Import Complete" note.
        EXPECT_TRUE(local.Messages().empty()) << "a cancel shows nothing";
        EXPECT_TRUE(IsNewDrill());
        EXPECT_FALSE(document.HasFile());
    }
}

TEST_F(DrlxArchiveTest, ADrillOfManyPerformersLoadsWholeAndACancelAmongThemLeavesANewDrill)
{
    BuildRichDrill();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // Fills the roster up from its present size to exactly 100, ten to a row: performer 57 stands
    // at 3.5 and 5. Within the added ones no two share a position, so performers that were mixed
    // up would change the fingerprint.
    for (int i = roster->GetPerformerCount(); i < 100; ++i)
        roster->CreatePerformer(0.5f * static_cast<float>(i % 10), static_cast<float>(i / 10), wxS("James"));
    const std::string original = Fingerprint(document);
    SaveDrlx(folder.File("big.drlx"));

    {
        // Lives in its own block, so the fixture's prompts are in charge again for the full load
        // below, whose boxes are counted there.
        ScriptedPromptService local;
        // The text has to match the progress message exactly, total included, so it works only
        // with a roster of 100. It falls among the performers, when part of the list has already
        // been taken in and must be dropped again.
        local.CancelProgressAt("Importing performers and dots... (Performer 41 of 100)");
        document.OpenFile(folder.File("big.drlx"));
        EXPECT_TRUE(local.Messages().empty()) << "a cancel shows nothing";
        EXPECT_TRUE(IsNewDrill());
    }
    document.OpenFile(folder.File("big.drlx"));
    EXPECT_EQ(ErrorBoxes(), 0);
    EXPECT_TRUE(document_test::SameDrill(original, Fingerprint(document)));
}

TEST_F(DrlxArchiveTest, EnsembleKeepsMusiciansAndGuard)
{
    // Saving a drill without performers writes "type" only, which reads back as an empty list.
    const wxString empty = folder.File("empty.json");
    // The ensemble functions work on the roster singleton and need no document; the fixture leaves
    // that roster empty at this point.
    ASSERT_TRUE(EnsembleFile::Write(empty));
    EXPECT_EQ(zeq::test::ReadFileBytes(empty), "{\n  \"type\": \"TremolanEnsemble\"\n}");
    auto none = EnsembleFile::Read(empty);
    // An empty list and a null pointer mean different things: the file was valid but held nobody,
    // or nothing could be read.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->GetSections(true).empty());

    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // Two of the three James performers stay musicians and Sally belongs to the guard. The last
    // James is turned into a prop below, and props are left out of the ensemble.
    for (const char* model : {"James", "James", "Sally", "James"})
        roster->CreatePerformer(0, 0, model);
    PerformerListSingleton::GetPerformers().back()->SetIsProp(true);

    // roster.JSON is written as roster.JSON.json.
    const wxString path = folder.File("roster.JSON");
    prompts.ReplyToFileChooser(path);
    ASSERT_TRUE(EnsembleFile::Save());
    EXPECT_EQ(prompts.FileRequests().back().title, "Save Ensemble As");
    const std::string text = zeq::test::ReadFileBytes(path + ".json");
    // Compares only the beginning, the same as in the empty file but with a comma, because the
    // performers follow.
    EXPECT_EQ(text.rfind("{\n  \"type\": \"TremolanEnsemble\",", 0), 0u) << text.substr(0, 60);

    prompts.ReplyToFileChooser(path + ".json");
    std::shared_ptr<PerformerMetadataList> list = EnsembleFile::Load();
    ASSERT_TRUE(list);
    // The sections are grouped by instrument, so their sizes are added up. True asks for the
    // musicians and false for the guard; the totals of 2 and 1 show that the prop is in neither.
    size_t musicians = 0, guard = 0;
    for (const auto& [instrument, section] : list->GetSections(true))
        musicians += section.size();
    for (const auto& [instrument, section] : list->GetSections(false))
        guard += section.size();
    EXPECT_EQ(musicians, 2u);
    EXPECT_EQ(guard, 1u);

    // Not JSON, or a cancelled chooser: an empty pointer.
    zeq::test::WriteFileBytes(folder.File("bad.json"), "{\"performers\": [");
    // The text breaks off inside the list of performers, so parsing fails and the user is told;
    // the cancelled chooser further down ends in the same null pointer.
    prompts.ReplyToFileChooser(folder.File("bad.json"));
    EXPECT_FALSE(EnsembleFile::Load());
    EXPECT_EQ(prompts.Messages().back().message, "Unable to parse file; invalid JSON format.");
    prompts.ReplyToFileChooser(wxString());
    EXPECT_FALSE(EnsembleFile::Load());

    // A write that cannot happen is shown and writes nothing.
    wxFileName::Mkdir(folder.File("taken.json"));
    // A folder already has this name, so no file can be put there and the save must report the
    // failure.
    prompts.ReplyToFileChooser(folder.File("taken.json"));
    EXPECT_FALSE(EnsembleFile::Save());
    EXPECT_EQ(prompts.Messages().back().caption, "Save Error");
}
} // namespace drlxarchive_test
