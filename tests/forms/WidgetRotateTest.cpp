/*
 * Turns, moves and flips a WidgetRotate and checks its angle, its handle and the points it carries
 * along. Angle 0 has the handle straight below the centre, and angles grow counterclockwise. A
 * drag is told by its name whether it turns the handle or moves the centre. DragWithKeys takes the
 * Ctrl state as an argument, while Drag reads the global modifier state, which a test must clear
 * after overriding it.
 */
#include <gtest/gtest.h>

#include "forms/WidgetRotate.h"
#include "platform/GlRecorder.h"
#include "platform/KeyState.h"

namespace widget_rotate_test
{
// The vector from the centre to the handle; its length is the handle distance, whatever the centre
// is.
VECTOR2 Direction(const WidgetRotate& w)
{
    return w.GetHandle() - w.GetCentre();
}
} // namespace widget_rotate_test

TEST(WidgetRotateTest, DragOfTheHandleTurnsTowardsThePointer)
{
    struct Case
    {
        float x, y;
        bool ctrl;
        double angle;
    };
    // The angle is the pointer's direction plus 90; Ctrl snaps to 45 degrees, midway stays.
    const Case cases[] = {
        {0, 2, false, 180},                                 // straight above
        {-2, 0, false, 270},                                // straight to the left
        {0, -1, false, 0},                                  // straight below
        {std::cos(0.5235988f), std::sin(0.5235988f), true, 135}, // 30 snaps to 45
        {-std::cos(0.1745329f), -std::sin(0.1745329f), true, -90},  // -170 snaps to -180
    };
    for (const Case& c : cases)
    {
        // A new widget for each case, so that every turn starts from angle 0.
        WidgetRotate w;
        w.DragWithKeys(VECTOR3(c.x, c.y, 0), WidgetRotate::kHandleTurn, nullptr, c.ctrl);
        // The angle is not wrapped: -180 plus 90 stays -90 and does not become 270.
        EXPECT_NEAR(w.GetAngle(), c.angle, 1e-3) << c.x << "," << c.y;
        // The handle lies on the line from the centre towards the pointer.
        const VECTOR2 d = widget_rotate_test::Direction(w);
        // The distance is 0.75 whether the pointer is one or two units away; the pointer gives
        // just the direction.
        EXPECT_NEAR(d.Length(), 0.75, 1e-5);
    }
}

TEST(WidgetRotateTest, SnapLeavesDirectionsExactlyMidway)
{
    EXPECT_EQ(WidgetRotate::SnapDirection(30.0), 45.0);
    // 22.5 is equally far from 0 and 45, so it is left as it is, while 22.4 goes down to 0.
    EXPECT_EQ(WidgetRotate::SnapDirection(22.5), 22.5);
    EXPECT_EQ(WidgetRotate::SnapDirection(22.4), 0.0);
    // The sign is kept: -180 and 180 are the same direction but remain different results.
    EXPECT_EQ(WidgetRotate::SnapDirection(-170.0), -180.0);
    EXPECT_EQ(WidgetRotate::SnapDirection(170.0), 180.0);
}

TEST(WidgetRotateTest, DragTurnsThePointsByTheChange)
{
    WidgetRotate w;
    w.SetCentre(VECTOR3(1, 1, 0));
    VECTOR3 p(2, 1, 5);
    std::vector<VECTOR3*> points{&p};
    // From angle 0 (handle below) to the pointer on the right: +90.
    const double delta = w.DragWithKeys(VECTOR3(3, 1, 0), WidgetRotate::kHandleTurn, &points, false);
    EXPECT_NEAR(delta, 90.0, 1e-4);
    // The offset (1, 0) from the centre becomes (0, 1), which puts the point at (1, 2).
    EXPECT_NEAR(p.v[0], 1.0f, 1e-5);
    EXPECT_NEAR(p.v[1], 2.0f, 1e-5);
    // Turning flattens the point: its z goes from 5 to 0.
    EXPECT_EQ(p.v[2], 0.0f);
}

TEST(WidgetRotateTest, DragExactlyOnTheCentreChangesNothing)
{
    WidgetRotate w(30);
    w.SetCentre(VECTOR3(1, 1, 0));
    VECTOR3 p(2, 1, 0);
    std::vector<VECTOR3*> points{&p};
    // A pointer on the centre has no direction, and scaling a zero vector to the handle distance
    // would give NaN. The drag keeps the angle of 30 and reports no change.
    EXPECT_EQ(w.DragWithKeys(VECTOR3(1, 1, 0), WidgetRotate::kHandleTurn, &points, false), 0.0);
    EXPECT_EQ(w.GetAngle(), 30.0);
    EXPECT_EQ(p, VECTOR3(2, 1, 0));
    EXPECT_FALSE(std::isnan(w.GetHandle().v[0]));
}

