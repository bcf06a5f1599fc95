/*
 * Checks how a block form fills its outline with a grid of dots, and how that grid reacts to
 * options, rotation, flips, drags and storage. The usual block is 2 by 1 units with intervals of 4
 * paces, or 0.75 units, which gives three columns of two dots. Expected points are listed in dot
 * order, so the comparisons cover the numbering of the dots as well as their places. Where a test
 * changes grid options, it calls FindDots before it reads the dots.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "forms/Dot.h"
#include "forms/FormBlock.h"
#include "forms/FormTestSupport.h"
#include "foundation/Bezier.h"
#include "support/TestSupport.h"

namespace form_block_test
{
using form_test::IdentitySnap;
using form_test::MakeBlock;

std::vector<VECTOR3> DotsOf(const Form& form)
{
    std::vector<VECTOR3> points;
    for (const Dot* dot : form.GetDots())
        points.push_back(dot->GetPositionVector());
    return points;
}

// Compares x and y in order and ignores z. The size check comes first because the loop indexes
// both lists; when it fails it leaves this helper only, and the calling test goes on.
void ExpectPoints(const std::vector<VECTOR3>& actual, const std::vector<VECTOR2>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].v[0], expected[i].v[0], 1e-4f) << what << " dot " << i;
        EXPECT_NEAR(actual[i].v[1], expected[i].v[1], 1e-4f) << what << " dot " << i;
    }
}

struct GridCase
{
    const char* name;
    float width;
    // Changes the options of a freshly made block before its grid is laid out; an empty function
    // tests the defaults.
    std::function<void(FormBlock&)> setUp;
    std::vector<VECTOR2> expected;
};

TEST(FormBlock, GridTable)
{
    // A rectangle from (0, 0), intervals of 4 paces (0.75 units).
    const std::vector<GridCase> cases = {
        {"column order", 2.0f, [](FormBlock& b) { b.SetAlternate(false); },
         {{0, 0}, {0, 0.75f}, {0.75f, 0}, {0.75f, 0.75f}, {1.5f, 0}, {1.5f, 0.75f}}},
        {"alternate", 2.0f, [](FormBlock&) {},
         {{0, 0}, {0, 0.75f}, {0.75f, 0.75f}, {0.75f, 0}, {1.5f, 0}, {1.5f, 0.75f}}},
        {"window", 2.0f,
         [](FormBlock& b) {
             // Alternating is on by default, so it is turned off here to show the window alone.
             // The second column is shifted up by half an interval, to 0.375; its next dot would
             // lie at 1.125, above the top edge at 1, so this column has a single dot.
             b.SetAlternate(false);
             b.SetWindow(true);
         },
         {{0, 0}, {0, 0.75f}, {0.75f, 0.375f}, {1.5f, 0}, {1.5f, 0.75f}}},
        {"top-right start, rows", 2.0f,
         [](FormBlock& b) {
             // Alignment 0 fills row by row. From the corner (2, 1) the steps of 0.75 run left and
             // down: x takes 2, 1.25 and 0.5, then y drops to 0.25.
             b.SetAlternate(false);
             b.SetAlignment(0);
             b.SetStartCorner(FormBlock::kCornerRight, FormBlock::kCornerTop);
         },
         {{2, 1}, {1.25f, 1}, {0.5f, 1}, {2, 0.25f}, {1.25f, 0.25f}, {0.5f, 0.25f}}},
        {"tolerance line", 1.49f, [](FormBlock& b) { b.SetAlternate(false); },
         {{0, 0}, {0, 0.75f}, {0.75f, 0}, {0.75f, 0.75f}, {1.5f, 0}, {1.5f, 0.75f}}},
    };
    for (const GridCase& c : cases)
    {
        // In the "tolerance line" case the width of 1.49 ends just short of the third column at
        // 1.5, and that column is still kept.
        auto block = MakeBlock(0.0f, 0.0f, c.width, 1.0f, 4.0f);
        c.setUp(*block);
        block->FindDots();
        ExpectPoints(DotsOf(*block), c.expected, c.name);
        EXPECT_EQ(block->GetNumDots(), block->GetDotCount()) << c.name;
    }
}

TEST(FormBlock, RotatedAndFlippedGrids)
{
    auto plain = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    const std::vector<VECTOR3> unrotated = DotsOf(*plain);

    // Rotated: the same grid turned by the handle's angle about its centre.
    auto rotated = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    rotated->Rotate(30.0);
    rotated->FindDots();
    std::vector<VECTOR2> turned;
    // Half of the 2 by 1 size. The points are moved to this centre, turned and moved back, so the
    // dot order stays that of the unrotated grid.
    const VECTOR2 centre(1.0f, 0.5f);
    for (const VECTOR3& p : unrotated)
        turned.push_back((VECTOR2(p.v[0], p.v[1]) - centre).Rotate(30.0) + centre);
    ExpectPoints(DotsOf(*rotated), turned, "rotated");

    // Flipped along x: the mirror image in the same order, the corner on the other side.
    auto flipped = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    // A null pivot mirrors the block about its own middle, so x becomes 2 - x: the column at 0.75
    // goes to 1.25.
    flipped->Flip(0, nullptr);
    EXPECT_TRUE(flipped->IsFlipped(0));
    EXPECT_EQ(flipped->GetStartCorner(0), FormBlock::kCornerRight);
    flipped->FindDots();
    std::vector<VECTOR2> mirrored;
    for (const VECTOR3& p : unrotated)
        mirrored.emplace_back(2.0f - p.v[0], p.v[1]);
    ExpectPoints(DotsOf(*flipped), mirrored, "flipped");
    // Checked again after the rebuild: FindDots must not swap the corner a second time.
    EXPECT_EQ(flipped->GetStartCorner(0), FormBlock::kCornerRight);

    // A second flip on the same axis cancels the first, so the flag, the corner and the dots all
    // return.
    flipped->Flip(0, nullptr);
    flipped->FindDots();
    EXPECT_FALSE(flipped->IsFlipped(0));
    EXPECT_EQ(flipped->GetStartCorner(0), FormBlock::kCornerLeft);
    std::vector<VECTOR2> original;
    for (const VECTOR3& p : unrotated)
        original.emplace_back(p.v[0], p.v[1]);
    ExpectPoints(DotsOf(*flipped), original, "flipped back");
}

TEST(FormBlock, DegenerateOutlines)
{
    // Fewer than two nodes: the dots stay.
    auto bare = std::make_shared<FormBlock>(3.0f);
    bare->AddFirstDot(VECTOR3());
    bare->FindDots();
    EXPECT_EQ(bare->GetDotCount(), 1);

    // Too thin for any grid point: one dot on the first node.
    auto thin = MakeBlock(0.0f, 0.0f, 2.0f, 0.0f, 4.0f);
    thin->SetWindow(true);
    thin->SetAlignment(0);
    thin->SetStartCorner(FormBlock::kCornerLeft, FormBlock::kCornerTop);
    thin->FindDots();
    EXPECT_GE(thin->GetDotCount(), 1);
}

TEST(FormBlock, IntervalsAndGridAreBounded)
{
    auto block = MakeBlock(0.0f, 0.0f, 30.0f, 30.0f, 4.0f);
    // The two values are handled differently: a positive one that is too small is raised to the
    // minimum, while a negative one is ignored and the old 4 stays.
    block->SetIntervals(0.0001f, -5.0f);
    EXPECT_FLOAT_EQ(block->GetInterval(0), Form::kMinInterval);
    EXPECT_FLOAT_EQ(block->GetInterval(1), 4.0f);
    block->SetIntervals(Form::kMinInterval, Form::kMinInterval);
    EXPECT_LE(block->GetDotCount(), Form::kMaxDots);

    // At 0.75 units a step, an outline of this size would need about 1e30 steps per side, far
    // beyond the range of an int, so the dot cap has to hold for such sizes too.
    auto huge = MakeBlock(-1e30f, -1e30f, 1e30f, 1e30f, 4.0f);
    EXPECT_LE(huge->GetDotCount(), Form::kMaxDots);
}

TEST(FormBlock, ExpandingScalesTheIntervals)
{
    auto block = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    // The widget is brought in line with the outline before the drag, since the drag is measured
    // against it.
    block->UpdateWidgets(true);
    block->DragExpandWidget(VECTOR3(4.0f, 2.0f, 0.0f), 905);
    // Going from 2 by 1 to 4 by 2 doubles both sides, so the intervals go from 4 to 8 and the grid
    // keeps its shape.
    EXPECT_NEAR(block->GetInterval(0), 8.0f, 1e-4f);
    EXPECT_NEAR(block->GetInterval(1), 8.0f, 1e-4f);
    EXPECT_EQ(*block->GetOutline()->GetNodePosition(2), VECTOR3(4.0f, 2.0f, 0.0f));

    block->UpdateWidgets(true);
    // Dragging onto the opposite corner shrinks the block to nothing; the intervals stop at the
    // minimum instead of reaching zero.
    block->DragExpandWidget(VECTOR3(0.0f, 0.0f, 0.0f), 905);
    EXPECT_FLOAT_EQ(block->GetInterval(0), Form::kMinInterval);
    EXPECT_FLOAT_EQ(block->GetInterval(1), Form::kMinInterval);
}

TEST(FormBlock, DraggingAClosingNodeMovesItsPartner)
{
    IdentitySnap snap;
    auto block = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    // The outline has five nodes, and nodes 0 and 4 share one point to close it. Dragging either
    // has to move both, or the outline would come open.
    const int first[] = {0, 0, Bezier::kPickNode, 0};
    block->DragPickedPoint(-0.5, -0.5, 4, first);
    // Fetched once: the later drags change this same path, so their results are read through it.
    const auto outline = block->GetOutline();
    EXPECT_EQ(*outline->GetNodePosition(0), VECTOR3(-0.5f, -0.5f, 0.0f));
    EXPECT_EQ(*outline->GetNodePosition(4), VECTOR3(-0.5f, -0.5f, 0.0f));

    const int last[] = {0, 0, Bezier::kPickNode, 4};
    block->DragPickedPoint(0.0, 0.0, 4, last);
    EXPECT_EQ(*outline->GetNodePosition(0), VECTOR3(0.0f, 0.0f, 0.0f));

    const int middle[] = {0, 0, Bezier::kPickNode, 2};
    block->DragPickedPoint(3.0, 1.0, 4, middle);
    EXPECT_EQ(*outline->GetNodePosition(2), VECTOR3(3.0f, 1.0f, 0.0f));
    // The neighbours stay where they were, so the outline need not remain a rectangle.
    EXPECT_EQ(*outline->GetNodePosition(1), VECTOR3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(*outline->GetNodePosition(3), VECTOR3(2.0f, 0.0f, 0.0f));
}

TEST(FormBlock, JsonRoundTripAndNames)
{
    auto block = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    block->SetStartCorner(FormBlock::kCornerRight, FormBlock::kCornerTop);
    block->SetAlignment(0);
    block->SetWindow(true);
    // Flipping along y turns the top corner set above into the bottom one, which is why the text
    // must say "bottomRight".
    block->Flip(1, nullptr);
    block->FindDots();
    const std::string text = form_test::EmitJson(*block);
    EXPECT_NE(text.find("\"startingCorner\":\"bottomRight\""), std::string::npos) << text;
    auto read = std::dynamic_pointer_cast<FormBlock>(form_test::ImportJson(text));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetStartCorner(0), FormBlock::kCornerRight);
    EXPECT_EQ(read->GetStartCorner(1), FormBlock::kCornerBottom);
    EXPECT_EQ(read->GetAlignment(), 0);
    EXPECT_TRUE(read->GetWindow());
    EXPECT_TRUE(read->IsFlipped(1));
    ExpectPoints(DotsOf(*read), [&] {
        std::vector<VECTOR2> v;
        for (const VECTOR3& p : DotsOf(*block))
            v.emplace_back(p.v[0], p.v[1]);
        return v;
    }(), "json");

    // Exact names only.
    auto other = std::dynamic_pointer_cast<FormBlock>(form_test::ImportJson(
        R"({"type":"block","startingCorner":"TopRight","alignment":"Horizontal","intervals":[0.00001,1e300]})"));
    // Names in the wrong case leave the defaults: left corner and alignment 1. The interval 1e300
    // doesn't fit a float and falls back to 3, while the tiny one is raised to the minimum.
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetStartCorner(0), FormBlock::kCornerLeft);
    EXPECT_EQ(other->GetAlignment(), 1);
    EXPECT_FLOAT_EQ(other->GetInterval(0), Form::kMinInterval);
    EXPECT_FLOAT_EQ(other->GetInterval(1), 3.0f);
}

TEST(FormBlock, ArchiveRoundTrip)
{
    auto block = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    block->Flip(0, nullptr);
    const auto read = std::dynamic_pointer_cast<FormBlock>(form_test::LoadFromText(form_test::SaveToText(*block)));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsFlipped(0));
    EXPECT_EQ(read->GetInterval(0), 4.0f);
    EXPECT_EQ(read->GetOutline()->GetNodeCount(), 5);
    EXPECT_EQ(read->GetNumDots(), block->GetDotCount());
    ASSERT_EQ(read->GetDotCount(), block->GetDotCount());
    // Exact equality, with no tolerance for the stored positions.
    for (int i = 0; i < read->GetDotCount(); ++i)
        EXPECT_EQ(read->GetDot(i)->GetPositionVector(), block->GetDot(i)->GetPositionVector());
}
} // namespace form_block_test
