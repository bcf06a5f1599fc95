/*
 * Checks a clone form, which repeats a source path a number of times, each copy shifted by grid
 * offsets and turned about a pivot. The nodes of the resulting clone path are the form's dots, so
 * changing the copies changes the dots, while dropping performers may only fill dots that exist.
 * Offsets count grid divisions, whose size comes from a function shared by all clone forms; the
 * tests that build shifted copies keep a GridSpacing alive for that. The rest covers copies,
 * handle drags and loading of both archive layouts.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "forms/Dot.h"
#include "forms/FormClone.h"
#include "forms/FormPerformerFixture.h"
#include "forms/FormTestSupport.h"
#include "platform/Archive.h"
#include "support/TestSupport.h"

namespace form_clone_test
{
// Minor grid divisions of 1.875 feet on both axes while it lives.
struct GridSpacing
{
    // The function is set on the class, not on one form, so it would stay in force for later
    // tests; the destructor takes it back even when an assertion ends a test early.
    GridSpacing() { FormClone::SetGridSpacingFunction([](int) { return 1.875f; }); }
    ~GridSpacing() { FormClone::SetGridSpacingFunction(nullptr); }
};

// Builds a two-node source from (0, 0) to (1, 0). The number of copies includes the unshifted
// first one, so 3 copies give 6 nodes, and copy i owns nodes 2i and 2i + 1.
std::shared_ptr<FormClone> MakeClone(int copies, int dx, int dy, float degrees)
{
    auto clone = std::make_shared<FormClone>();
    clone->SetName("Form 1 Set 1 Subset 0");
    clone->AddSourcePoint(VECTOR3(0, 0, 0));
    clone->AddSourcePoint(VECTOR3(1, 0, 0));
    clone->SetOffsets(dx, dy);
    clone->SetRotationalOffset(degrees);
    clone->SetNumClones(copies);
    return clone;
}

void ExpectNode(const Bezier& path, int i, float x, float y)
{
    const VECTOR3* p = path.GetNodePosition(i);
    // A missing node comes back as null; stopping here keeps the lines below from reading through
    // it.
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->v[0], x, 1e-5f) << "node " << i;
    EXPECT_NEAR(p->v[1], y, 1e-5f) << "node " << i;
}

// A clone record as the first class version wrote it: the source path as a plain pointer.
struct CloneVersion0Writer
{
    // Not owned: the form must outlive the writer.
    const FormClone* clone = nullptr;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        // Sent as a raw pointer, so Boost writes it as a pointer record rather than a shared_ptr
        // record. The fields after it must keep this order, as the archive holds them by position
        // and not by name.
        const Bezier* source = clone->GetSourcePath().get();
        ar << source;
        ar << clone->GetPivot();
        const int copies = clone->GetNumClones();
        ar << copies;
        const int offsets[2] = {clone->GetOffset(0), clone->GetOffset(1)};
        ar << offsets;
        const float degrees = clone->GetRotationalOffset();
        ar << degrees;
        // The writer isn't derived from Form, so the base part is written as an ordinary object,
        // and it comes last.
        ar << static_cast<const Form&>(*clone);
    }
};
} // namespace form_clone_test

// These macros specialise Boost templates and so have to stand outside the test's namespace.
// Without tracking, the writer leaves no object id of its own in the record and can be saved from
// a local variable.
BOOST_CLASS_VERSION(form_clone_test::CloneVersion0Writer, 0)
BOOST_CLASS_TRACKING(form_clone_test::CloneVersion0Writer, boost::serialization::track_never)

using form_clone_test::ExpectNode;
using form_clone_test::MakeClone;

TEST(FormClone, CopiesAreShiftedThenTurned)
{
    form_clone_test::GridSpacing grid;
    auto clone = MakeClone(3, 0, 2, 0.0f);
    const Bezier& path = *clone->GetClonePath();
    ASSERT_EQ(path.GetNodeCount(), 6);
    for (int i = 0; i < 3; ++i)
    {
        // Two divisions of 1.875 feet are 3.75 feet, or 0.375 units, so the copies lie at y = 0,
        // 0.375 and 0.75.
        ExpectNode(path, 2 * i, 0.0f, 0.375f * i);
        ExpectNode(path, 2 * i + 1, 1.0f, 0.375f * i);
    }
    EXPECT_EQ(clone->GetDotCount(), 6);
    EXPECT_NEAR(clone->GetDot(5)->GetPositionVector().v[1], 0.75f, 1e-5f);

    // The shift comes before the turn: (1, 0) moves to (1, 0.375), and 90 degrees about the origin
    // takes that to (-0.375, 1). In the opposite order it would end at (0, 1.375).
    auto turned = MakeClone(3, 0, 2, 90.0f);
    ExpectNode(*turned->GetClonePath(), 2, -0.375f, 0.0f);
    ExpectNode(*turned->GetClonePath(), 3, -0.375f, 1.0f);
}

TEST(FormClone, FewNodesGiveNoDotsAndEmptySourceBuildsNothing)
{
    form_clone_test::GridSpacing grid;
    FormClone empty;
    // Without source points BuildClones reports false and makes no dots, and the search for an
    // insert range then answers with (0, 0, 100) instead of a dot's position.
    EXPECT_FALSE(empty.BuildClones());
    EXPECT_EQ(empty.GetDotCount(), 0);
    VECTOR3 out;
    EXPECT_EQ(empty.FindInsertRange(out, VECTOR3(), 2), VECTOR3(0, 0, 100));

    auto single = std::make_shared<FormClone>();
    single->AddSourcePoint(VECTOR3(1, 1, 0));
    single->SetNumClones(1);
    EXPECT_EQ(single->GetClonePath()->GetNodeCount(), 1);
    // The first node still gives the form its first dot.
    EXPECT_LE(single->GetDotCount(), 1);
}

TEST(FormClone, FewerCopiesDropTheirDotsAndKeepTheRest)
{
    form_clone_test::GridSpacing grid;
    form_test::RosterFixture roster(2);
    auto clone = MakeClone(3, 0, 2, 0.0f);
    ASSERT_TRUE(clone->PlacePerformerOnDot(roster.ids[0], 1));
    ASSERT_TRUE(clone->PlacePerformerOnDot(roster.ids[1], 5));
    // Two copies need four dots, so dot 5 goes along with its performer, while dot 1 is kept with
    // the one standing on it.
    clone->SetNumClones(2);
    EXPECT_EQ(clone->GetDotCount(), 4);
    EXPECT_EQ(clone->GetDot(1)->GetStoredPerformerName(), roster.ids[0]);
    // An absurd copy count is capped.
    clone->SetNumClones(1 << 30);
    EXPECT_EQ(clone->GetNumClones(), FormClone::kMaxClones);
    // The dots have a cap of their own, since each clone brings as many dots as the source has
    // nodes.
    EXPECT_LE(clone->GetDotCount(), Form::kMaxDots);
}

TEST(FormClone, InsertRangeAndInsertionNeverTakeAnOccupiedDot)
{
    form_clone_test::GridSpacing grid;
    form_test::RosterFixture roster(6);
    auto clone = std::make_shared<FormClone>();
    clone->SetName("Form 1 Set 1 Subset 0");
    for (int i = 0; i < 5; ++i)
        clone->AddSourcePoint(VECTOR3(static_cast<float>(i), 0, 0));
    // Five source nodes in two copies.
    clone->SetNumClones(2); // 10 dots
    ASSERT_EQ(clone->GetDotCount(), 10);
    VECTOR3 out;
    clone->FindInsertRange(out, VECTOR3(-0.1f, 0, 0), 3);
    EXPECT_EQ(clone->GetInsertFirst(), 0);
    EXPECT_EQ(clone->GetInsertLast(), 2);
    ASSERT_TRUE(clone->PlacePerformerOnDot(roster.ids[0], 1));
    clone->FindInsertRange(out, VECTOR3(-0.1f, 0, 0), 3);
    // The range of three now stops at dot 1, where the performer stands.
    EXPECT_EQ(clone->GetInsertLast(), 1);

    // P on dot 3 keeps its dot; the dropped performers take the free dots after the range's start.
    ASSERT_TRUE(clone->PlacePerformerOnDot(roster.ids[1], 3));
    clone->SetInsertRange(2, 4);
    auto group = roster.Group(2, 3);
    // Three performers start at dot 2. Dot 3 is taken and skipped, so they land on 2, 4 and 5,
    // past the end of the range but without a new dot.
    clone->InsertGroup(group.get());
    EXPECT_EQ(clone->GetDotIndexOfPerformer(roster.ids[1]), 3);
    EXPECT_EQ(clone->GetDot(2)->GetStoredPerformerName(), roster.ids[2]);
    EXPECT_EQ(clone->GetDot(4)->GetStoredPerformerName(), roster.ids[3]);
    EXPECT_EQ(clone->GetDot(5)->GetStoredPerformerName(), roster.ids[4]);
    EXPECT_EQ(clone->GetNumPerformers(), 5);
    EXPECT_EQ(clone->GetDotCount(), 10);
}

// The dots are the clone path's nodes: a drop adds none (a rebuild would drop it and the performer
// on it), going round to the first dots, and a performer that finds no free dot stays off the form.
TEST(FormClone, ADropNeverAddsDotsAndARebuildKeepsEveryPerformer)
{
    form_clone_test::GridSpacing grid;
    form_test::RosterFixture roster(6);
    auto clone = MakeClone(2, 0, 2, 0.0f);
    clone->SetName("Form 1 Set 1 Subset 0");
    const int dots = clone->GetDotCount();
    ASSERT_EQ(dots, 4);
    ASSERT_TRUE(clone->PlacePerformerOnDot(roster.ids[0], 2));
    clone->SetInsertRange(3, 3);
    auto group = roster.Group(1, 5);
    // Five performers meet three free dots. They take 3, then go round to 0 and 1; dot 2 is
    // occupied, so the last two are left over.
    clone->InsertGroup(group.get());
    EXPECT_EQ(clone->GetDotCount(), dots);
    EXPECT_EQ(clone->GetDot(3)->GetStoredPerformerName(), roster.ids[1]);
    EXPECT_EQ(clone->GetDot(0)->GetStoredPerformerName(), roster.ids[2]);
    EXPECT_EQ(clone->GetDot(1)->GetStoredPerformerName(), roster.ids[3]);
    EXPECT_EQ(clone->GetDotIndexOfPerformer(roster.ids[4]), -1);
    EXPECT_EQ(clone->GetDotIndexOfPerformer(roster.ids[5]), -1);
    // The leftover performers must not name the form for set 1, subset 0 either, or they would
    // claim a form on which they have no dot.
    for (int left : {4, 5})
        EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerByName(roster.ids[static_cast<size_t>(left)])->GetFormName(1, 0),
                  "");
    // A rebuild lays the dots out from the path again, so a dot without a node behind it would be
    // lost here. The four performers are the one placed first and the three that found room.
    clone->Rebuild();
    EXPECT_EQ(clone->GetDotCount(), dots);
    EXPECT_EQ(clone->GetNumPerformers(), 4);
}

// A copy (an undo step keeps one of a deleted form, say) stands apart from the drill: it keeps the
// names on its dots when those performers no longer name the form, and moves and relabels no one.
TEST(FormClone, ACopyKeepsTheNamesOnItsDotsAndTouchesNoPerformer)
{
    form_clone_test::GridSpacing grid;
    form_test::RosterFixture roster(2);
    auto clone = MakeClone(2, 0, 2, 0.0f);
    ASSERT_TRUE(clone->PlacePerformerOnDot(roster.ids[0], 0));
    ASSERT_TRUE(clone->PlacePerformerOnDot(roster.ids[1], 1));
    // Puts the performers on their dots first, so that the changes below are real departures from
    // the form.
    clone->MoveAllPerformers();
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    std::shared_ptr<Performer> gone = performers->GetPerformerByName(roster.ids[0]);
    std::shared_ptr<Performer> staying = performers->GetPerformerByName(roster.ids[1]);
    // The first has left the form; the second still names it, with a label of its own.
    gone->RemoveForm(1, 0);
    // Far from the dot, so a copy that pulled the performer back would show in the position.
    gone->SetPositionFromVector(VECTOR3(5.0f, 5.0f, 0.0f), 1, 0);
    staying->SetLabel(VECTOR2(1.0f, 0.0f), 7.0f, 1, 0);
    const std::vector<std::string> names = form_test::DotIds(*clone);
    std::shared_ptr<Form> copy = clone->Clone();
    // The copy is copied too, because its names have to be kept without any help from the
    // performers.
    std::shared_ptr<Form> copyOfCopy = copy->Clone();
    EXPECT_EQ(form_test::DotIds(*copy), names);
    EXPECT_EQ(form_test::DotIds(*copyOfCopy), names);
    EXPECT_EQ(gone->GetPositionAtSubset(1, 0), VECTOR3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(staying->GetLabelDirection(1, 0).v[0], 1.0f);
    EXPECT_EQ(staying->GetLabelLength(1, 0), 7.0f);
}

TEST(FormClone, PivotHandlesAndFinish)
{
    form_clone_test::GridSpacing grid;
    form_test::IdentitySnap snap;
    auto clone = MakeClone(2, 0, 2, 90.0f);
    clone->FinishSettingPoints();
    EXPECT_TRUE(clone->IsSelected());
    EXPECT_EQ(clone->GetClonePath()->GetColour(), VECTOR4(0, 0, 0, 1));
    // The handle starts at 0 although the copies are turned by 90 degrees: its angle is separate
    // from the rotational offset.
    EXPECT_EQ(clone->GetRotateWidget().GetAngle(), 0.0);
    // Finishing moves the pivot to the middle of the rotate widget, which is why the drag below
    // takes it back to the origin before checking the nodes.
    EXPECT_EQ(clone->GetPivot(), clone->GetRotateWidget().GetCentre());

    const int pivotNames[] = {0, 0, FormClone::kPickPivot};
    clone->DragPickedPoint(0, 0, 3, pivotNames);
    EXPECT_EQ(clone->GetPivot(), VECTOR2(0, 0));
    ExpectNode(*clone->GetClonePath(), 2, -0.375f, 0.0f);

    // Dragging the centre handle moves the source points and the pivot together.
    const VECTOR2 centre = clone->GetRotateWidget().GetCentre();
    const int centreNames[] = {0, 0, WidgetRotate::kPickName, WidgetRotate::kHandleCentre};
    clone->DragPickedPoint(centre.v[0] + 1, centre.v[1], 4, centreNames);
    EXPECT_NEAR(clone->GetPivot().v[0], 1.0f, 1e-5f);
    ExpectNode(*clone->GetSourcePath(), 0, 1.0f, 0.0f);

    // A rotate drag turns by the pointer's change only, however many events it takes.
    const VECTOR2 c = clone->GetRotateWidget().GetCentre();
    const int turnNames[] = {0, 0, WidgetRotate::kPickName, WidgetRotate::kHandleTurn};
    clone->DragPickedPoint(c.v[0] + 1, c.v[1], 4, turnNames);
    clone->DragPickedPoint(c.v[0] + 1, c.v[1], 4, turnNames);
    // The second event repeats the same pointer position, so it adds nothing; if the turn were
    // added again, the angle would pass 90.
    EXPECT_NEAR(clone->GetRotateWidget().GetAngle(), 90.0, 1e-4);
}

TEST(FormClone, ArchiveVersionsAndJson)
{
    form_clone_test::GridSpacing grid;
    auto clone = MakeClone(3, 1, 2, 45.0f);
    clone->SetPivot(VECTOR3(0.5f, 0.5f, 0));
    // Shared by the archive, the old record and the copy. A failed assertion leaves only this
    // lambda, so the remaining checks still run.
    const auto expectSame = [&clone](const std::shared_ptr<Form>& form) {
        auto read = std::dynamic_pointer_cast<FormClone>(form);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetNumClones(), 3);
        EXPECT_EQ(read->GetOffset(0), 1);
        EXPECT_EQ(read->GetOffset(1), 2);
        EXPECT_FLOAT_EQ(read->GetRotationalOffset(), 45.0f);
        EXPECT_EQ(read->GetPivot(), VECTOR2(0.5f, 0.5f));
        ASSERT_EQ(read->GetSourcePath()->GetNodeCount(), 2);
        EXPECT_EQ(read->GetClonePath()->GetNodeCount(), 6);
        EXPECT_EQ(read->GetDotCount(), clone->GetDotCount());
    };
    expectSame(form_test::LoadFromText(form_test::SaveToText(*clone)));

    std::ostringstream old;
    {
        auto ar = zeq::archive::OpenForWriting(old);
        // The kind goes in front of the record, outside the clone's own fields, so that loading
        // can tell which form follows.
        const int kind = Form::kKindClone;
        *ar << kind;
        const form_clone_test::CloneVersion0Writer writer{clone.get()};
        *ar << writer;
    }
    // The archive object was destroyed with the block above, so its output is complete before the
    // text is taken.
    expectSame(form_test::LoadFromText(old.str()));

    // JSON keeps the dots and the base members only.
    auto fromJson = std::dynamic_pointer_cast<FormClone>(form_test::ImportJson(form_test::EmitJson(*clone)));
    ASSERT_TRUE(fromJson);
    EXPECT_EQ(fromJson->GetDotCount(), clone->GetDotCount());
    EXPECT_EQ(fromJson->GetSourcePath()->GetNodeCount(), 0);
    // With an empty source path there is nothing to rebuild from, so setting the pivot must leave
    // the dots from the text in place.
    fromJson->SetPivot(VECTOR3(3, 3, 0));
    EXPECT_EQ(fromJson->GetDotCount(), clone->GetDotCount());

    auto copy = std::dynamic_pointer_cast<FormClone>(clone->Clone());
    ASSERT_TRUE(copy);
    // The copy owns a source path of its own, so editing one form's path can't alter the other.
    EXPECT_NE(copy->GetSourcePath(), clone->GetSourcePath());
    EXPECT_FALSE(copy->GetNotifyPerformerOnDelete());
    expectSame(copy);
}
