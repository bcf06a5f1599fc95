/*
 * Sends paths through their two stored forms, JSON text and archive records, and compares what
 * comes back. The JSON tests pass through EmitText and ImportText, and the archive tests mostly
 * through WriteThroughPointer and ReadThroughPointer. JSON coordinates are ten times those of the
 * path, while archive values come back unchanged. Damaged input is judged by ExpectWellFormed,
 * which spells out the structure a path must have whatever was read.
 */
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "foundation/Bezier.h"
#include "platform/Archive.h"
#include "support/TestSupport.h"

namespace bezier_persistence_test
{
// The rapidjson Writer adds no spaces and keeps members in the order they were added. The expected
// strings therefore also fix the member order.
std::string JsonText(const zeq::json::Value& v)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return buffer.GetString();
}

std::string EmitText(const Bezier& path, bool lineShortForm)
{
    // The document is there for its allocator, which owns the memory behind value. It must outlive
    // value, so the text is made before this function returns.
    zeq::json::Document doc;
    zeq::json::Value value;
    path.EmitJsonRapid(value, doc.GetAllocator(), lineShortForm);
    return JsonText(value);
}

Bezier ImportText(const std::string& text)
{
    zeq::json::Document doc;
    doc.Parse(text.c_str());
    EXPECT_FALSE(doc.HasParseError()) << text;
    Bezier path(false);
    path.ImportJsonRapid(doc);
    return path;
}

std::string ReadFixture(const std::string& name)
{
    std::ifstream in(zeq::test::FixturePath("foundation/bezier/" + name));
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing fixture is
    // reported here and the text comes back empty.
    EXPECT_TRUE(in.good()) << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the path with the constructor alone, which leaves the segments straight and automatic
// placement on. Tests that set their own handles switch it off first.
Bezier StoredPath(std::initializer_list<VECTOR3> points)
{
    std::vector<VECTOR3*> owned;
    for (const VECTOR3& p : points)
        owned.push_back(new VECTOR3(p));
    return Bezier(static_cast<int>(owned.size()), owned);
}

// The part list alternates node and segment, begins and ends with a node and matches the node count;
// every position query stays finite.
void ExpectWellFormed(const Bezier& path, const std::string& what)
{
    const auto& parts = path.GetParts();
    // For n nodes there are 2n - 1 parts: 5 parts give (5 + 1) / 2 = 3. An empty list gives 0
    // because the integer division rounds 1 / 2 down.
    EXPECT_EQ(path.GetNodeCount(), static_cast<int>((parts.size() + 1) / 2)) << what;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        if (i % 2 == 0)
            EXPECT_NE(dynamic_cast<const BezierNode*>(parts[i].get()), nullptr) << what << " part " << i;
        else
            EXPECT_NE(dynamic_cast<const BezierSegment*>(parts[i].get()), nullptr) << what << " part " << i;
    }
    // The loop above accepts a list that ends with a segment; the odd count rules that out.
    EXPECT_TRUE(parts.empty() || parts.size() % 2 == 1) << what;
    // The queries also run on empty paths and at both ends, where a division by a zero length
    // would show up as a value that is not finite.
    for (float percent : {0.0f, 0.3f, 0.5f, 0.99f, 1.0f})
    {
        const VECTOR3 p = path.GetPointAt(percent);
        EXPECT_TRUE(std::isfinite(p.v[0]) && std::isfinite(p.v[1]) && std::isfinite(p.v[2])) << what;
        EXPECT_TRUE(std::isfinite(path.GetAngleAt(percent))) << what;
    }
}

// Writing through a pointer puts a class record in front of the path's own data. Such text has to
// be read through a pointer too, or the record skipped first.
std::string WriteThroughPointer(const Bezier& path)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        const Bezier* pointer = &path;
        *ar << pointer;
    }
    return out.str();
}

// The caller owns the result. An exception from a damaged record passes through to the caller,
// which the tests below rely on.
std::unique_ptr<Bezier> ReadThroughPointer(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    return CreatedByArchive::ReadOwned<Bezier>(*ar);
}

TEST(BezierJson, LineShortFormAndFullForm)
{
    const Bezier line = StoredPath({VECTOR3(1, 2, 0), VECTOR3(3, 4, 0)});
    // The short form carries no coordinates, so it cannot be read back into a path by itself.
    EXPECT_EQ(EmitText(line, true), R"({"type":"line"})");
    EXPECT_EQ(EmitText(line, false),
              R"({"type":"bezier","segments":[{"type":"line","nodes":[[10.0,20.0],[30.0,40.0]]}],"tremolan":{"autoAdjust":true}})");

    // The short form is only for a single straight segment.
    const Bezier three = StoredPath({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0)});
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(EmitText(three, true).rfind(R"({"type":"bezier","segments":[)", 0), 0u);
}

