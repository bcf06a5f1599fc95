/*
 * Exercises the production record and the segments it holds, first in memory, then through the
 * show file archive, then through JSON. Small helpers build a production from titles, flatten its
 * titles into one string, and write or read the archive text, so a case can compare whole lists
 * and whole records at once. The archive cases cover a round trip, older class versions and
 * damaged input; the JSON cases cover paths written relative to a reference document and what
 * becomes of paths that lead outside it. Importing a production from JSON also sets the starting
 * set of the shared set list, so the case that does so puts it back to 1.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/Archive.h"
#include "support/TestSupport.h"

namespace production_test
{
// A production whose segments carry the given titles, current index as given.
void Titled(ProductionInfo& info, const std::vector<wxString>& titles, int current)
{
    // The list gets its size before anything else: GetSegmentAt returns null for an index outside
    // it, and the current index can only be placed on segments that exist.
    info.SetNumberOfSegments(static_cast<int>(titles.size()));
    for (size_t i = 0; i < titles.size(); ++i)
        info.GetSegmentAt(static_cast<int>(i))->SetTitle(titles[i]);
    info.SetCurrentSegment(current);
}

// Joins the titles without a separator, so one comparison checks both number and order;
// single-letter titles keep the result unambiguous.
std::string TitlesOf(ProductionInfo& info)
{
    std::string titles;
    for (int i = 0; i < info.GetNumberOfSegments(); ++i)
        titles += info.GetSegmentAt(i)->GetTitle().utf8_string();
    return titles;
}

std::string WriteShow(const ProductionInfo& info)
{
    std::ostringstream out;
    {
        // The inner block destroys the archive before the stream's text is taken, so whatever the
        // archive writes on closing is part of the string.
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << info;
    }
    return out.str();
}

// Lets a reader's exception pass to the caller, which the damaged-file checks rely on. The stream
// is declared before the archive and so outlives it.
void ReadShow(const std::string& text, ProductionInfo& info)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    *ar >> info;
}

std::string ToText(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

TEST(ProductionSegment, DefaultsAndIndependentCopies)
{
    ProductionSegment source;
    EXPECT_EQ(source.GetTitle(), "Best Drill Ever");
    EXPECT_EQ(source.GetStartingSet(), 1);
    EXPECT_EQ(source.GetStartingRehearsalMarkLetter(), 'A');
    EXPECT_TRUE(source.GetWriter().empty());
    EXPECT_TRUE(source.GetDrillPath() == wxString(wxFileName::GetPathSeparator()));

    source.SetWriter("Ann");
    ProductionSegment copy(source);
    // Changing the copy after the copying shows that the two share no writer text.
    copy.SetWriter("Bob");
    EXPECT_EQ(source.GetWriter(), "Ann");
    EXPECT_EQ(copy.GetWriter(), "Bob");

    // One full path is split at its last separator into directory and file name, and GetDrillPath
    // joins them again.
    copy.SetDrillPath("/shows/fall/opener.drl");
    EXPECT_EQ(copy.GetDirectory(), "/shows/fall");
    EXPECT_EQ(copy.GetFilename(), "opener.drl");
    EXPECT_EQ(copy.GetDrillPath(), "/shows/fall/opener.drl");
}

TEST(ProductionInfo, SegmentMovesDeletesAndLookups)
{
    zeq::test::LogCapture log;
    ProductionInfo info;
    Titled(info, {"A", "B", "C"}, 1);
    // The current index follows its segment, not its position: B is current at 1, moves up to 0,
    // and the index goes to 0 with it. Moving it down again restores both.
    EXPECT_TRUE(info.MoveSegmentUp(1));
    EXPECT_EQ(TitlesOf(info), "BAC");
    EXPECT_EQ(info.GetCurrentSegment(), 0);
    EXPECT_TRUE(info.MoveSegmentDown(0));
    EXPECT_EQ(TitlesOf(info), "ABC");
    EXPECT_EQ(info.GetCurrentSegment(), 1);

    // C at index 2 is already last, so there is nothing to swap with. A refused move returns
    // false, is logged and leaves the order alone.
    EXPECT_FALSE(info.MoveSegmentDown(2));
    EXPECT_TRUE(log.Contains("ProductionInfo::MoveSegmentDown(2) loc is too big."));
    EXPECT_FALSE(info.MoveSegmentUp(0));
    EXPECT_TRUE(log.Contains("ProductionInfo::MoveSegmentUp(0) loc is too small."));
    EXPECT_FALSE(info.MoveSegmentUp(3));
    EXPECT_FALSE(info.MoveSegmentDown(-1));
    EXPECT_EQ(TitlesOf(info), "ABC");

    EXPECT_EQ(info.GetSegmentAt(3), nullptr);
    EXPECT_EQ(info.GetSegmentAt(-1), nullptr);
    // Here -1 stands for the current segment, which is B at index 1; GetSegmentAt gives -1 no such
    // meaning and returns null.
    EXPECT_EQ(info.GetSegment(-1)->GetTitle(), "B");

    // Deletion keeps the current index on its segment, or falls back to 0.
    struct Case
    {
        int current;
        int deleted;
        int expectedCurrent;
        std::string expectedTitles;
    };
    // With C current at 2, deleting A shifts C to 1. Deleting the current segment B itself falls
    // back to 0. Deleting C behind the current A changes no index, and index 3, one past the end,
    // deletes nothing.
    for (const Case& c : std::vector<Case>{{2, 0, 1, "BC"}, {1, 1, 0, "AC"}, {0, 2, 0, "AB"}, {1, 3, 1, "ABC"}})
    {
        ProductionInfo p;
        Titled(p, {"A", "B", "C"}, c.current);
        p.DeleteSegment(c.deleted);
        EXPECT_EQ(p.GetCurrentSegment(), c.expectedCurrent) << "delete " << c.deleted;
        EXPECT_EQ(TitlesOf(p), c.expectedTitles) << "delete " << c.deleted;
    }

    // The new segment carries the default title and takes index 1, pushing B and C back.
    info.InsertSegment(1);
    EXPECT_EQ(TitlesOf(info), "ABest Drill EverBC");
    // With four segments the last index is 3, so 4 is refused; inserting does not append at the
    // end.
    info.InsertSegment(4);
    EXPECT_EQ(info.GetNumberOfSegments(), 4);

    // Gives Clear a valid date to wipe, without which the last check of this case would prove
    // nothing.
    info.SetSaveDate(wxDateTime::Now());
    info.Clear();
    EXPECT_EQ(info.GetSegment(-1), nullptr);
    EXPECT_FALSE(info.SegmentFileExists(0));
    EXPECT_FALSE(info.GetSaveDate().IsValid()) << "the show before's save date stays";
}

TEST(ProductionInfo, TitlesSelectOrAddAndSegmentCount)
{
    ProductionInfo info;
    Titled(info, {"A", "B"}, 0);
    // A title must be unique within the production: B already belongs to segment 1. Giving segment
    // 0 its own title again is accepted, while an empty title or an index outside the list is not.
    EXPECT_FALSE(info.SetSegmentTitle("B", 0));
    EXPECT_TRUE(info.SetSegmentTitle("A", 0));
    EXPECT_FALSE(info.SetSegmentTitle("", 0));
    EXPECT_FALSE(info.SetSegmentTitle("Z", 5));
    EXPECT_EQ(info.FindSegmentByTitle("B"), 1);
    EXPECT_EQ(info.FindSegmentByTitle("Q"), -1);

    ProductionSegment b;
    b.SetTitle("B");
    // Segments are matched by title, so this one only makes index 1 current; the next title is
    // unknown, so its segment is appended and becomes current at 2.
    info.SelectOrAddSegment(b);
    EXPECT_EQ(info.GetNumberOfSegments(), 2);
    EXPECT_EQ(info.GetCurrentSegment(), 1);
    ProductionSegment c;
    c.SetTitle("C");
    info.SelectOrAddSegment(c);
    EXPECT_EQ(info.GetNumberOfSegments(), 3);
    EXPECT_EQ(info.GetCurrentSegment(), 2);
    EXPECT_EQ(info.GetSegment(-1)->GetTitle(), "C");

    // Shrinking the list below the current segment keeps the current index inside it.
    info.SetNumberOfSegments(2);
    EXPECT_EQ(info.GetCurrentSegment(), 1);
    EXPECT_NE(info.GetSegment(-1), nullptr);
    // An empty list still reports index 0, though no segment stands there, so callers have to
    // check the current segment for null. Growing the list makes index 0 usable again.
    info.SetNumberOfSegments(0);
    EXPECT_EQ(info.GetCurrentSegment(), 0);
    EXPECT_EQ(info.GetSegment(-1), nullptr);
    info.SetNumberOfSegments(3);
    EXPECT_EQ(info.GetSegment(-1)->GetTitle(), "Best Drill Ever");

    info.SetWriterForAll("W");
    info.SetProductionPath("/shows/show.Zeq");
    // Unlike the writer and the production path, which reach every segment, the music path goes to
    // the current segment alone, here index 0.
    info.SetCurrentMusicPath("/music/a.mp3");
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(info.GetSegmentAt(i)->GetWriter(), "W");
        EXPECT_EQ(info.GetSegmentAt(i)->GetProductionPath(), "/shows/show.Zeq");
    }
    EXPECT_EQ(info.GetSegmentAt(0)->GetMusicPath(), "/music/a.mp3");
    EXPECT_TRUE(info.GetSegmentAt(1)->GetMusicPath().empty());

    ProductionInfo other;
    other.SetName("Other");
    Titled(other, {"X"}, 0);
    // Index 2 would lie outside the single-segment list about to be assigned, so the assignment
    // has to bring the index along.
    info.SetCurrentSegment(2);
    info = other;
    EXPECT_EQ(info.GetName(), "Other");
    // Assignment replaces name and segments but keeps the target's own path.
    EXPECT_EQ(info.GetPath(), "/shows/show.Zeq");
    EXPECT_EQ(info.GetCurrentSegment(), 0);
    // Segments are copied, not shared: a later change in the source must not show in the target.
    other.GetSegmentAt(0)->SetTitle("changed");
    EXPECT_EQ(info.GetSegmentAt(0)->GetTitle(), "X");
}

TEST(ProductionInfo, ShowFileRecordRoundTrip)
{
    ProductionInfo info;
    info.SetName("Fall Show");
    info.SetEnsemble("Marching Owls");
    info.SetNotes("first line\nsecond line");
    Titled(info, {"Opener", "Ballad"}, 1);
    info.SetProductionPath("/shows/fall.Zeq");
    ProductionSegment* ballad = info.GetSegmentAt(1);
    ballad->SetWriter(wxString::FromUTF8("Zoë"));
    ballad->SetDrillPath("/shows/ballad.drl");
    ballad->SetMusicPath("/shows/music/ballad.mp3");
    ballad->SetStartingSet(40);
    ballad->SetStartingRehearsalMarkLetter('K');

    const std::string text = WriteShow(info);
    // The line break in the notes is not stored raw, yet the notes read back below contain it
    // again.
    EXPECT_EQ(text.find("first line\nsecond"), std::string::npos);

    ProductionInfo read;
    ReadShow(text, read);
    EXPECT_EQ(read.GetName(), "Fall Show");
    EXPECT_EQ(read.GetEnsemble(), "Marching Owls");
    EXPECT_EQ(read.GetNotes(), "first line\nsecond line");
    EXPECT_EQ(read.GetPath(), "/shows/fall.Zeq");
    ASSERT_EQ(read.GetNumberOfSegments(), 2);
    // The second segment was current when written; reading starts at the first instead.
    EXPECT_EQ(read.GetCurrentSegment(), 0);
    const ProductionSegment* b = read.GetSegmentAt(1);
    EXPECT_EQ(b->GetTitle(), "Ballad");
    EXPECT_EQ(b->GetWriter(), wxString::FromUTF8("Zoë"));
    EXPECT_EQ(b->GetDrillPath(), "/shows/ballad.drl");
    EXPECT_EQ(b->GetMusicPath(), "/shows/music/ballad.mp3");
    EXPECT_EQ(b->GetProductionPath(), "/shows/fall.Zeq");
    EXPECT_EQ(b->GetStartingSet(), 40);
    EXPECT_EQ(b->GetStartingRehearsalMarkLetter(), 'K');
}

TEST(ProductionInfo, OlderAndDamagedShowFiles)
{
    zeq::test::ScopedUserFolders folders;
    // A segment record of class version 0 has no starting set or letter; one of version 1 no letter.
    // The names in them are reduced to file names, and a folder from another system is replaced
    // by the user's drill folder.
    for (int version : {0, 1})
    {
        std::ifstream in(zeq::test::FixturePath("drill/production/segment-version" + std::to_string(version) + ".arc"));
        ASSERT_TRUE(in.good());
        ProductionSegment segment;
        // Values that neither record holds are set first, so a field the reader merely left alone
        // would show up as 9 or Q. Version 0 must reset the set to 1, version 1 supplies 7, and
        // both must reset the letter to A.
        segment.SetStartingSet(9);
        segment.SetStartingRehearsalMarkLetter('Q');
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> segment;
        EXPECT_EQ(segment.GetTitle(), "Old Drill");
        EXPECT_EQ(segment.GetStartingSet(), version == 0 ? 1 : 7);
        EXPECT_EQ(segment.GetStartingRehearsalMarkLetter(), 'A');
        EXPECT_EQ(segment.GetFilename(), "opener.drl");
        EXPECT_EQ(segment.GetDirectory(), zeq::misc::GetDrillsDir(false));
        // The music folder is requested with its closing separator here, as the file name is
        // appended directly.
        EXPECT_EQ(segment.GetMusicPath(), zeq::misc::GetMusicDir(true) + "song.mp3");
    }

    ProductionInfo info;
    info.SetName("Fall Show");
    const std::string text = WriteShow(info);
    // A record cut in half, little more than an archive signature, and no text at all must each
    // raise an exception rather than give a partly filled production.
    for (const std::string& damaged : {text.substr(0, text.size() / 2), std::string("22 serialization::archive 20 0 0"),
                                       std::string()})
    {
        ProductionInfo read;
        EXPECT_ANY_THROW(ReadShow(damaged, read));
    }
    std::ifstream in(zeq::test::FixturePath("drill/production/huge-segment-count.Zeq"));
    ASSERT_TRUE(in.good());
    ProductionInfo read;
    EXPECT_THROW(
        {
            auto ar = zeq::archive::OpenForReading(in);
            *ar >> read;
        },
        boost::archive::archive_exception);
    // A new production starts with a segment of its own, so zero means that one is gone too and
    // nothing from the refused record was kept.
    EXPECT_EQ(read.GetNumberOfSegments(), 0);
}

// A show file whose first segment's rehearsal letter is a byte above ASCII (found by fuzzing):
// the letter stays a Latin-1 character through the JSON record, without a toolkit assert.
TEST(ProductionInfo, RehearsalLetterAboveAsciiReachesTheJson)
{
    std::ifstream in(zeq::test::FixturePath("drill/production/rehearsal-letter-above-ascii.Zeq"));
    ASSERT_TRUE(in.good());
    ProductionInfo read;
    {
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> read;
    }
    ASSERT_EQ(read.GetNumberOfSegments(), 3);
    // The letter must come back as 188, not as the negative number a signed char would make of
    // that byte.
    EXPECT_EQ(read.GetSegmentAt(0)->GetStartingRehearsalMarkLetter(), 188);
    // The segment adds its members to an existing object, so the document is created as one.
    zeq::json::Document doc(rapidjson::kObjectType);
    read.GetSegmentAt(0)->EmitJsonRapid(doc, wxString(), doc.GetAllocator());
    ASSERT_TRUE(doc.HasMember("startingRehearsalMarkLetter"));
    // Character 188 is U+00BC, which takes two bytes in UTF-8: C2 BC.
    EXPECT_EQ(std::string(doc["startingRehearsalMarkLetter"].GetString()), "\xC2\xBC");
    ProductionSegment back;
    back.ImportJsonRapid(doc, wxString());
    EXPECT_EQ(back.GetStartingRehearsalMarkLetter(), 188);
}

TEST(ProductionInfo, JsonWithAndWithoutReference)
{
    zeq::test::ScopedUserFolders folders;
    const wxString base = folders.Base().Path();
    const wxString reference = base + "/shows/fall/show.json";

    ProductionInfo info;
    info.SetName("Fall Show");
    info.SetNotes("a\nb");
    info.SetProductionPath(base + "/shows/fall/fall.Zeq");
    ProductionSegment* segment = info.GetSegment(-1);
    segment->SetTitle("Opener");
    segment->SetWriter("Ann");
    segment->SetStartingSet(12);
    segment->SetStartingRehearsalMarkLetter('C');
    segment->SetDrillPath(base + "/shows/fall/drills/opener.drl");
    segment->SetMusicPath(base + "/shows/music/opener.mp3");

    zeq::json::Document doc;
    info.EmitJsonRapid(doc, reference, doc.GetAllocator());
    // Paths are written relative to the folder of the reference, shows/fall: the drill lies below
    // it in drills, while the music sits in a sibling folder and needs one step up.
    EXPECT_STREQ(doc["path"].GetString(), "fall.Zeq");
    EXPECT_STREQ(doc["directory"].GetString(), "drills");
    EXPECT_STREQ(doc["filename"].GetString(), "opener.drl");
    EXPECT_STREQ(doc["musicPath"].GetString(), "../music/opener.mp3");
    EXPECT_STREQ(doc["startingRehearsalMarkLetter"].GetString(), "C");
    EXPECT_EQ(doc["startingSet"].GetInt(), 12);
    wxDateTime written;
    EXPECT_TRUE(written.ParseISOCombined(wxString::FromUTF8(doc["saveDate"].GetString()), 'T'));

    // Read back against the same document: every path as it was, except the music, which lies
    // outside the document's folder and the content folders and is looked for by name instead.
    ProductionInfo read;
    // Removes the segment a new production starts with; otherwise the imported one would be added
    // beside it and the count below would be 2.
    read.Clear();
    read.ImportJsonRapid(doc, reference);
    EXPECT_EQ(read.GetName(), "Fall Show");
    EXPECT_EQ(read.GetNotes(), "a\nb");
    EXPECT_EQ(read.GetPath(), base + "/shows/fall/fall.Zeq");
    ASSERT_EQ(read.GetNumberOfSegments(), 1);
    const ProductionSegment* r = read.GetSegment(-1);
    EXPECT_EQ(r->GetTitle(), "Opener");
    EXPECT_EQ(r->GetWriter(), "Ann");
    EXPECT_EQ(r->GetStartingSet(), 12);
    EXPECT_EQ(r->GetStartingRehearsalMarkLetter(), 'C');
    EXPECT_EQ(r->GetDrillPath(), base + "/shows/fall/drills/opener.drl");
    EXPECT_EQ(r->GetMusicPath(), base + "/shows/fall/opener.mp3");
    EXPECT_EQ(GetDLS()->GetStartingSet(), 12);
    // The import has set the shared set list to 12; going back to 1 keeps that from reaching later
    // cases.
    GetDLS()->SetStartingSet(1);

    // Without a reference no path is written, and reading leaves the paths alone.
    zeq::json::Document bare;
    info.EmitJsonRapid(bare, wxString(), bare.GetAllocator());
    for (const char* key : {"path", "directory", "filename", "musicPath", "productionPath"})
        EXPECT_FALSE(bare.HasMember(key)) << key;
    ProductionSegment kept;
    kept.SetDrillPath("/keep/me.drl");
    kept.ImportJsonRapid(bare, wxString());
    EXPECT_EQ(kept.GetDrillPath(), "/keep/me.drl");
    EXPECT_EQ(kept.GetTitle(), "Opener");

    // Selecting by title: a production that already has the segment only changes its index.
    ProductionInfo two;
    Titled(two, {"Closer", "Opener"}, 0);
    two.ImportJsonRapid(bare, wxString());
    EXPECT_EQ(two.GetNumberOfSegments(), 2);
    EXPECT_EQ(two.GetCurrentSegment(), 1);
    GetDLS()->SetStartingSet(1);
}

TEST(ProductionInfo, JsonReaderKeepsPathsInsideTheDocumentAndContentFolders)
{
    zeq::test::ScopedUserFolders folders;
    const wxString base = folders.Base().Path();
    const wxString reference = base + "/shows/show.json";
    const wxString musicDir = zeq::misc::GetMusicDir(false);
    ASSERT_TRUE(wxFileName::Mkdir(musicDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // The name on disk differs in case from the song.mp3 in the document. The temporary file
    // object closes at the end of the statement, so the file is complete before the import looks
    // for it.
    wxFFile(musicDir + "/Song.MP3", "w").Write("x");

    zeq::json::Document doc;
    doc.Parse(R"({"productionName": "P", "startingRehearsalMarkLetter": "", "startingSet": "7",
                  "filename": "../../../etc/passwd", "directory": "../../../../etc",
                  "musicPath": "/elsewhere/song.mp3", "productionPath": "C:\\Shows\\fall.Zeq"})");
    ProductionSegment segment;
    // A letter other than the default shows that the empty string in the document resets it to A
    // instead of leaving it alone.
    segment.SetStartingRehearsalMarkLetter('D');
    {
        // The capture lives only around the import, so the count covers the import's warnings
        // alone.
        zeq::test::LogCapture log;
        segment.ImportJsonRapid(doc, reference);
        EXPECT_EQ(log.Count(wxLOG_Warning), 3);
    }
    EXPECT_EQ(segment.GetFilename(), "passwd");
    // The given directory climbs out of the document's folder, so that folder itself takes its
    // place.
    EXPECT_EQ(segment.GetDirectory(), base + "/shows");
    EXPECT_EQ(segment.GetMusicPath(), musicDir + "/Song.MP3");
    // A path from another system is cut at its last backslash, and the remaining name is placed in
    // the document's folder.
    EXPECT_EQ(segment.GetProductionPath(), base + "/shows/fall.Zeq");
    EXPECT_EQ(segment.GetStartingRehearsalMarkLetter(), 'A');
    EXPECT_EQ(segment.GetStartingSet(), 1);

    // A path into the user's content folders is kept as it is.
    const wxString inContent = MakePathRelative(musicDir + "/Song.MP3", reference);
    zeq::json::Document content;
    content.SetObject();
    // Passing the allocator makes the value copy the text; the converted buffer is a temporary
    // that is gone after this statement.
    content.AddMember("musicPath", zeq::json::Value(inContent.utf8_str().data(), content.GetAllocator()),
                      content.GetAllocator());
    ProductionSegment kept;
    kept.ImportJsonRapid(content, reference);
    EXPECT_EQ(kept.GetMusicPath(), musicDir + "/Song.MP3");
}

} // namespace production_test
