/*
 * Tests MOBezier, a motion along a path, from plain geometry through splitting, cloning and
 * assignment to JSON and archives. Most tests build a straight path with known ends, act on it and
 * read points and lengths back by hand-checkable numbers. A recurring concern is ownership: split
 * parts, clones and loaded records must each have a path of their own. The archive tests go
 * through MotionObject, which picks the class from the record, and the one for old versions also
 * depends on the drill version held in a singleton.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Archive.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "support/TestSupport.h"

namespace bezier_motion_test
{
VECTOR3 PointOf(const MotionObject& mo, float percent)
{
    VECTOR3 p;
    mo.GetPointAt(p, percent);
    return p;
}

// Relies on a new MOBezier already having a two-node path, so moving its two ends is enough to
// make a line.
MOBezier Straight(const VECTOR3& from, const VECTOR3& to)
{
    MOBezier mo;
    mo.SetStartPoint(from);
    mo.SetEndPoint(to);
    return mo;
}

// The result has the base type, so callers cast it to check which class the record produced.
std::shared_ptr<MotionObject> ReadBezierFixture(const std::string& name)
{
    std::ifstream in(zeq::test::FixturePath("ensemble/motion/" + name));
    auto ar = zeq::archive::OpenForReading(in);
    return MotionObject::LoadThisMO(*ar);
}

// A path without length still has to answer for a point half way along it. A division by the
// length would give a result that is not a number and fail the comparison.
TEST(MOBezier, DefaultPathStandsAtTheOrigin)
{
    MOBezier mo;
    ASSERT_TRUE(mo.GetBezier());
    EXPECT_EQ(mo.GetBezier()->GetNodeCount(), 2);
    EXPECT_EQ(mo.GetLength(), 0.0f);
    EXPECT_EQ(PointOf(mo, 0.5f), VECTOR3(0, 0, 0));
}

TEST(MOBezier, StraightGeometry)
{
    const MOBezier mo = Straight(VECTOR3(1, 2, 0), VECTOR3(3, 2, 0));
    EXPECT_EQ(PointOf(mo, 0.0f), VECTOR3(1, 2, 0));
    EXPECT_EQ(PointOf(mo, 1.0f), VECTOR3(3, 2, 0));
    // A quarter of the way from x = 1 to x = 3 is 1 + 0.25 * 2 = 1.5.
    EXPECT_EQ(PointOf(mo, 0.25f), VECTOR3(1.5f, 2, 0));
    EXPECT_FLOAT_EQ(mo.GetLength(), 2.0f);
    EXPECT_FLOAT_EQ(mo.GetLengthBetween(0.25f, 0.75f), 1.0f);
    // Travel along +x gives 90 degrees and travel along +y gives 180, which fixes both the zero
    // direction and the sense of rotation.
    EXPECT_FLOAT_EQ(mo.GetAngleAt(0.25f), 90.0f);
    EXPECT_FLOAT_EQ(Straight(VECTOR3(0, 0, 0), VECTOR3(0, 2, 0)).GetAngleAt(0.5f), 180.0f);
}

// The returned object is the part before the split, from 0 to 1, and the object itself keeps the
// rest, from 1 to 4.
TEST(MOBezier, SplitAtAQuarter)
{
    MOBezier mo = Straight(VECTOR3(0, 0, 0), VECTOR3(4, 0, 0));
    mo.SetCounts(5);
    mo.SetSubset(2);
    mo.SetStepMultiplier(2.0f);
    const auto lead = mo.SplitAt(0.25f);
    ASSERT_TRUE(std::dynamic_pointer_cast<MOBezier>(lead));
    EXPECT_EQ(PointOf(mo, 0.0f), VECTOR3(1, 0, 0));
    EXPECT_EQ(PointOf(mo, 1.0f), VECTOR3(4, 0, 0));
    EXPECT_EQ(PointOf(*lead, 0.0f), VECTOR3(0, 0, 0));
    EXPECT_EQ(PointOf(*lead, 1.0f), VECTOR3(1, 0, 0));
    // The lead does not take over 5, 2 and 2.0 from its source but has 8 counts, subset 0 and
    // multiplier 1, so the caller has to set what it needs.
    EXPECT_EQ(lead->GetCounts(), 8);
    EXPECT_EQ(lead->GetSubset(), 0);
    EXPECT_EQ(lead->GetStepMultiplier(), 1.0f);
    // The two parts no longer share a path.
    lead->SetStartPoint(VECTOR3(-1, 0, 0));
    EXPECT_EQ(PointOf(mo, 0.0f), VECTOR3(1, 0, 0));
}

TEST(MOBezier, CloneIsIndependentOfItsSource)
{
    MOBezier mo = Straight(VECTOR3(0, 0, 0), VECTOR3(4, 0, 0));
    mo.SetCounts(6);
    mo.SetSubset(1);
    mo.SetStepMultiplier(2.0f);
    mo.SetPercentOfSet(0.5f);
    mo.SetSubhold(true);
    const auto copy = mo.Clone();
    ASSERT_TRUE(std::dynamic_pointer_cast<MOBezier>(copy));
    EXPECT_EQ(copy->GetCounts(), 6);
    EXPECT_EQ(copy->GetSubset(), 1);
    EXPECT_EQ(copy->GetStepMultiplier(), 2.0f);
    EXPECT_EQ(copy->GetPercentOfSet(), 0.5f);
    EXPECT_TRUE(copy->IsSubhold());
    // Each side is changed in turn while the other is read, so a shared path would show whichever
    // side owned it.
    copy->SetStartPoint(VECTOR3(9, 9, 0));
    EXPECT_EQ(PointOf(mo, 0.0f), VECTOR3(0, 0, 0));
    mo.SetEndPoint(VECTOR3(7, 0, 0));
    EXPECT_EQ(PointOf(*copy, 1.0f), VECTOR3(4, 0, 0));
    EXPECT_NE(std::static_pointer_cast<MOBezier>(copy)->GetBezier(), mo.GetBezier());
}

TEST(MOBezier, RefusedAssignmentsAndPaths)
{
    MOBezier mo = Straight(VECTOR3(0, 0, 0), VECTOR3(4, 0, 0));
    {
        // The capture lives in its own block, so the error count covers this one refusal.
        zeq::test::LogCapture log;
        mo.SetBezier(nullptr);
        EXPECT_TRUE(log.Contains("MOBezier::SetBezier")) << log.Text();
        EXPECT_TRUE(log.Contains("New path is NULL"));
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
        EXPECT_FLOAT_EQ(mo.GetLength(), 4.0f);
    }
    {
        zeq::test::LogCapture log;
        MORotate rotate;
        rotate.SetCounts(3);
        // The base reference selects the assignment that takes any MotionObject, where the kind
        // can be found wrong only at run time. The failed cast ends up in the log and does not
        // reach the caller.
        MotionObject& target = mo;
        target = rotate;
        EXPECT_TRUE(log.Contains("bad_cast")) << log.Text();
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
        // The count is still 8 and not the 3 of the rotation, so the refusal comes before the base
        // values are copied.
        EXPECT_EQ(mo.GetCounts(), 8);
        EXPECT_FLOAT_EQ(mo.GetLength(), 4.0f);
    }
}

TEST(MOBezier, JsonInFeetBothWays)
{
    MOBezier mo = Straight(VECTOR3(1, 2, 0), VECTOR3(3, 2, 0));
    mo.SetCounts(4);
    // Both JSON values below take their memory from this document's allocator, so it has to
    // outlive them.
    zeq::json::Document doc;
    zeq::json::Value move(rapidjson::kObjectType);
    mo.EmitJson(move, doc.GetAllocator());
    ASSERT_TRUE(move.HasMember("path"));
    EXPECT_STREQ(move["path"]["type"].GetString(), "line");
    // A straight path writes only its type; its ends are carried by positionBegin and positionEnd,
    // at ten feet per unit, so x = 1 becomes 10.
    EXPECT_EQ(move["path"].MemberCount(), 1u);
    EXPECT_DOUBLE_EQ(move["positionBegin"][0].GetDouble(), 10.0);
    EXPECT_DOUBLE_EQ(move["positionEnd"][0].GetDouble(), 30.0);

    MOBezier back;
    back.LoadJson(move);
    EXPECT_EQ(PointOf(back, 0.0f), VECTOR3(1, 2, 0));
    EXPECT_EQ(PointOf(back, 1.0f), VECTOR3(3, 2, 0));
    EXPECT_EQ(back.GetCounts(), 4);

    // A curved path is written whole and read back through its "bezier" type.
    MOBezier curved = Straight(VECTOR3(0, 0, 0), VECTOR3(4, 0, 0));
    curved.GetBezier()->AddNode(VECTOR3(4, 4, 0));
    curved.GetBezier()->SetAllSegmentTypes(3);
    zeq::json::Value written(rapidjson::kObjectType);
    curved.EmitJson(written, doc.GetAllocator());
    EXPECT_STREQ(written["path"]["type"].GetString(), "bezier");
    MOBezier curvedBack;
    curvedBack.LoadJson(written);
    EXPECT_EQ(curvedBack.GetBezier()->GetNodeCount(), 3);
    // Compared with a tolerance, since the nodes are scaled to feet and back.
    EXPECT_NEAR(curvedBack.GetLength(), curved.GetLength(), 1e-3f);
}

TEST(MOBezier, OnlyTheExactBezierTypeReadsThePath)
{
    // The segments are the same each time and would make three nodes. Under any other type text,
    // case included, they are ignored and the line between the two positions remains: 40 feet, or
    // length 4.
    for (const char* type : {"Bezier", "line", "rotate", ""})
    {
        SCOPED_TRACE(type);
        const std::string text = std::string(R"({"positionBegin": [0, 0], "positionEnd": [40, 0], "path": {"type": ")") +
                                 type + R"(", "segments": [{"type": "bezier", "nodes": [[0, 0], [0, 20], [40, 20], [40, 0]]},
                                 {"type": "line", "nodes": [[40, 0], [80, 0]]}]}})";
        zeq::json::Document doc;
        doc.Parse(text.c_str());
        MOBezier mo;
        mo.LoadJson(doc);
        EXPECT_EQ(mo.GetBezier()->GetNodeCount(), 2);
        EXPECT_FLOAT_EQ(mo.GetLength(), 4.0f);
    }
    // With the exact type the path comes from the segments, and no end position is needed. The two
    // lines share the node at (40, 0), so there are three nodes, and the length is 4 + 3 = 7.
    zeq::json::Document doc;
    doc.Parse(R"({"positionBegin": [0, 0], "path": {"type": "bezier", "segments": [
        {"type": "line", "nodes": [[0, 0], [40, 0]]}, {"type": "line", "nodes": [[40, 0], [40, 30]]}]}})");
    MOBezier mo;
    mo.LoadJson(doc);
    EXPECT_EQ(mo.GetBezier()->GetNodeCount(), 3);
    EXPECT_FLOAT_EQ(mo.GetLength(), 7.0f);
}

TEST(MOBezier, ArchiveRecordsOfEachVersion)
{
    struct Case
    {
        const char* file;
        float drillVersion;
        int subset;
        int counts;
        float percent;
        float stepMultiplier;
        bool isSubhold;
    };
    const Case cases[] = {
        {"bezier-v1.txt", 0.9f, 1, 6, 0.5f, 2.0f, true},
        {"bezier-v0.txt", 0.9f, 1, 6, 0.5f, 2.0f, true},
        {"bezier-legacy-before-0.9.txt", 0.5f, 1, 6, 0.5f, 1.0f, false},
    };
    // The version is shared by the whole process, so a value left behind would affect later tests.
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const float saved = sets->GetDrillVersion();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        sets->SetDrillVersion(c.drillVersion);
        std::shared_ptr<MotionObject> mo;
        // EXPECT and not ASSERT, because a failing ASSERT would leave the test before the version
        // is restored on the next line. A throw leaves the pointer null, and the cast check below
        // then stops the test.
        EXPECT_NO_THROW(mo = ReadBezierFixture(c.file));
        sets->SetDrillVersion(saved);
        ASSERT_TRUE(std::dynamic_pointer_cast<MOBezier>(mo));
        EXPECT_EQ(mo->GetSubset(), c.subset);
        EXPECT_EQ(mo->GetCounts(), c.counts);
        EXPECT_FLOAT_EQ(mo->GetPercentOfSet(), c.percent);
        EXPECT_FLOAT_EQ(mo->GetStepMultiplier(), c.stepMultiplier);
        EXPECT_EQ(mo->IsSubhold(), c.isSubhold);
        EXPECT_EQ(PointOf(*mo, 0.0f), VECTOR3(1, 2, 0));
        EXPECT_EQ(PointOf(*mo, 1.0f), VECTOR3(3, 2, 0));
    }
}

TEST(MOBezier, ArchiveRoundTripKeepsThePath)
{
    MOBezier mo = Straight(VECTOR3(0, 0, 0), VECTOR3(4, 0, 0));
    mo.GetBezier()->AddNode(VECTOR3(4, 4, 0));
    mo.GetBezier()->SetAllSegmentTypes(3);
    mo.SetCounts(12);
    std::ostringstream out;
    {
        // The block closes the archive before the text is taken from the stream.
        auto ar = zeq::archive::OpenForWriting(out);
        mo.SaveTyped(*ar);
        // The same object is saved twice on purpose. An archive that tracks pointers could write
        // the second path as a reference to the first, and both loaded objects would then share
        // it.
        mo.SaveTyped(*ar);
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    const auto first = MotionObject::LoadThisMO(*ar);
    const auto second = MotionObject::LoadThisMO(*ar);
    for (const auto& back : {first, second})
    {
        ASSERT_TRUE(std::dynamic_pointer_cast<MOBezier>(back));
        EXPECT_EQ(back->GetCounts(), 12);
        EXPECT_NEAR(back->GetLength(), mo.GetLength(), 1e-4f);
        EXPECT_EQ(PointOf(*back, 0.5f), PointOf(mo, 0.5f));
    }
    // Each record reads back as a path of its own.
    EXPECT_NE(std::static_pointer_cast<MOBezier>(first)->GetBezier(),
              std::static_pointer_cast<MOBezier>(second)->GetBezier());
}
} // namespace bezier_motion_test