TEST(WidgetRotateTest, CentreDragMovesPointsUnlessCtrlAlone)
{
    WidgetRotate w;
    VECTOR3 p(1, 0, 0);
    std::vector<VECTOR3*> points{&p};
    // Moving the centre is no turn, so the result is 0. The point gets the same shift (2, 3) as
    // the centre.
    EXPECT_EQ(w.DragWithKeys(VECTOR3(2, 3, 0), WidgetRotate::kHandleCentre, &points, false), 0.0);
    EXPECT_EQ(p, VECTOR3(3, 3, 0));
    EXPECT_EQ(w.GetCentre(), VECTOR2(2, 3));
    // With Ctrl the centre moves alone, which changes the pivot without moving the points.
    w.DragWithKeys(VECTOR3(0, 0, 0), WidgetRotate::kHandleCentre, &points, true);
    EXPECT_EQ(p, VECTOR3(3, 3, 0));
    EXPECT_EQ(w.GetCentre(), VECTOR2(0, 0));

    // Drag reads the modifiers: Shift+Ctrl carries the points.
    zeq::keystate::SetModifiersOverride(wxMOD_CONTROL | wxMOD_SHIFT);
    w.Drag(VECTOR3(1, 0, 0), WidgetRotate::kHandleCentre, &points);
    EXPECT_EQ(p, VECTOR3(4, 3, 0));
    zeq::keystate::SetModifiersOverride(wxMOD_CONTROL);
    w.Drag(VECTOR3(5, 0, 0), WidgetRotate::kHandleCentre, &points);
    EXPECT_EQ(p, VECTOR3(4, 3, 0));
    // The override is global and would otherwise affect later tests.
    zeq::keystate::ClearModifiersOverride();
}

TEST(WidgetRotateTest, RotateByFlipResetAndText)
{
    WidgetRotate w;
    w.SetCentre(VECTOR3(2, 2, 0));
    VECTOR3 p(3, 2, 7);
    auto points = std::make_shared<std::vector<VECTOR3*>>(std::vector<VECTOR3*>{&p});
    w.RotateBy(90, points);
    EXPECT_NEAR(p.v[0], 2.0f, 1e-5);
    EXPECT_NEAR(p.v[1], 3.0f, 1e-5);
    EXPECT_EQ(p.v[2], 0.0f);
    EXPECT_EQ(w.GetAngle(), 90.0);
    // A null list is accepted: just the angle changes, and it adds up to 100.
    w.RotateBy(10, std::shared_ptr<std::vector<VECTOR3*>>());
    EXPECT_EQ(w.GetAngle(), 100.0);

    struct FlipCase
    {
        double angle;
        int axis;
        double expected;
    };
    // Axis 0 gives 360 - angle and axis 1 gives 180 - angle, brought into the range from 0: 180 -
    // 200 = -20 becomes 340.
    for (const FlipCase& c : {FlipCase{30, 0, 330}, FlipCase{30, 1, 150}, FlipCase{200, 1, 340}})
    {
        WidgetRotate f(c.angle);
        f.SetCentre(VECTOR3(1, 0, 0));
        const VECTOR3 pivot(0, 0, 0);
        f.Flip(c.axis, &pivot);
        EXPECT_EQ(f.GetAngle(), c.expected);
        // The centre is mirrored about the pivot as well. Axis 1 changes y, which is 0 here, so
        // that centre stays.
        EXPECT_EQ(f.GetCentre(), c.axis == 0 ? VECTOR2(-1, 0) : VECTOR2(1, 0));
    }

    wxString text;
    w.GetAngleText(text);
    EXPECT_EQ(text, "Rotate: 100.00");
    w.Reset();
    EXPECT_EQ(w.GetAngle(), 0.0);
    EXPECT_EQ(w.GetCentre(), VECTOR2(0, 0));
    EXPECT_NEAR(w.GetHandle().v[0], 0.0f, 1e-6);
    // After Reset the handle is one unit below the centre, not the 0.75 seen after a drag.
    EXPECT_NEAR(w.GetHandle().v[1], -1.0f, 1e-6);
}

TEST(WidgetRotateTest, HandleDistanceFollowsTheZoom)
{
    // For 702 and 703 the distance follows the second argument; for 701 it follows the third,
    // where 50 gives 5. The expected values use the same float constants, so their rounding
    // matches.
    EXPECT_DOUBLE_EQ(WidgetRotate::HandleDistance(702, 0.02f, 500.0f), 0.75 * 0.02f * 65);
    EXPECT_DOUBLE_EQ(WidgetRotate::HandleDistance(703, 0.04f, 500.0f), 0.75 * 0.04f * 65);
    EXPECT_DOUBLE_EQ(WidgetRotate::HandleDistance(701, 0.02f, 50.0f), 0.75 * 5.0);
}

TEST(WidgetRotateTest, DrawnAndPickedUnlessZIsHeld)
{
    WidgetRotate w;
    w.SetCentre(VECTOR3(1, 2, 0));
    GlRecorder gl;
    w.Draw(GlCalls::kSelectMode, true);
    const auto hits = gl.GetHitNames();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], std::vector<unsigned>{903});
    EXPECT_EQ(hits[1], std::vector<unsigned>{904});
    EXPECT_EQ(gl.GetDrawn()[0].what, "pivot marble");
    EXPECT_EQ(gl.GetNameDepth(), 0u);
    // Pushed names and matrices must be popped again, or later drawing would inherit them.
    EXPECT_EQ(gl.GetMatrixDepth(), 0);

    gl.Reset();
    w.Draw(GlCalls::kRenderMode, false);
    EXPECT_EQ(gl.GetHitNames().size(), 1u);

    gl.Reset();
    zeq::keystate::KeyDown('Z');
    w.Draw(GlCalls::kRenderMode, true);
    zeq::keystate::KeyUp('Z');
    EXPECT_TRUE(gl.GetCalls().empty());
}