TEST(BezierJson, FeetBothWays)
{
    Bezier path = StoredPath({VECTOR3(1.5f, -2, 0), VECTOR3(1, 1, 0.5f)});
    path.SetAutoAdjust(false);
    // The third coordinate is written only when it is not zero: the first point has two numbers,
    // while z = 0.5 in the second adds 5.0.
    EXPECT_EQ(EmitText(path, false),
              R"({"type":"bezier","segments":[{"type":"line","nodes":[[15.0,-20.0],[10.0,10.0,5.0]]}],"tremolan":{"autoAdjust":false}})");
    // A point with two numbers reads back with z = 0.
    const Bezier back = ImportText(R"({"segments": [{"type": "line", "nodes": [[15, -20], [10, 10, 5]]}]})");
    ASSERT_EQ(back.GetNodeCount(), 2);
    EXPECT_EQ(*back.GetNodePosition(0), VECTOR3(1.5f, -2, 0));
    EXPECT_EQ(*back.GetNodePosition(1), VECTOR3(1, 1, 0.5f));
}

TEST(BezierJson, ReadsSegmentsAndTheAutoAdjustFlag)
{
    // For a line just the first and last points count. The two in between are dropped, and the end
    // [20, 0] becomes (2, 0).
    const Bezier line = ImportText(R"({"segments": [{"type": "line", "nodes": [[0, 0], [5, 5], [15, 5], [20, 0]]}]})");
    ASSERT_EQ(line.GetNodeCount(), 2);
    EXPECT_EQ(line.GetSegmentType(0), BezierPart::kStraight);
    EXPECT_EQ(line.GetSegment(0)->GetControlPointCount(), 0);
    EXPECT_EQ(*line.GetNodePosition(1), VECTOR3(2, 0, 0));
    // The text has no auto adjust flag, and once segments have been read that counts as off.
    EXPECT_FALSE(line.GetAutoAdjust());

    const Bezier oneHandle = ImportText(R"({"segments": [{"type": "bezier", "nodes": [[0, 0], [10, 0]]}]})");
    ASSERT_EQ(oneHandle.GetNodeCount(), 2);
    EXPECT_EQ(oneHandle.GetSegmentType(0), BezierPart::kCurved);
    // The second point, [10, 0], is taken as the single handle. One handle is not enough to sample
    // the curve, so it has no samples and a length of zero.
    ASSERT_EQ(oneHandle.GetSegment(0)->GetControlPointCount(), 1);
    EXPECT_EQ(*oneHandle.GetSegment(0)->GetControlPoint(0), VECTOR3(1, 0, 0));
    EXPECT_TRUE(oneHandle.GetSegment(0)->GetSamples().empty());
    EXPECT_EQ(oneHandle.GetSegmentLength(0), 0.0f);

    // Of four points the outer two become nodes and the inner two handles, each divided by ten:
    // [5, 5] becomes (0.5, 0.5).
    const Bezier curve = ImportText(
        R"({"segments": [{"type": "bezier", "nodes": [[0, 0], [5, 5], [15, 5], [20, 0]]}], "tremolan": {"autoAdjust": true}})");
    ASSERT_EQ(curve.GetNodeCount(), 2);
    EXPECT_EQ(*curve.GetNodePosition(1), VECTOR3(2, 0, 0));
    EXPECT_EQ(*curve.GetSegment(0)->GetControlPoint(0), VECTOR3(0.5f, 0.5f, 0));
    EXPECT_EQ(*curve.GetSegment(0)->GetControlPoint(1), VECTOR3(1.5f, 0.5f, 0));
    EXPECT_TRUE(curve.GetAutoAdjust());
    EXPECT_EQ(curve.GetSegment(0)->GetSamples().size(), 150u);

    Bezier keeps(false);
    // Set beforehand, so the last check shows that the import left the flag alone.
    keeps.SetAutoAdjust(true);
    zeq::json::Document doc;
    doc.Parse(R"({"type": "bezier"})");
    keeps.ImportJsonRapid(doc);
    EXPECT_EQ(keeps.GetNodeCount(), 0);
    EXPECT_TRUE(keeps.GetAutoAdjust()); // without segments nothing else is read
}

