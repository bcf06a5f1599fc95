/*
 * Checks a motion that turns a point about a centre, which may itself travel from a first to a
 * second position. The arc is held as 51 points, and the evaluation, length and heading tests all
 * rest on the 50 chords between them. Further tests move the start and end, split and clone the
 * arc, and pass it through JSON and text archives, including older record layouts. Small helpers
 * build the standard quarter turn, evaluate a point and wrap the typed save and load.
 */
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Archive.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MORotate.h"
#include "support/TestSupport.h"

namespace rotate_test
{
// A rotation about a fixed centre, set up the way the rotate-path tool does it.
MORotate QuarterTurn(float angle = 90.0f)
{
    // Radius 1 about the origin, from (1, 0) to (0, 1) for the default 90 degrees; a negative
    // angle turns the other way, to (0, -1).
    MORotate r;
    r.SetAngle(angle);
    r.SetStartPoint(VECTOR3(1.0f, 0.0f, 0.0f));
    r.SetCenters(VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(0.0f, 0.0f, 0.0f));
    return r;
}

VECTOR3 PointAt(const MotionObject& mo, float percent)
{
    VECTOR3 p;
    mo.GetPointAt(p, percent);
    return p;
}

void ExpectNear(const VECTOR3& actual, float x, float y, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual[0], x, tolerance);
    EXPECT_NEAR(actual[1], y, tolerance);
    // The motion lies in the plane, so z has to be exactly zero and gets no tolerance.
    EXPECT_EQ(actual[2], 0.0f);
}

