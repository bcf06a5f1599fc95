// The camera without a display: its matrices go to a recording layer that keeps them, so
// unprojected mouse points come back as OpenGL would give them.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerTestSupport.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/GlRecorder.h"
#include "support/FakeServices.h"
#include "view/Camera.h"

namespace camera_test
{
// Gives each test an 800 x 600 camera, an empty roster and a set list reset to one value of 8. The
// roster and the set list are singletons, so they are emptied both before and after a test.
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zeq::test::ResetSetList({8});
        roster = PerformerListSingleton::Instance();
        roster->ClearAll();
        camera.Resize(800, 600);
        // Loads the camera's matrices for the new window size, so that mouse points can be
        // unprojected from the start.
        camera.ApplyProjection(false);
    }
    void TearDown() override
    {
        // The follow switch lives in the shared roster and changes the camera's limits, so it must
        // not stay on for the next test.
        roster->SetFollowPerformer(false);
        roster->ClearAll();
        DrillSetListSingleton::Instance()->ClearSetList();
    }

    // The field point under a window point on the ground (orthographic views).
    VECTOR2 FieldPointAt(int x, int y)
    {
        double p[3];
        // Depth 0 is the near plane. Looking straight down in an orthographic view, a window point
        // has the same x and y at any depth, so no intersection with the ground is needed.
        camera.Unproject(x, y, 0.0, p[0], p[1], p[2]);
        return VECTOR2(static_cast<float>(p[0]), static_cast<float>(p[1]));
    }

    zeq::test::FakeWindowServices windows;
    GlRecorder gl;
    Camera camera;
    PerformerListSingleton* roster = nullptr;
};

