/*
 * Checks what the kinds of outline form share: creation by kind, the JSON they write, their locks,
 * copying and looks. Most tests create forms by kind or directly, change them through the common
 * interface and compare the result with a table or with a copy read back. The order of JSON
 * members counts as part of the file format and is compared exactly. Kinds differ in which locks
 * they keep, and the tables and conditions here spell out those differences.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "forms/FormOutline.h"
#include "forms/FormTestSupport.h"
#include "support/TestSupport.h"

namespace form_outline_test
{
// Keeps the order in which the members are stored, so comparing two lists checks order as well as
// presence. The names are copied into strings and do not depend on the document afterwards.
std::vector<std::string> MemberNames(const zeq::json::Value& object)
{
    std::vector<std::string> names;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it)
        names.emplace_back(it->name.GetString());
    return names;
}

// Each kind writes its members in the order the drill files have always had; the locks go into
// the base's "tremolan" object.
TEST(FormOutline, JsonMembersKeepTheirOrder)
{
    // Members that every kind writes first, with "type" closing the block; the kind's own members
    // follow it.
    const std::vector<std::string> base{"id", "labelPosition", "rotationAngle", "tremolan", "dots", "type"};
    struct Case
    {
        int kind;
        // What the kind appends after the shared members; the clone adds nothing.
        std::vector<std::string> own;
        std::vector<std::string> tremolan;
    };
    // Line, circle and arc can lock their length and write that lock too. Bezier and block stop
    // after the interval lock, and the clone writes no locks at all.
    const std::vector<std::string> allLocks{"notifyPerformerOnDelete", "numDotsIsLocked", "intervalIsLocked",
                                            "lengthIsLocked"};
    const std::vector<std::string> twoLocks{"notifyPerformerOnDelete", "numDotsIsLocked", "intervalIsLocked"};
    for (const Case& c :
         {Case{Form::kKindLine, {"points", "interval", "numDots"}, allLocks},
          Case{Form::kKindCircle, {"points", "interval", "numDots", "numVertices"}, allLocks},
          Case{Form::kKindArc, {"points", "interval", "numDots", "numVertices"}, allLocks},
          Case{Form::kKindBezier, {"interval", "numDots", "bezier"}, twoLocks},
          Case{Form::kKindBlock,
               {"intervals", "numDots", "alternate", "window", "alignment", "startingCorner", "flippedHorizontal",
                "flippedVertical", "bezier"},
               twoLocks},
          Case{Form::kKindClone, {}, {"notifyPerformerOnDelete"}}})
    {
        std::shared_ptr<FormOutline> form = FormOutline::Create(c.kind);
        ASSERT_TRUE(form) << c.kind;
        zeq::json::Document document;
        // Fills the document itself as the form's object, with memory from the document's own
        // allocator, so the values remain valid as long as the document does.
        form->EmitJsonRapid(document, document.GetAllocator());
        // Starts as a copy of the shared list, which has to stay unchanged for the next kind.
        std::vector<std::string> expected = base;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(MemberNames(document), expected) << FormOutline::TypeName(c.kind);
        EXPECT_EQ(MemberNames(document["tremolan"]), c.tremolan) << FormOutline::TypeName(c.kind);
        // The type text written must match TypeName for the kind, since it is what tells a reader
        // which form to create.
        EXPECT_EQ(std::string(document["type"].GetString()), FormOutline::TypeName(c.kind));
    }
    // 499 is not a kind. Callers get a null pointer and an empty name, not an exception, so the
    // result of Create has to be checked before use.
    EXPECT_EQ(FormOutline::Create(499), nullptr);
    EXPECT_STREQ(FormOutline::TypeName(499), "");
}

// The locks a kind keeps are set, written and read back; any other id changes nothing.
TEST(FormOutline, LocksRoundTripThroughJson)
{
    for (int kind : {Form::kKindLine, Form::kKindCircle, Form::kKindArc, Form::kKindBezier, Form::kKindBlock})
    {
        std::shared_ptr<FormOutline> form = FormOutline::Create(kind);
        // Count on and interval off are the reverse of a new line's defaults, so a lock lost in
        // writing or reading would show up after the round trip.
        form->SetLock(Form::kLockNumDots, true);
        form->SetLock(Form::kLockInterval, false);
        form->SetLock(Form::kLockLength, true);
        // The checks below would fail if this unknown id cleared one of the locks set above.
        form->SetLock(999, false);
        // For the two kinds without a length lock, setting it is ignored, so it reads false both
        // before and after the round trip.
        const bool keepsLength = kind != Form::kKindBezier && kind != Form::kKindBlock;
        EXPECT_TRUE(form->IsNumDotsLocked()) << kind;
        EXPECT_FALSE(form->IsIntervalLocked()) << kind;
        EXPECT_EQ(form->IsLengthLocked(), keepsLength) << kind;
        // The cast returns null if the text is read back as something other than an outline form,
        // which the next line catches.
        const auto read = std::dynamic_pointer_cast<FormOutline>(form_test::ImportJson(form_test::EmitJson(*form)));
        ASSERT_TRUE(read) << kind;
        EXPECT_TRUE(read->IsNumDotsLocked()) << kind;
        EXPECT_FALSE(read->IsIntervalLocked()) << kind;
        EXPECT_EQ(read->IsLengthLocked(), keepsLength) << kind;
    }
}

// Copies and clones carry the kind's points and spacing; a clone never releases the performers
// of the form it was made from.
TEST(FormOutline, ClonesCarryPointsAndSpacing)
{
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(1.0f, 2.0f), 0);
    line->SetPoint(VECTOR2(4.0f, 6.0f), 1);
    line->SetEndPointPlaced(true);
    line->SetInterval(2.0f);
    // Set away from its default so that the copy can be seen to take over locks as well as points
    // and interval.
    line->SetLock(Form::kLockNumDots, true);
    const auto copy = std::dynamic_pointer_cast<FormLine>(line->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPoint(0), VECTOR2(1.0f, 2.0f));
    EXPECT_EQ(copy->GetPoint(1), VECTOR2(4.0f, 6.0f));
    EXPECT_EQ(copy->GetInterval(), line->GetInterval());
    EXPECT_EQ(copy->GetNumDots(), line->GetNumDots());
    EXPECT_TRUE(copy->IsNumDotsLocked());
    EXPECT_FALSE(copy->GetNotifyPerformerOnDelete());
    EXPECT_TRUE(line->GetNotifyPerformerOnDelete());

    // A form of another kind is not copied.
    auto circle = std::make_shared<FormCircle>();
    // CopyFrom accepts any form but takes nothing from one of another kind. The circle's second
    // point is still zero and not the line's (4, 6).
    circle->CopyFrom(*line);
    EXPECT_EQ(circle->GetPoint(1), VECTOR2());
}

// The looks: hovered yellow and wide, selected black, at rest white; the clone's path rests opaque.
TEST(FormOutline, LooksOfTheKinds)
{
    auto line = std::make_shared<FormLine>();
    line->MouseEnter(0, nullptr);
    EXPECT_EQ(line->GetState(), Form::kStateHover);
    EXPECT_EQ(line->GetColour(), VECTOR4(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(line->GetLineWidth(), 3.0f);
    line->MouseLeave(0);
    EXPECT_EQ(line->GetColour(), VECTOR4(1.0f, 1.0f, 1.0f, 0.5f));
    line->BeginDotSelection();
    EXPECT_EQ(line->GetColour(), VECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    // Ending the dot selection gives opaque white because this line is not selected. It differs
    // from the half transparent white that remains when the mouse leaves.
    line->EndDotSelection();
    EXPECT_EQ(line->GetColour(), VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));

    auto clone = std::make_shared<FormClone>();
    // The clone passes its look on to the path it holds, so the colour is read from that path.
    clone->Highlight();
    EXPECT_EQ(clone->GetClonePath()->GetColour(), VECTOR4(1.0f, 1.0f, 0.0f, 1.0f));
    clone->Deselect();
    EXPECT_EQ(clone->GetClonePath()->GetColour(), VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
    auto curve = std::make_shared<FormBezier>();
    // A curve also draws through a path, but its path rests half transparent like a line, in
    // contrast to the clone's.
    curve->Deselect();
    EXPECT_EQ(curve->GetPath()->GetColour(), VECTOR4(1.0f, 1.0f, 1.0f, 0.5f));
}
} // namespace form_outline_test