std::string ReadFixture(const std::string& name)
{
    std::ifstream in(zeq::test::FixturePath("ensemble/motion/" + name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MORotate, QuarterTurnAboutAFixedCentre)
{
    const MORotate r = QuarterTurn();
    EXPECT_EQ(r.GetPointCount(), 51);
    ExpectNear(PointAt(r, 0.0f), 1.0f, 0.0f);
    ExpectNear(VECTOR3(r.GetEnd()), 0.0f, 1.0f);
    // This is the summed chord length, 50 * 2 * sin(0.9 degrees) = 1.57073, slightly below the
    // true arc of pi / 2.
    EXPECT_NEAR(r.GetLength(), 1.5707f, 1e-4f);
    EXPECT_NEAR(r.GetLengthBetween(0.25f, 0.75f), r.GetLength() * 0.5f, 1e-6f);
    // Headings count 90 for +x and 180 for +y. The first chord spans 1.8 degrees, so it leans half
    // of that, 0.9, past +y.
    EXPECT_NEAR(r.GetAngleAt(0.0f), 180.9f, 0.05f);
    // Past 50/51 the point stays at the end; the whole arc lies before it.
    ExpectNear(PointAt(r, 0.99f), 0.0f, 1.0f);
    // 0.99 * 51 = 50.49 is already beyond the last point, index 50, so the result is exactly the
    // end.
    EXPECT_EQ(PointAt(r, 0.99f), PointAt(r, 1.0f));
    // Half way through the 51 steps of the fraction is half way round the arc's 50 chords.
    const VECTOR3 middle = PointAt(r, 25.0f / 51.0f);
    ExpectNear(middle, std::cos(0.25f * 3.14159265f), std::sin(0.25f * 3.14159265f), 1e-4f);

    const MORotate back = QuarterTurn(-90.0f);
    ExpectNear(VECTOR3(back.GetEnd()), 0.0f, -1.0f);
}

TEST(MORotate, ZeroRadiusIsTheStraightLineBetweenTheCentres)
{
    MORotate r;
    r.SetAngle(90.0f);
    // The start lies on the first centre, which makes the radius zero: the turn has nothing to
    // swing and just the travel of the centre is left.
    r.SetStartPoint(VECTOR3(2.0f, 2.0f, 0.0f));
    r.SetCenters(VECTOR3(2.0f, 2.0f, 0.0f), VECTOR3(4.0f, 2.0f, 0.0f));
    ExpectNear(VECTOR3(r.GetEnd()), 4.0f, 2.0f);
    EXPECT_NEAR(r.GetLength(), 2.0f, 1e-5f);
    // 0.5 * 51 = 25.5 steps out of 50 cover 0.51 of the 2 units, so x is 3.02 and not 3.
    ExpectNear(PointAt(r, 0.5f), 2.0f + 2.0f * 0.5f * 51.0f / 50.0f, 2.0f, 1e-4f);
    EXPECT_NEAR(r.GetAngleAt(0.5f), 90.0f, 1e-4f);
}

TEST(MORotate, EvaluationOutsideTheRangeStaysOnTheArc)
{
    const MORotate r = QuarterTurn();
    ExpectNear(PointAt(r, -5.0f), 1.0f, 0.0f);
    ExpectNear(PointAt(r, 7.0f), 0.0f, 1.0f);
    // A NaN fails every ordered comparison, so a plain range clamp could let it through to the
    // point index; it has to land on the start.
    ExpectNear(PointAt(r, std::nanf("")), 1.0f, 0.0f);
    EXPECT_NEAR(r.GetAngleAt(-1.0f), r.GetAngleAt(0.0f), 1e-6f);
    EXPECT_NEAR(r.GetAngleAt(2.0f), r.GetAngleAt(1.0f), 1e-6f);
    // A rotation that was never calculated stands at its start.
    MORotate fresh;
    ExpectNear(PointAt(fresh, 0.5f), 0.0f, 0.0f);
    EXPECT_EQ(fresh.GetAngleAt(0.5f), 0.0f);
}

TEST(MORotate, EndPointMovesTheFinalCentre)
{
    MORotate r = QuarterTurn();
    const VECTOR2 end = r.GetEnd();
    // Setting the end to where it already is must not shift the centre, not even by a rounding
    // error, hence the exact comparison.
    r.SetEndPoint(VECTOR3(end));
    EXPECT_EQ(r.GetCenter2(), VECTOR2(0.0f, 0.0f));
    // The end is moved by shifting the second centre by the same offset: (0.5, 0) here. Angle,
    // radius and first centre stay, so the start does not move.
    r.SetEndPoint(VECTOR3(end) + VECTOR3(0.5f, 0.0f, 0.0f));
    EXPECT_NEAR(r.GetCenter2()[0], 0.5f, 1e-6f);
    EXPECT_NEAR(r.GetCenter2()[1], 0.0f, 1e-6f);
    ExpectNear(VECTOR3(r.GetEnd()), 0.5f, 1.0f, 1e-5f);
    ExpectNear(PointAt(r, 0.0f), 1.0f, 0.0f);
}

TEST(MORotate, StartPointWithAndWithoutAFollowingCentre)
{
    MORotate fixed = QuarterTurn();
    // With a fixed centre the new start changes the radius from 1 to 2, and the end moves out to
    // (0, 2).
    fixed.SetStartPoint(VECTOR3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(fixed.GetCenter1(), VECTOR2(0.0f, 0.0f));
    ExpectNear(VECTOR3(fixed.GetEnd()), 0.0f, 2.0f, 1e-5f);

    MORotate follows = QuarterTurn();
    follows.SetCenterFollowsStart(true);
    // With a following centre the start's offset of (1, 0) is added to the first centre, so the
    // radius stays 1.
    follows.SetStartPoint(VECTOR3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(follows.GetCenter1(), VECTOR2(1.0f, 0.0f));
    // Only the first centre follows; the final one stays, so the arc still ends at (0, 1).
    EXPECT_EQ(follows.GetCenter2(), VECTOR2(0.0f, 0.0f));
    ExpectNear(VECTOR3(follows.GetEnd()), 0.0f, 1.0f, 1e-5f);
    // Moving the start onto the end collapses the arc to that point.
    const VECTOR2 end = follows.GetEnd();
    follows.SetStartPoint(VECTOR3(end));
    // Following by the offset alone would put the centre at (-1, 1). Meeting the end is a case of
    // its own, in which the first centre lands on that point and the radius becomes zero.
    EXPECT_EQ(follows.GetCenter1(), end);
    EXPECT_EQ(follows.GetStart(), end);
}

TEST(MORotate, SplitAtHalfOfAQuarterTurn)
{
    MORotate r = QuarterTurn();
    // SplitAt returns the part before the cut and shortens the object itself to the part after it,
    // so r changes here.
    const auto lead = std::dynamic_pointer_cast<MORotate>(r.SplitAt(0.5f));
    ASSERT_TRUE(lead);
    EXPECT_FLOAT_EQ(lead->GetAngle(), 45.0f);
    // The returned part has following switched on, although the rotation it was cut from keeps its
    // centre fixed.
    EXPECT_TRUE(lead->GetCenterFollowsStart());
    ExpectNear(PointAt(*lead, 0.0f), 1.0f, 0.0f);
    EXPECT_EQ(lead->GetCounts(), 8);
    EXPECT_EQ(lead->GetSubset(), 0);

    EXPECT_FLOAT_EQ(r.GetAngle(), 45.0f);
    // This is both the sine and the cosine of 45 degrees, where the remaining part begins.
    // Evaluating the whole at 0.5 gives step 25.5 of 50, a little past 45 degrees, so the end of
    // the leading part is compared with that evaluation and not with this value.
    const float s = std::sqrt(0.5f);
    ExpectNear(PointAt(r, 0.0f), s, s, 1e-4f);
    ExpectNear(VECTOR3(r.GetEnd()), 0.0f, 1.0f, 1e-4f);
    // The leading part ends where the evaluation of the whole stood at the cut.
    ExpectNear(PointAt(*lead, 1.0f), PointAt(QuarterTurn(), 0.5f)[0], PointAt(QuarterTurn(), 0.5f)[1], 1e-5f);
}

TEST(MORotate, SplitOfAMovingCentreKeepsTheEnd)
{
    MORotate r;
    r.SetAngle(180.0f);
    r.SetStartPoint(VECTOR3(1.0f, 0.0f, 0.0f));
    r.SetCenters(VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(4.0f, 0.0f, 0.0f));
    const VECTOR2 end = r.GetEnd();
    // Half a turn carries the offset (1, 0) to (-1, 0), which added to the second centre (4, 0)
    // gives (3, 0).
    ExpectNear(VECTOR3(end), 3.0f, 0.0f, 1e-4f);
    r.SplitAt(0.5f);
    // The cut puts the first centre half way along its travel from 0 to 4. The second centre
    // stays, and with it the end of the motion.
    EXPECT_EQ(r.GetCenter1(), VECTOR2(2.0f, 0.0f));
    EXPECT_EQ(r.GetCenter2(), VECTOR2(4.0f, 0.0f));
    ExpectNear(VECTOR3(r.GetEnd()), end[0], end[1], 1e-4f);
}

TEST(MORotate, CloneIsIndependentAndOtherKindsAreNotCopied)
{
    MORotate r = QuarterTurn();
    r.SetSubset(2);
    r.SetCounts(6);
    r.SetColour(VECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    auto copy = std::dynamic_pointer_cast<MORotate>(r.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSubset(), 2);
    EXPECT_EQ(copy->GetCounts(), 6);
    EXPECT_EQ(copy->GetColour(), VECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(copy->GetEnd(), r.GetEnd());
    // Moving the copy must leave the original's points alone, so the two cannot share their
    // storage.
    copy->SetStartPoint(VECTOR3(3.0f, 0.0f, 0.0f));
    ExpectNear(PointAt(r, 0.0f), 1.0f, 0.0f);

    MORotate untouched = QuarterTurn();
    auto other = MotionObject::Create(MotionObject::kTypeBezier);
    other->SetCounts(3);
    MotionObject& target = untouched;
    // Assigning another kind of motion through the base reference changes nothing, not even the
    // counts that both kinds have: they stay 8 and do not become 3.
    target = *other;
    EXPECT_EQ(untouched.GetCounts(), 8);
}

TEST(MORotate, JsonInFeetBothWays)
{
    MORotate r = QuarterTurn();
    r.SetSubset(1);
    r.SetCounts(4);
    // The document is declared before the value because it owns the allocator that the value's
    // memory comes from, and so has to outlive it.
    zeq::json::Document doc;
    zeq::json::Value move(rapidjson::kObjectType);
    r.EmitJson(move, doc.GetAllocator());
    const zeq::json::Value& path = move["path"];
    EXPECT_STREQ(path["type"].GetString(), "rotate");
    // Coordinates are written multiplied by ten, so 1.0 becomes 10.0, and loading divides them
    // again. Angles are not scaled.
    EXPECT_DOUBLE_EQ(path["start"][0].GetDouble(), 10.0);
    EXPECT_NEAR(path["end"][1].GetDouble(), 10.0, 1e-4);
    EXPECT_DOUBLE_EQ(path["angle"].GetDouble(), 90.0);
    EXPECT_DOUBLE_EQ(move["positionBegin"][0].GetDouble(), 10.0);
    EXPECT_EQ(move["positionBegin"].Size(), 2u);

    MORotate back;
    back.LoadJson(move);
    EXPECT_EQ(back.GetSubset(), 1);
    EXPECT_EQ(back.GetCounts(), 4);
    EXPECT_FLOAT_EQ(back.GetAngle(), 90.0f);
    EXPECT_EQ(back.GetCenter1(), VECTOR2(0.0f, 0.0f));
    ExpectNear(VECTOR3(back.GetEnd()), 0.0f, 1.0f, 1e-5f);

    // A path with damaged members keeps what it cannot read.
    zeq::json::Document damaged;
    // The start, the first centre and the angle have the wrong type or size and are passed over
    // one by one, without giving up on the rest of the path.
    damaged.Parse(R"({"positionBegin": [20, 0], "path": {"type": "rotate", "start": "x", "center1": [10],
                      "center2": [0, 0], "angle": "ninety"}})");
    MORotate kept = QuarterTurn();
    kept.LoadJson(damaged);
    EXPECT_FLOAT_EQ(kept.GetAngle(), 90.0f);
    // With "start" unreadable, the start comes from positionBegin: 20 / 10 = 2.
    EXPECT_EQ(kept.GetStart(), VECTOR2(2.0f, 0.0f));
}

std::string WriteTyped(const MotionObject& mo)
{
    // The inner scope ends the archive before the text is taken, so that whatever it writes on
    // closing is part of the result.
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        mo.SaveTyped(*ar);
    }
    return out.str();
}

std::shared_ptr<MotionObject> ReadTyped(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    // The record names its own kind, so the caller gets a base pointer and casts it to the class
    // it expects.
    return MotionObject::LoadThisMO(*ar);
}

TEST(MORotate, ArchiveRoundTrip)
{
    MORotate r = QuarterTurn();
    r.SetSubset(2);
    r.SetCounts(6);
    r.SetPercentOfSet(0.75f);
    r.SetStepMultiplier(2.0f);
    r.SetSubhold(true);
    r.SetCenterFollowsStart(true);
    auto back = std::dynamic_pointer_cast<MORotate>(ReadTyped(WriteTyped(r)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetCenter1(), r.GetCenter1());
    EXPECT_EQ(back->GetCenter2(), r.GetCenter2());
    EXPECT_EQ(back->GetStart(), r.GetStart());
    EXPECT_EQ(back->GetEnd(), r.GetEnd());
    EXPECT_FLOAT_EQ(back->GetAngle(), 90.0f);
    EXPECT_TRUE(back->GetCenterFollowsStart());
    EXPECT_EQ(back->GetSubset(), 2);
    EXPECT_EQ(back->GetCounts(), 6);
    EXPECT_FLOAT_EQ(back->GetPercentOfSet(), 0.75f);
    EXPECT_FLOAT_EQ(back->GetStepMultiplier(), 2.0f);
    EXPECT_TRUE(back->IsSubhold());
    EXPECT_EQ(back->GetPointCount(), 51);
}

TEST(MORotate, RecordsOfEveryBaseVersion)
{
    struct Case
    {
        const char* file;
        float stepMultiplier;
        bool isSubhold;
    };
    // Records up to v2 yield the step multiplier 1, those from v3 on yield 2, and v4 is the one
    // that yields a subhold.
    for (const Case& c : {Case{"rotate-base-v0.txt", 1.0f, false}, Case{"rotate-base-v1.txt", 1.0f, false},
                          Case{"rotate-base-v2.txt", 1.0f, false}, Case{"rotate-base-v3.txt", 2.0f, false},
                          Case{"rotate-base-v4.txt", 2.0f, true}})
    {
        SCOPED_TRACE(c.file);
        auto back = std::dynamic_pointer_cast<MORotate>(ReadTyped(ReadFixture(c.file)));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetSubset(), 2);
        EXPECT_EQ(back->GetCounts(), 6);
        EXPECT_FLOAT_EQ(back->GetPercentOfSet(), 0.5f);
        EXPECT_FLOAT_EQ(back->GetStepMultiplier(), c.stepMultiplier);
        EXPECT_EQ(back->IsSubhold(), c.isSubhold);
        EXPECT_TRUE(back->GetCenterFollowsStart());
        // The stored end, length and reserved vectors give way to the recalculated arc.
        ExpectNear(VECTOR3(back->GetEnd()), 0.0f, 1.0f, 1e-5f);
        EXPECT_NEAR(back->GetLength(), 1.5707f, 1e-4f);
    }
}

TEST(MORotate, OldRecordsReadWhileASetDataIsTheLoadTarget)
{
    PerformerSetData target(nullptr);
    // The load target is shared by all motions and points at a local object here. It has to be
    // cleared before this test ends, or later loads would find a dangling pointer.
    MotionObject::SetLoadTarget(&target);
    std::shared_ptr<MotionObject> v0, v1;
    // Catching the exception here lets the test go on to clear the target even when a read fails.
    EXPECT_NO_THROW(v0 = ReadTyped(ReadFixture("rotate-base-v0.txt")));
    EXPECT_NO_THROW(v1 = ReadTyped(ReadFixture("rotate-base-v1.txt")));
    MotionObject::SetLoadTarget(nullptr);
    EXPECT_EQ(MotionObject::GetLoadTarget(), nullptr);
    ASSERT_TRUE(v0 && v1);
    EXPECT_EQ(v1->GetSubset(), 2);
    EXPECT_EQ(v1->GetCounts(), 6);
}

TEST(MORotate, LegacyLayoutBeforeDrillVersion09)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // The drill version belongs to a singleton and decides which layout a read expects. It is put
    // back straight after the read, before an assertion can leave the test with 0.8 still set.
    const float saved = sets->GetDrillVersion();
    sets->SetDrillVersion(0.8f);
    std::shared_ptr<MotionObject> back;
    EXPECT_NO_THROW(back = ReadTyped(ReadFixture("rotate-legacy-before-0.9.txt")));
    sets->SetDrillVersion(saved);
    auto rotate = std::dynamic_pointer_cast<MORotate>(back);
    ASSERT_TRUE(rotate);
    EXPECT_EQ(rotate->GetSubset(), 2);
    EXPECT_EQ(rotate->GetCounts(), 6);
    EXPECT_FLOAT_EQ(rotate->GetPercentOfSet(), 0.5f);
    EXPECT_FLOAT_EQ(rotate->GetStepMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(rotate->GetAngle(), 90.0f);
    ExpectNear(VECTOR3(rotate->GetEnd()), 0.0f, 1.0f, 1e-5f);
}

TEST(MORotate, TruncatedRecordIsAnArchiveError)
{
    // A record that breaks off must raise the archive's own exception and not come back as a
    // half-filled motion.
    EXPECT_THROW(ReadTyped(ReadFixture("rotate-truncated.txt")), boost::archive::archive_exception);
}
} // namespace rotate_test