TEST(BezierJson, RoundTripKeepsTheShape)
{
    Bezier path = StoredPath({VECTOR3(0, 0, 0), VECTOR3(1, 2, 0), VECTOR3(3, 2, 1), VECTOR3(4, 0, 0)});
    path.SetAutoAdjust(false);
    // Segments 0 and 2 become curves around a straight one, so the text has to carry changes of
    // type in both directions.
    path.SetSegmentTypeAfter(3, 0);
    path.SetSegmentTypeAfter(3, 2);
    const Bezier back = ImportText(EmitText(path, false));
    ASSERT_EQ(back.GetNodeCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*back.GetNodePosition(i), *path.GetNodePosition(i));
    for (int s = 0; s < 3; ++s)
    {
        ASSERT_EQ(back.GetSegmentType(s), path.GetSegmentType(s));
        for (int h = 0; h < path.GetSegment(s)->GetControlPointCount(); ++h)
        {
            // Handles are not round numbers, so multiplying by ten and dividing again may change
            // the last digits. The nodes were chosen to survive this exactly.
            const VECTOR3 expected = *path.GetSegment(s)->GetControlPoint(h);
            const VECTOR3 actual = *back.GetSegment(s)->GetControlPoint(h);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(actual.v[c], expected.v[c], 1e-6f);
        }
    }
    EXPECT_FALSE(back.GetAutoAdjust());
}

TEST(BezierJson, DamagedInputStillGivesAValidPath)
{
    const struct
    {
        const char* fixture;
        int nodes;
        VECTOR3 lastNode;
        bool autoAdjust;
    } cases[] = {
        {"last-element-not-an-object.json", 2, VECTOR3(1, 0, 0), true},
        {"last-element-without-nodes.json", 2, VECTOR3(1, 0, 0), false},
        {"last-element-with-empty-nodes.json", 3, VECTOR3(0, 0, 0), false},
        {"no-usable-segment.json", 0, VECTOR3(), true},
        {"mistyped-members.json", 2, VECTOR3(3, 4, 0), false},
    };
    for (const auto& c : cases)
    {
        const Bezier path = ImportText(ReadFixture(c.fixture));
        ExpectWellFormed(path, c.fixture);
        // This check must be fatal, since c.nodes - 1 is used as an index below. The row with no
        // nodes skips the position check.
        ASSERT_EQ(path.GetNodeCount(), c.nodes) << c.fixture;
        if (c.nodes > 0)
            EXPECT_EQ(*path.GetNodePosition(c.nodes - 1), c.lastNode) << c.fixture;
        EXPECT_EQ(path.GetAutoAdjust(), c.autoAdjust) << c.fixture;
    }
    const Bezier mistyped = ImportText(ReadFixture("mistyped-members.json"));
    EXPECT_EQ(*mistyped.GetNodePosition(0), VECTOR3());
    ASSERT_EQ(mistyped.GetSegment(0)->GetControlPointCount(), 1);
    EXPECT_EQ(*mistyped.GetSegment(0)->GetControlPoint(0), VECTOR3(0.1f, 0.2f, 0.3f));

    // Three of these roots are not objects, and in the fourth the segments member is not an array.
    // Importing them must still leave a valid path.
    for (const char* text : {"[1, 2]", "null", "\"segments\"", R"({"segments": {}})"})
        ExpectWellFormed(ImportText(text), text);
}

