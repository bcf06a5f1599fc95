/*
 * Drags the corners of a WidgetExpand box and checks that points keep their relative place in it.
 * Drag takes a corner name and an optional list of points, which it maps from the old box to the
 * new one, or from the corners kept by SaveCorners when its last argument is true. Those saved
 * corners are also the base of the scale text. Drawing is checked through GlRecorder, which
 * records the calls made while it lives.
 */
#include <gtest/gtest.h>

#include "forms/WidgetExpand.h"
#include "platform/GlRecorder.h"
#include "platform/KeyState.h"

TEST(WidgetExpandTest, CornerDragsKeepPointsInTheirRelativePlace)
{
    WidgetExpand w; // (1, 1) to (-1, -1)
    VECTOR3 centre(0, 0, 4), corner(1, 1, 0), other(-1, -1, 0);
    std::vector<VECTOR3*> points{&centre, &corner, &other};
    w.Drag(VECTOR3(3, 1, 0), WidgetExpand::kCornerFirst, &points, false);
    // The box grows from x -1..1 to -1..3, so a point halfway across goes from 0 to 1. The y range
    // is unchanged.
    EXPECT_EQ(centre, VECTOR3(1, 0, 4)); // z untouched
    EXPECT_EQ(corner, VECTOR3(3, 1, 0));
    EXPECT_EQ(other, VECTOR3(-1, -1, 0));
    EXPECT_EQ(w.GetWidth(), 4.0);

    // 906 moves first x and second y; 908 second x and first y.
    w.Drag(VECTOR3(5, -3, 0), WidgetExpand::kCornerFirstX, nullptr, false);
    EXPECT_EQ(w.GetX1(), 5.0f);
    EXPECT_EQ(w.GetY2(), -3.0f);
    w.Drag(VECTOR3(-2, 4, 0), WidgetExpand::kCornerSecondX, nullptr, false);
    EXPECT_EQ(w.GetX2(), -2.0f);
    EXPECT_EQ(w.GetY1(), 4.0f);
    // Another name moves no corner.
    w.Drag(VECTOR3(9, 9, 0), 42, &points, false);
    EXPECT_EQ(w.GetX1(), 5.0f);
}

TEST(WidgetExpandTest, CollapsedBoxPutsEveryPointOnTheFirstCorner)
{
    WidgetExpand w;
    // The second corner lands on the first, which leaves a box without width or height and nothing
    // to divide by when points are mapped.
    w.Drag(VECTOR3(1, 1, 0), WidgetExpand::kCornerSecond, nullptr, false);
    EXPECT_EQ(w.GetWidth(), 0.0);
    EXPECT_EQ(w.GetHeight(), 0.0);
    VECTOR3 a(0.5f, 0.2f, 0), b(-3, 7, 0);
    std::vector<VECTOR3*> points{&a, &b};
    w.Drag(VECTOR3(-1, -1, 0), WidgetExpand::kCornerSecond, &points, false);
    // The box opens again, but its points cannot be spread out: they take the place of the first
    // corner.
    EXPECT_EQ(a, VECTOR3(1, 1, 0));
    EXPECT_EQ(b, VECTOR3(1, 1, 0));
}

TEST(WidgetExpandTest, FromSavedMapsFromTheStartOfTheDrag)
{
    WidgetExpand w;
    w.SaveCorners();
    w.Drag(VECTOR3(3, 1, 0), WidgetExpand::kCornerFirst, nullptr, false);
    // A fresh copy of the start position is mapped from the saved box to the current one.
    VECTOR3 p(0, 0, 0);
    std::vector<VECTOR3*> points{&p};
    w.Drag(VECTOR3(3, 0, 0), WidgetExpand::kCornerFirst, &points, true);
    // Halfway in the saved box means halfway in x -1..3 and y -1..0. Mapped from the current box,
    // x would have stayed 0.
    EXPECT_EQ(p, VECTOR3(1, -0.5f, 0));

    wxString text;
    w.GetScaleText(text);
    // Current size over saved size: 4 / 2 and 1 / 2. After the next drag the width is 0.1, which
    // gives 5%.
    EXPECT_EQ(text, "x: 200.00%  y:  50.00%");
    w.Drag(VECTOR3(-0.9f, 0, 0), WidgetExpand::kCornerFirst, nullptr, false);
    w.GetScaleText(text);
    EXPECT_EQ(text, "x:   5.00%  y:  50.00%");
    WidgetExpand zero;
    // Without a call to SaveCorners the scale reads zero.
    zero.GetScaleText(text);
    EXPECT_EQ(text, "x:   0.00%  y:   0.00%");
}

TEST(WidgetExpandTest, AssignmentNormalizeIntersectsAndMoves)
{
    WidgetExpand a;
    a.SaveCorners();
    WidgetExpand b;
    b.SetFirstCorner(-5, -5);
    b.SetSecondCorner(5, 5);
    a = b;
    EXPECT_EQ(a.GetX1(), -5.0f);
    EXPECT_EQ(a.GetSavedWidth(), 2.0); // the saved corners stay
    // Normalize orders the corners so that the first has the larger x and y.
    a.Normalize();
    EXPECT_EQ(a.GetX1(), 5.0f);
    EXPECT_EQ(a.GetY2(), -5.0f);

    WidgetExpand touching;
    touching.SetFirstCorner(7, 0);
    touching.SetSecondCorner(5, 1);
    // The boxes share just the edge x = 5, and that counts as intersecting. A shift of 0.5 opens a
    // gap.
    EXPECT_TRUE(a.Intersects(touching));
    touching.MoveBy(VECTOR3(0.5f, 0, 0));
    EXPECT_FALSE(a.Intersects(touching));
    EXPECT_EQ(touching.GetX1(), 7.5f);

    a.Reset();
    EXPECT_EQ(a.GetX1(), 1.0f);
    EXPECT_EQ(a.GetSavedWidth(), 2.0);
}

TEST(WidgetExpandTest, DrawnAndPickedUnlessAIsHeld)
{
    WidgetExpand w;
    GlRecorder gl;
    w.Draw(GlCalls::kRenderMode);
    const auto hits = gl.GetHitNames();
    ASSERT_EQ(hits.size(), 5u); // four corners and the dashed box
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(hits[i], std::vector<unsigned>{905 + i});
    EXPECT_EQ(gl.GetDrawn()[4].what, "loop");
    EXPECT_EQ(gl.GetNameDepth(), 0u);

    gl.Reset();
    w.Draw(GlCalls::kSelectMode);
    // The dashed box is not drawn for picking, so just the corners can be hit.
    EXPECT_EQ(gl.GetHitNames().size(), 4u);

    gl.Reset();
    zeq::keystate::KeyDown('a');
    w.Draw(GlCalls::kSelectMode);
    // The key state is global, so the key has to be released or later drawing would be suppressed
    // too.
    zeq::keystate::ReleaseAll();
    EXPECT_TRUE(gl.GetCalls().empty());
}