TEST_F(CameraTest, EdgeCases)
{
    // Each case runs on a camera of its own and reduces its result to one float, so that a single
    // comparison serves the whole table. The eye values come from the starting distance 15 at
    // elevation 45: 15 x sin 45 = 10.6066.
    const struct
    {
        const char* what;
        std::function<float(Camera&, PerformerListSingleton&)> run;
        float expected;
    } cases[] = {
        {"eye x", [](Camera& c, PerformerListSingleton&) { return c.GetLocation().v[0]; }, 0.0f},
        {"eye y", [](Camera& c, PerformerListSingleton&) { return c.GetLocation().v[1]; }, -10.6066f},
        {"eye z", [](Camera& c, PerformerListSingleton&) { return c.GetLocation().v[2]; }, 10.6066f},
        {"type", [](Camera& c, PerformerListSingleton&) { return static_cast<float>(c.GetViewType()); }, 702.0f},
        {"elevation 100",
         [](Camera& c, PerformerListSingleton&) {
             c.SetElevation(100.0f);
             return c.GetElevation();
         },
         89.999f},
        {"elevation 0",
         [](Camera& c, PerformerListSingleton&) {
             // Without a followed performer the elevation stops at 6.5, which keeps the eye above
             // the ground.
             c.SetElevation(0.0f);
             return c.GetElevation();
         },
         6.5f},
        {"elevation -30 while following a performer",
         [](Camera& c, PerformerListSingleton& r) {
             r.CreatePerformer(1.0f, 1.0f, "James");
             // Following lifts the lower limit, so the camera may look up at a performer from -30
             // degrees.
             r.SetFollowPerformer(true);
             c.SetElevation(-30.0f);
             return c.GetElevation();
         },
         -30.0f},
        {"elevation -30", [](Camera& c, PerformerListSingleton&) {
             c.SetElevation(-30.0f);
             return c.GetElevation();
         },
         6.5f},
        {"eye lifted off the ground",
         [](Camera& c, PerformerListSingleton& r) {
             r.CreatePerformer(1.0f, 1.0f, "James");
             r.SetFollowPerformer(true);
             c.SetElevation(-30.0f);
             // At distance 15 and elevation -30 the eye would be at height -7.5; it is raised to
             // 0.1 although the elevation itself keeps its value.
             return c.GetLocation().v[2];
         },
         0.1f},
        {"10 steps from 15",
         [](Camera& c, PerformerListSingleton&) {
             // A step takes 4 percent off the starting distance: 15 x (1 - 10 x 0.04) = 9.
             c.ZoomDistance(10.0f);
             return c.GetDistance();
         },
         9.0f},
        {"in past the minimum",
         [](Camera& c, PerformerListSingleton&) {
             // 15 x (1 - 24.9 x 0.04) = 0.06, which is under the minimum of 0.65.
             c.ZoomDistance(24.9f);
             return c.GetDistance();
         },
         0.65f},
        {"in past the minimum while following",
         [](Camera& c, PerformerListSingleton& r) {
             r.CreatePerformer(1.0f, 1.0f, "James");
             r.SetFollowPerformer(true);
             // 15 x (1 - 24.99 x 0.04) = 0.006. The minimum is only 0.01 while following, so the
             // camera can come much closer.
             c.ZoomDistance(24.99f);
             return c.GetDistance();
         },
         0.01f},
        {"out past the maximum",
         [](Camera& c, PerformerListSingleton&) {
             for (int i = 0; i < 200; ++i)
                 c.ZoomDistance(-10.0f);
             return c.GetDistance();
         },
         500.0f},
        {"one wheel notch", [](Camera& c, PerformerListSingleton&) {
             // The orthographic zoom is in field units per pixel, so zooming in lowers it: 0.04 x
             // (1 - 2 x 0.04) = 0.0368. A quarter of the steps gives 0.04 x 0.98 = 0.0392.
             c.ZoomOrtho(2.0f);
             return c.GetOrthoZoom();
         },
         0.0368f},
        {"one wheel notch with Ctrl", [](Camera& c, PerformerListSingleton&) {
             c.ZoomOrtho(0.5f);
             return c.GetOrthoZoom();
         },
         0.0392f},
        {"orthographic zoom limit",
         [](Camera& c, PerformerListSingleton&) {
             for (int i = 0; i < 100; ++i)
                 c.Zoom(-5.0f, -1, -1);
             return c.GetOrthoZoom();
         },
         0.4f},
        {"locked type",
         [](Camera& c, PerformerListSingleton&) {
             c.SetViewTypeLocked(true);
             // The lock makes this call do nothing, so the type read back is still the starting
             // one.
             c.SetViewType(701);
             return static_cast<float>(c.GetViewType());
         },
         702.0f},
        {"pop of an empty stack",
         [](Camera& c, PerformerListSingleton&) {
             c.ZoomOrtho(2.0f);
             // With nothing pushed the view keeps the zoom it has, rather than going back to the
             // starting 0.04.
             c.PopView();
             return c.GetOrthoZoom();
         },
         0.0368f},
        {"pop restores the pushed view",
         [](Camera& c, PerformerListSingleton&) {
             c.PushView();
             c.SetViewType(701);
             c.ZoomDistance(10.0f);
             c.PopView();
             // The sum checks two values at once: type 702 and distance 15 must both be back,
             // after 701 and 9.
             return static_cast<float>(c.GetViewType()) + c.GetDistance();
         },
         702.0f + 15.0f},
        {"orbit in the top view",
         [](Camera& c, PerformerListSingleton&) {
             c.SetPanMode(false);
             // In the top view this drag neither turns the camera nor records its mouse point. Had
             // it recorded (40, 80), the Orbit call below would see no movement and the elevation
             // would stay at 45.
             c.MouseDrag(40, 80);
             c.SetViewType(701);
             c.Orbit(40, 80, 0); // from the last mouse point of before: (0, 0)
             return c.GetElevation();
         },
         45.0f + 40.0f},
        {"pan in the top view", [](Camera& c, PerformerListSingleton&) {
             c.SetLastMouse(100, 100);
             c.MouseDrag(130, 90);
             // Packs both coordinates into one number. The window's origin starts at (-360, -160)
             // pixels; dragging 30 right and 10 up moves it to (-390, -170), so the field follows
             // the mouse.
             return static_cast<float>(c.GetOrthoLocation()[0] * 1000 + c.GetOrthoLocation()[1]);
         },
         -390.0f * 1000 - 170.0f},
        {"3-D zoom over the sky turns about the focus",
         [](Camera& c, PerformerListSingleton&) {
             c.SetViewType(701);
             c.SetElevation(10.0f);
             // At this low elevation a point near the window's top edge looks above the horizon
             // and meets no ground. The focus stays at the origin, adding 0 to the distance 9.
             c.Zoom(10.0f, 400, 5);
             return c.GetFocus().Length() + c.GetDistance();
         },
         9.0f},
        {"3-D zoom at the ground moves the focus towards it",
         [](Camera& c, PerformerListSingleton&) {
             c.SetViewType(701);
             c.Zoom(10.0f, 400, 500);
             // The mouse is below the window's centre, where the ground lies nearer to the eye on
             // the negative y side. The distance shrinks just as it does over the sky.
             return c.GetFocus().v[1] < 0.0f && c.GetDistance() == 9.0f ? 1.0f : 0.0f;
         },
         1.0f},
    };
    for (const auto& c : cases)
    {
        // A new camera per case keeps zooms and angles from adding up. The roster is shared, so it
        // is reset after each run.
        Camera fresh;
        fresh.Resize(800, 600);
        fresh.ApplyProjection(false);
        EXPECT_NEAR(c.run(fresh, *roster), c.expected, 1e-4f) << c.what;
        roster->SetFollowPerformer(false);
        roster->ClearAll();
    }
}