TEST(BezierArchive, RoundTripThroughAPointer)
{
    Bezier path = StoredPath({VECTOR3(0, 0, 0), VECTOR3(1, 2, 0.5f), VECTOR3(3, 2, 0), VECTOR3(4, 0, 0)});
    path.SetAutoAdjust(false);
    path.SetSegmentTypeAfter(3, 1);
    // The handle is moved away from its default place so that a loader which places handles anew
    // would be caught. The numbers are exact in binary, which suits the exact comparison below.
    path.GetSegment(1)->GetControlPoint(1)->Set(2.5f, 3.25f, 0.125f);
    path.GetNode(2)->smooth = false;
    // The lengths and percentages compared below must match the moved handle before the path is
    // written.
    path.RecalculatePath();
    // These four values differ from the defaults on purpose. The path read back must show the
    // defaults, which proves that they are not part of the record.
    path.SetColour(VECTOR4(1, 0, 0, 1));
    path.SetLineWidth(5);
    path.SetStateSelected();
    path.SetCurrentSegment(2);

    const std::unique_ptr<Bezier> back = ReadThroughPointer(WriteThroughPointer(path));
    ASSERT_TRUE(back);
    ExpectWellFormed(*back, "round trip");
    ASSERT_EQ(back->GetNodeCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(*back->GetNodePosition(i), *path.GetNodePosition(i));
        EXPECT_EQ(back->GetNodePercent(i), path.GetNodePercent(i));
        EXPECT_EQ(back->GetNode(i)->smooth, path.GetNode(i)->smooth);
    }
    for (int s = 0; s < 3; ++s)
    {
        EXPECT_EQ(back->GetSegmentType(s), path.GetSegmentType(s));
        EXPECT_EQ(back->GetSegment(s)->GetControlPoints(), path.GetSegment(s)->GetControlPoints());
        EXPECT_EQ(back->GetSegmentLength(s), path.GetSegmentLength(s));
    }
    EXPECT_FALSE(back->GetAutoAdjust());
    EXPECT_EQ(back->GetColour(), VECTOR4(1, 1, 1, 1));
    EXPECT_EQ(back->GetLineWidth(), 1.0f);
    EXPECT_EQ(back->GetState(), Bezier::kStateNormal);
    EXPECT_EQ(back->GetCurrentSegment(), 0);

    // A stored path with automatic placement on gets its handles placed anew.
    Bezier automatic = StoredPath({VECTOR3(0, 0, 0), VECTOR3(1, 1, 0), VECTOR3(2, 0, 0)});
    automatic.SetAllSegmentTypes(3);
    const std::unique_ptr<Bezier> placed = ReadThroughPointer(WriteThroughPointer(automatic));
    EXPECT_TRUE(placed->GetAutoAdjust());
    // Node 1 is at x = 1 and the segment is sqrt(2) long. The handle sits a quarter of that length
    // before the node, at about 0.6464.
    EXPECT_NEAR(placed->GetSegment(0)->GetControlPoint(1)->v[0], 1 - std::sqrt(2.0f) / 4, 1e-5f);
}

TEST(BezierArchive, InPlaceRecordAndEmptyPath)
{
    Bezier path = StoredPath({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)});
    Bezier empty(false);
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << path << empty;
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    Bezier first(false);
    // The target must end up without parts whatever the default constructor put there. The two
    // records follow each other in one stream, so the first read has to stop exactly where the
    // second begins.
    Bezier second;
    *ar >> first >> second;
    EXPECT_EQ(first.GetNodeCount(), 2);
    EXPECT_EQ(first.GetLength(), 2.0f);
    EXPECT_EQ(second.GetNodeCount(), 0);
    EXPECT_TRUE(second.GetParts().empty());
}

TEST(BezierArchive, DamagedRecords)
{
    {
        zeq::test::LogCapture log;
        const std::unique_ptr<Bezier> path = ReadThroughPointer(ReadFixture("unknown-part-type.txt"));
        EXPECT_TRUE(log.Contains("Bezier::load type: defaulted"));
        ExpectWellFormed(*path, "unknown part");
        // The part of unknown type is left out, and the alternation of nodes and segments still
        // has to hold.
        ASSERT_EQ(path->GetNodeCount(), 3); // the nodes on both sides are joined again
        EXPECT_EQ(*path->GetNodePosition(2), VECTOR3(2, 0, 0));
    }
    {
        const std::unique_ptr<Bezier> path = ReadThroughPointer(ReadFixture("dangling-last-segment.txt"));
        ExpectWellFormed(*path, "dangling");
        // A segment with no node after it is not kept, so the path ends with its second node.
        EXPECT_EQ(path->GetNodeCount(), 2);
    }
    for (const char* fixture : {"truncated-inside-a-node.txt", "absurd-part-count.txt", "negative-part-count.txt",
                                "absurd-handle-count.txt"})
    {
        // Damage of this kind, a bad count or text that breaks off, cannot be mended, so the read
        // has to end with an exception.
        EXPECT_THROW(ReadThroughPointer(ReadFixture(fixture)), std::exception) << fixture;
        // Read in place, the path that was being read is still whole after the failure.
        std::istringstream in(ReadFixture(fixture));
        auto ar = zeq::archive::OpenForReading(in);
        std::string classInfo;
        // Declared outside the try block so that it can be examined after the read has failed.
        Bezier path;
        try
        {
            // The fixtures hold a path written through a pointer. Taking the three numbers of the
            // class record off first leaves the stream at the path's own data, where an in-place
            // read starts.
            int classId = 0, tracking = 0, version = 0;
            *ar >> classId >> tracking >> version; // the pointer's class record
            *ar >> path;
        }
        catch (const std::exception&)
        {
        }
        // Whether loading throws was settled above. What counts here is that a read which breaks
        // off halfway leaves no half-built part list behind.
        ExpectWellFormed(path, fixture);
    }
}

} // namespace bezier_persistence_test
