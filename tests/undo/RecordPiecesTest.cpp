#include "platform/Archive.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "drill/PerformerSetData.h"
#include "drill/SetCommands.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "ensemble/MotionControl.h"
#include "foundation/Bezier.h"
#include "foundation/BezierSegment.h"
#include "undo/KeptMotion.h"
#include "undo/RecordPieces.h"
#include "undo/UndoTestSupport.h"

namespace record_pieces_test
{
using zeq::undo::Piece;
using zeq::undo::PieceKind;
using zeq::undo::PieceRefs;
using zeq::undo::Pieces;

// A curve through three places (two curved segments, each with its samples) and a hold.
MotionControl::MotionList CurveAndHold(float x)
{
    auto curve = std::make_shared<MOBezier>();
    curve->SetStartPoint(VECTOR3(x, 0, 0));
    curve->SetEndPoint(VECTOR3(x + 4, 1, 0));
    curve->GetBezier()->AddNode(VECTOR3(x + 6, 3, 0));
    curve->GetBezier()->SetAllSegmentTypes(BezierPart::kCurved);
    curve->Recalculate();
    curve->SetCounts(6);
    auto hold = std::make_shared<MOBezier>();
    hold->SetStartPoint(VECTOR3(x + 6, 3, 0));
    hold->SetEndPoint(VECTOR3(x + 6, 3, 0));
    hold->SetCounts(2);
    hold->SetSubhold(true);
    return {curve, hold};
}

// Where the objects take the performer, at 41 places along each, and how long they are.
std::vector<float> Course(const MotionControl::MotionList& objects)
{
    std::vector<float> course;
    for (const auto& object : objects)
    {
        course.push_back(object->GetLength());
        for (int i = 0; i <= 40; ++i)
        {
            VECTOR3 at;
            object->GetPointAt(at, static_cast<float>(i) / 40.0f);
            course.insert(course.end(), {at.v[0], at.v[1], at.v[2]});
        }
    }
    return course;
}

PieceRefs Refs(const Pieces& pieces)
{
    PieceRefs refs;
    for (const auto& [key, piece] : pieces)
        refs.emplace_back(key, &piece);
    return refs;
}

TEST(RecordPieces, ARecordPutTogetherHoldsCopiesTheDrillMayChangeWithoutReachingThePieces)
{
    PerformerSetData source;
    source.GetMotionControl()->SetMotionObjects(CurveAndHold(0));
    source.GetMotionControl()->CalculatePercentOfSet(8);
    const std::vector<float> before = Course(source.GetMotionControl()->GetMotionObjects());
    zeq::undo::ShapeWriter shapes;
    Pieces pieces;
    zeq::undo::TakeApart(source, 2, false, true, shapes, pieces);
    std::sort(pieces.begin(), pieces.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

    PerformerSetData first;
    ASSERT_TRUE(zeq::undo::PutTogether(first, Refs(pieces), false, 8));
    EXPECT_EQ(Course(first.GetMotionControl()->GetMotionObjects()), before);
    // The drill changes its objects in place, as a drag of a node does.
    for (const auto& object : first.GetMotionControl()->GetMotionObjects())
        object->SetEndPoint(VECTOR3(9, 9, 0));

    std::vector<std::shared_ptr<const MotionObject>> bodies;
    for (const auto& [key, piece] : pieces)
        if (key.kind == PieceKind::MoveBody)
            bodies.push_back(piece.body);
    ASSERT_EQ(bodies.size(), 2u);
    MotionControl::MotionList held;
    for (const auto& body : bodies)
        held.push_back(body->Clone());
    EXPECT_EQ(Course(held), before) << "the pieces hold what they were taken from";
    PerformerSetData second;
    ASSERT_TRUE(zeq::undo::PutTogether(second, Refs(pieces), false, 8));
    EXPECT_EQ(Course(second.GetMotionControl()->GetMotionObjects()), before);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_NE(second.GetMotionControl()->GetMotionObjects()[i], first.GetMotionControl()->GetMotionObjects()[i]);
        EXPECT_NE(second.GetMotionControl()->GetMotionObjects()[i].get(), bodies[i].get());
    }
}

TEST(RecordPieces, KeptPiecesHoldCurvesWithoutSamplesAndPutTogetherGivesBackTheSameCourse)
{
    PerformerSetData source;
    source.GetMotionControl()->SetMotionObjects(CurveAndHold(1.5f));
    source.GetMotionControl()->CalculatePercentOfSet(8);
    zeq::undo::ShapeWriter shapes;
    Pieces pieces;
    zeq::undo::TakeApart(source, 3, false, true, shapes, pieces);
    Pieces kept;
    for (const auto& [key, piece] : pieces)
        kept.emplace_back(key, zeq::undo::Kept(piece));

    for (const auto& [key, piece] : kept)
        if (const auto* curve = dynamic_cast<const MOBezier*>(piece.body.get()))
            for (int i = 0; i + 1 < curve->GetBezier()->GetNodeCount(); ++i)
                EXPECT_TRUE(curve->GetBezier()->GetSegment(i)->GetSamples().empty());
    PerformerSetData back;
    ASSERT_TRUE(zeq::undo::PutTogether(back, Refs(kept), false, 8));
    EXPECT_EQ(Course(back.GetMotionControl()->GetMotionObjects()), Course(source.GetMotionControl()->GetMotionObjects()));
    const auto& curve = dynamic_cast<const MOBezier&>(*back.GetMotionControl()->GetMotionObjects().front());
    EXPECT_EQ(curve.GetBezier()->GetSegment(0)->GetSamples().size(), static_cast<size_t>(BezierSegment::kSampleCount));
}

// A piece taken with a copy has the hash of what it was taken from (that of the piece taken without
// one), also when it works the hash out later: whatever the drill does to its objects afterwards,
// in the copy a difference keeps, and for a rotation whose copy works its end out anew (a start set
// after its centres leaves it otherwise), so that the copy's hash is not the rotation's.
TEST(RecordPieces, PiecesTakenWithCopiesHashAsTheObjectsTheyWereTakenFrom)
{
    PerformerSetData source;
    MotionControl::MotionList objects = CurveAndHold(0);
    auto rotate = std::make_shared<MORotate>();
    rotate->SetAngle(120.0f);
    rotate->SetCenters(VECTOR3(7, 3, 0), VECTOR3(7, 4, 0));
    rotate->SetStartPoint(VECTOR3(6, 3, 0));
    rotate->SetSubset(1);
    objects.push_back(rotate);
    source.GetMotionControl()->SetMotionObjects(objects);
    source.GetMotionControl()->CalculatePercentOfSet(8);
    zeq::undo::ShapeWriter shapes;
    ASSERT_NE(shapes.HashOfShape(*rotate->Clone()), shapes.HashOfShape(*rotate)) << "the rotation's copy differs";

    Pieces hashed;
    Pieces copied;
    Pieces hashedLater;
    zeq::undo::TakeApart(source, 2, false, false, shapes, hashed);
    zeq::undo::TakeApart(source, 2, false, true, shapes, copied);
    zeq::undo::TakeApart(source, 2, false, true, shapes, hashedLater, true);
    for (const auto& object : source.GetMotionControl()->GetMotionObjects())
        object->SetEndPoint(VECTOR3(9, 9, 0));
    ASSERT_EQ(hashed.size(), copied.size());
    ASSERT_EQ(hashed.size(), hashedLater.size());
    int bodies = 0;
    for (size_t i = 0; i < hashed.size(); ++i)
    {
        ASSERT_EQ(hashed[i].first, hashedLater[i].first);
        bodies += hashed[i].first.kind == PieceKind::MoveBody ? 1 : 0;
        EXPECT_EQ(copied[i].second.Hash(), hashed[i].second.Hash()) << i;
        EXPECT_EQ(zeq::undo::Kept(hashedLater[i].second).Hash(), hashed[i].second.Hash()) << i;
        EXPECT_EQ(hashedLater[i].second.Hash(), hashed[i].second.Hash()) << i;
    }
    EXPECT_EQ(bodies, 3);
}

// A record put together from pieces that lack one kind keeps its own of that kind where a record
// always has one (its dot, its entries, its motion objects) and has none where it may have none
// (count objects).
TEST(RecordPieces, PiecesThatLackAKindLeaveTheRecordItsOwnWhereItAlwaysHasOne)
{
    PerformerSetData from;
    from.GetMotionControl()->SetMotionObjects(CurveAndHold(0));
    from.GetMotionControl()->CalculatePercentOfSet(8);
    VECTOR3 fromDot(1, 2, 0);
    from.GetDot().SetVector(fromDot);
    from.SetFormName("Form 1 Set 2 Subset 0", 0);
    zeq::undo::ShapeWriter shapes;
    Pieces pieces;
    zeq::undo::TakeApart(from, 2, false, true, shapes, pieces);

    struct Case
    {
        const char* what;
        std::vector<PieceKind> left;
        std::function<void(const PerformerSetData& into)> check;
    };
    const std::vector<Case> cases = {
        {"the dot", {PieceKind::Dot}, [](const PerformerSetData& into) { EXPECT_EQ(into.GetDot().GetVector(), VECTOR3(5, 5, 0)); }},
        {"the entries",
         {PieceKind::EntryForm, PieceKind::EntryGroups, PieceKind::EntryLabel},
         [](const PerformerSetData& into)
         {
             ASSERT_EQ(into.GetNumSubsets(), 1);
             EXPECT_EQ(into.GetSubsets().front().GetFormName(), "Form 3 Set 2 Subset 0");
         }},
        {"the motion objects",
         {PieceKind::MoveBody, PieceKind::MoveCounts, PieceKind::MoveMultiplier, PieceKind::MovePercent},
         [](const PerformerSetData& into)
         { EXPECT_EQ(Course(into.GetMotionControl()->GetMotionObjects()), Course(CurveAndHold(7))); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PerformerSetData into;
        into.GetMotionControl()->SetMotionObjects(CurveAndHold(7));
        VECTOR3 intoDot(5, 5, 0);
        into.GetDot().SetVector(intoDot);
        into.SetFormName("Form 3 Set 2 Subset 0", 0);
        PieceRefs refs;
        for (const auto& [key, piece] : pieces)
            if (std::find(c.left.begin(), c.left.end(), key.kind) == c.left.end())
                refs.emplace_back(key, &piece);
        EXPECT_FALSE(zeq::undo::PutTogether(into, refs, false, 8));
        c.check(into);
        if (std::find(c.left.begin(), c.left.end(), PieceKind::Dot) == c.left.end())
            EXPECT_EQ(into.GetDot().GetVector(), fromDot);
    }
}

using UndoRecords = undo_test::UndoDrill;

// Undo and redo give back the history's own copies: the objects the drill held before a redo took
// the set away are changed afterwards (whoever may still hold them), and the next undo gives back
// the set as it was.
TEST_F(UndoRecords, UndoOfDeleteSetGivesBackCurvesAndHoldsExactlyWhateverBecomesOfTheObjectsTheDrillHeld)
{
    auto performer = AddPerformers(1).front();
    performer->SetMotionObjects(2, CurveAndHold(0));
    performer->GetSetData(2)->GetMotionControl()->CalculatePercentOfSet(8);
    const auto objectsOf = [&performer](int set) { return performer->GetSetData(set)->GetMotionControl()->GetMotionObjects(); };
    const std::vector<float> set2 = Course(objectsOf(2));
    const std::vector<float> set3 = Course(objectsOf(3));

    dls->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(SetCommands::DeleteSet());
    const std::vector<float> set2AfterStep = Course(objectsOf(2));
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        history->Undo();
        ASSERT_EQ(Course(objectsOf(2)), set2);
        EXPECT_EQ(Course(objectsOf(3)), set3);
        const MotionControl::MotionList held = objectsOf(2);
        history->Redo();
        EXPECT_EQ(Course(objectsOf(2)), set2AfterStep);
        for (const auto& object : held)
            object->SetEndPoint(VECTOR3(9, 9, 0));
    }
    history->Undo();
    EXPECT_EQ(Course(objectsOf(2)), set2);
    EXPECT_EQ(Course(objectsOf(3)), set3);
}
} // namespace record_pieces_test