TEST_F(CameraTest, ZoomAtTheMouseKeepsItsFieldPoint)
{
    const struct
    {
        // The points lie at the centre and near the edges, and the steps go in, out and by a
        // fraction. The zooms add up, since the cases use the same camera.
        int x, y;
        float steps;
    } cases[] = {{400, 300, 2.0f}, {37, 512, 2.0f}, {790, 10, -2.0f}, {123, 456, 0.5f}};
    for (const auto& c : cases)
    {
        const VECTOR2 before = FieldPointAt(c.x, c.y);
        camera.Zoom(c.steps, c.x, c.y);
        const VECTOR2 after = FieldPointAt(c.x, c.y);
        // Within a pixel of the new zoom.
        EXPECT_NEAR(after.v[0], before.v[0], camera.GetOrthoZoom()) << c.x << ", " << c.y;
        EXPECT_NEAR(after.v[1], before.v[1], camera.GetOrthoZoom()) << c.x << ", " << c.y;
    }
    // The window's centre stays put when there is no mouse point.
    const VECTOR2 centre = FieldPointAt(400, 300);
    // The point (-1, -1) stands for no mouse point.
    camera.Zoom(4.0f, -1, -1);
    EXPECT_NEAR(FieldPointAt(400, 300).v[0], centre.v[0], camera.GetOrthoZoom());
    EXPECT_NEAR(FieldPointAt(400, 300).v[1], centre.v[1], camera.GetOrthoZoom());
}

// Following starts and stops by the focus's height: the top view and the orthographic view stay
// on the field point the user had in the middle; the perspective view keeps its eye and focus.
TEST_F(CameraTest, TheFocusHeightLeavesEachViewWhereItWas)
{
    for (const int type : {Camera::kTopView, Camera::kOrthographic})
    {
        SCOPED_TRACE(type);
        camera.SetViewType(type);
        camera.CenterOn(VECTOR3(-12.0f, 5.0f, 0.0f));
        // Measured once, before the height changes. Raising the focus and lowering it again are
        // both compared with this point, so a shift that one leaves behind is noticed.
        const VECTOR2 middle = FieldPointAt(400, 300);
        for (const float height : {0.4f, 0.0f})
        {
            camera.SetFocusHeight(height);
            EXPECT_NEAR(FieldPointAt(400, 300).v[0], middle.v[0], camera.GetOrthoZoom()) << height;
            EXPECT_NEAR(FieldPointAt(400, 300).v[1], middle.v[1], camera.GetOrthoZoom()) << height;
        }
    }
    camera.SetViewType(Camera::kPerspective);
    camera.CenterOn(VECTOR3(3.0f, -2.0f, 0.0f));
    const VECTOR3 eye = camera.GetLocation();
    camera.SetFocusHeight(0.4f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(camera.GetLocation().v[i], eye.v[i]) << i;
    EXPECT_FLOAT_EQ(camera.GetFocus().v[0], 3.0f);
    EXPECT_FLOAT_EQ(camera.GetFocus().v[2], 0.4f);
}

TEST_F(CameraTest, MatricesReachTheLayer)
{
    // The top view: an orthographic box over the window, no look-at; back in modelview mode.
    camera.ApplyProjection(false);
    EXPECT_EQ(gl.GetMatrixMode(), GlCalls::MatrixKind::Modelview);
    const float* ortho = gl.GetProjection();
    // OpenGL stores matrices by column, so elements 0, 5 and 10 are the x, y and depth scales. The
    // window is 800 x 0.04 = 32 units wide, which gives 2 / 32 = 0.0625. The depth range is 60
    // units.
    EXPECT_NEAR(ortho[0], 2.0f / (800 * 0.04f), 1e-6f);
    EXPECT_NEAR(ortho[5], 2.0f / (600 * 0.04f), 1e-6f);
    EXPECT_NEAR(ortho[10], -2.0f / 60.0f, 1e-6f);
    // Window y counts downwards, so (0, 600) is the lower left corner, where the pixel origin
    // (-360, -160) lies.
    const VECTOR2 corner = FieldPointAt(0, 600);
    EXPECT_NEAR(corner.v[0], -360 * 0.04f, 1e-4f);
    EXPECT_NEAR(corner.v[1], -160 * 0.04f, 1e-4f);

    // Keeping: a pick matrix loaded first stays in front.
    const float pick[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A matrix is loaded into the current mode, so projection has to be selected first.
    gl.MatrixMode(GlCalls::MatrixKind::Projection);
    gl.LoadMatrixf(pick);
    camera.ApplyProjection(true);
    // The camera's projection is multiplied onto the loaded matrix instead of replacing it: 2 x
    // 0.0625 = 0.125. The mode also stays at projection here, unlike after a call with false.
    EXPECT_NEAR(gl.GetProjection()[0], 2.0f * 2.0f / (800 * 0.04f), 1e-6f);
    EXPECT_EQ(gl.GetMatrixMode(), GlCalls::MatrixKind::Projection);

    // The perspective view looks at the focus: the focus projects to the viewport's centre.
    camera.SetViewType(701);
    double nearPoint[3];
    double farPoint[3];
    camera.Unproject(400, 300, 0.0, nearPoint[0], nearPoint[1], nearPoint[2]);
    camera.Unproject(400, 300, 1.0, farPoint[0], farPoint[1], farPoint[2]);
    // The points at depth 0 and 1 span the line of sight through the window's centre. This is the
    // fraction of the way along it where z is 0; x and y there must be those of the focus, the
    // origin.
    const double t = nearPoint[2] / (nearPoint[2] - farPoint[2]);
    EXPECT_NEAR(nearPoint[0] + (farPoint[0] - nearPoint[0]) * t, 0.0, 1e-3);
    EXPECT_NEAR(nearPoint[1] + (farPoint[1] - nearPoint[1]) * t, 0.0, 1e-3);

    // Angles from an eye and a focus.
    camera.SetLocationAndFocus(VECTOR3(3.0f, 0.0f, 3.0f), VECTOR3(0.0f, 0.0f, 0.0f));
    // An eye on the positive x side of its focus has azimuth 0. Equal offsets of 3 along x and z
    // give 45 degrees and the distance sqrt(9 + 9).
    EXPECT_NEAR(camera.GetAzimuth(), 0.0f, 1e-4f);
    EXPECT_NEAR(camera.GetElevation(), 45.0f, 1e-3f);
    EXPECT_NEAR(camera.GetDistance(), std::sqrt(18.0f), 1e-4f);
    EXPECT_EQ(camera.ScaleMousePoint(10, 20), VECTOR2(10.0f, 20.0f));
}

TEST_F(CameraTest, FollowCameraEasesATenthPerFrame)
{
    Camera follow;
    follow.Resize(800, 600);
    EXPECT_FALSE(follow.FollowPerformers(roster, 800.0f, 600.0f)) << "nobody to frame";
    roster->CreatePerformer(-4.0f, -2.0f, "James");
    roster->CreatePerformer(6.0f, 2.0f, "James");
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    // A window without width is refused even though there are performers to frame.
    EXPECT_FALSE(follow.FollowPerformers(roster, 0.0f, 600.0f));

    // The box 10 x 4 grown by 1.2 fits at 12 / 800 x 1.2 = 0.018 units per pixel.
    const float target = 12.0f / 800.0f * 1.2f;
    float zoom = follow.GetOrthoZoom();
    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_TRUE(follow.FollowPerformers(roster, 800.0f, 600.0f));
        // From 0.04 the first frame gives 0.9 x 0.04 + 0.1 x 0.018 = 0.0378, the second 0.03582.
        zoom = 0.9f * zoom + 0.1f * target;
        EXPECT_NEAR(follow.GetOrthoZoom(), zoom, 1e-6f) << "frame " << frame;
    }
    // Centred on the box's middle, (1, 0).
    const int* window = follow.GetOrthoLocation();
    // The window's origin is in whole pixels, so half the width is added before scaling to field
    // units, and two pixels of rounding are allowed.
    EXPECT_NEAR((window[0] + 400) * follow.GetOrthoZoom(), 1.0f, 2 * follow.GetOrthoZoom());

    // A user zoom during playback persists as a ratio of the automatic framing.
    follow.ZoomOrtho(2.0f);
    // Has to come after the zoom and before the next frame. It keeps the factor 0.92, so the
    // camera now eases towards 0.018 x 0.92 = 0.01656 and does not drift back to 0.018.
    follow.UpdateFollowZoomRatio(true);
    const float zoomed = follow.GetOrthoZoom();
    ASSERT_TRUE(follow.FollowPerformers(roster, 800.0f, 600.0f));
    EXPECT_NEAR(follow.GetOrthoZoom(), 0.9f * zoomed + 0.1f * target * 0.92f, 1e-4f);
    follow.ResetFollowZoom();

    // The perspective view changes its distance by 0.04 of the gap per frame.
    Camera orbit;
    orbit.Resize(800, 600);
    orbit.SetViewType(701);
    ASSERT_TRUE(orbit.FollowPerformers(roster, 800.0f, 600.0f));
    const float span = 12.0f;
    // Two easings are combined: a tenth of the way from 15 to 12 gives 14.7, and 0.04 of that gap
    // of 0.3 takes the distance to 14.988.
    EXPECT_NEAR(orbit.GetDistance(), 15.0f - 0.04f * (15.0f - (0.9f * 15.0f + 0.1f * span)), 1e-4f);
    // The focus covers a tenth of the way from 0 to the box's middle at x = 1.
    EXPECT_NEAR(orbit.GetFocus().v[0], 0.1f, 1e-5f);
}

} // namespace camera_test
