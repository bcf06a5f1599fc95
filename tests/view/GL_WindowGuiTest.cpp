// The field view's canvas under Xvfb: what each view type draws, frames before the GL set-up and
// on a hidden window, the Delete and Backspace keys, the edge bars, and the camera's unprojection
// against GL's own.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "drill/Group.h"
#include "ensemble/GOFunction.h"
#include "ensemble/PerformerListSingleton.h"
#include "support/TestSupport.h"
#include "timeline/PanelMain.h"
#include "view/FieldViewGl.h"
#include "view/GL_Window.h"

namespace field_view_canvas_test
{
using zeq::test::CountPolygons;
using zeq::test::FeedbackRun;
using zeq::test::WaitUntil;

class FieldViewCanvas : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        content = new zeq::test::ContentFolder();
        services = new FrameWindowServices();
        previousServices = WindowServices::Install(services);
        Gui::DestroyInstance();
        frame = new wxFrame(nullptr, wxID_ANY, "field view", wxDefaultPosition, wxSize(kWidth + 40, kHeight + 60));
        panel = new PanelMain(frame);
        window = new GL_Window(panel, zeq::test::CanvasAttributes(), wxID_ANY, wxDefaultPosition,
                               wxSize(kWidth, kHeight));
        frame->Show();
        WaitUntil([] { return window->IsShownOnScreen(); });
        window->InitGL();
        Gui::GetInstance()->Initialize();
    }
    static void TearDownTestSuite()
    {
        window->SetCurrentContext();
        zeq::test::TheField().Initialize();
        frame->Destroy();
        WaitUntil([] { return wxTopLevelWindows.IsEmpty(); });
        Gui::DestroyInstance();
        WindowServices::Install(previousServices);
        delete services;
        delete content;
    }
    void SetUp() override
    {
        ASSERT_NE(window->GetContext(), nullptr);
        ASSERT_TRUE(window->SetCurrentContext());
        PerformerListSingleton::Instance()->GetFunctionList().AddToGroup(
            std::make_shared<GOFunction>([this](PerformerListSingleton*, int argument) { frameCalls.push_back(argument); },
                                         "CountFrames"),
            "PLS");
    }
    void TearDown() override
    {
        PerformerListSingleton::Instance()->GetFunctionList().DeleteGroup("PLS", true);
        window->SetViewType(Camera::kTopView);
    }

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static inline zeq::test::ContentFolder* content = nullptr;
    static inline FrameWindowServices* services = nullptr;
    static inline WindowServices* previousServices = nullptr;
    static inline wxFrame* frame = nullptr;
    static inline PanelMain* panel = nullptr;
    static inline GL_Window* window = nullptr;
    std::vector<int> frameCalls;
};

TEST_F(FieldViewCanvas, EachViewTypeDrawsItsShareOfTheFrame)
{
    struct Case
    {
        int type;
        bool field;
        bool performers;
    } cases[] = {{Camera::kPerspective, true, true},
                 {Camera::kTopView, true, true},
                 {Camera::kOrthographic, true, false},
                 {Camera::kModelPreview, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        window->SetViewType(c.type);
        frameCalls.clear();
        const auto fed = FeedbackRun([] { window->display(); });
        EXPECT_EQ(CountPolygons(fed) > 0, c.field);
        EXPECT_EQ(frameCalls, c.performers ? std::vector<int>{-1} : std::vector<int>{});
    }
}

TEST_F(FieldViewCanvas, APaintBeforeTheGlSetUpDrawsNothingAndPendingPaintsStaysAtZeroOrAbove)
{
    GL_Window* fresh = new GL_Window(panel, zeq::test::CanvasAttributes(), wxID_ANY, wxDefaultPosition, wxSize(64, 64));
    for (const int pending : {0, 2})
    {
        GL_Window::pendingPaints = pending;
        fresh->display();
        EXPECT_EQ(GL_Window::pendingPaints, std::max(0, pending - 1));
    }
    EXPECT_TRUE(frameCalls.empty());
    delete fresh;
    Gui::GetInstance()->SetCamera(&window->GetCamera());
    GL_Window::pendingPaints = 0;
}

TEST_F(FieldViewCanvas, AHiddenWindowLogsBothWarningsAndDrawsNothing)
{
    frame->Hide();
    ASSERT_TRUE(WaitUntil([] { return !window->IsShownOnScreen(); }));
    {
        zeq::test::LogCapture log;
        window->display();
        EXPECT_TRUE(log.Contains("GL_Window::SetCurrentContext Cannot set hidden GLContext as current")) << log.Text();
        EXPECT_TRUE(log.Contains("GL_Window::display could not set GLContext as current")) << log.Text();
        EXPECT_EQ(log.Count(wxLOG_Warning), 2);
    }
    EXPECT_TRUE(frameCalls.empty());
    frame->Show();
    ASSERT_TRUE(WaitUntil([] { return window->IsShownOnScreen(); }));
}

TEST_F(FieldViewCanvas, DeleteAndBackspaceActByToolMode)
{
    using Action = GL_Window::KeyAction;
    struct Case
    {
        int key, mode;
        Action action;
    } cases[] = {{WXK_BACK, 1101, Action::DeletePerformers}, {WXK_DELETE, 1101, Action::PassOn},
                 {WXK_BACK, 1102, Action::DeleteForms},      {WXK_DELETE, 1102, Action::DeleteForms},
                 {WXK_DELETE, 1103, Action::Nothing},        {WXK_BACK, 1104, Action::Nothing},
                 {'A', 1101, Action::PassOn},                {WXK_RETURN, 1102, Action::PassOn}};
    for (const Case& c : cases)
        EXPECT_EQ(GL_Window::GetKeyAction(c.key, c.mode), c.action) << c.key << " " << c.mode;

    // Through the window: without a tool manager Delete does nothing more, other keys pass on.
    for (const int key : {static_cast<int>(WXK_DELETE), static_cast<int>('A')})
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(event.GetSkipped(), key == 'A') << key;
    }
}

TEST_F(FieldViewCanvas, EdgeBarsShowWithinTheirBounds)
{
    using Bar = GL_Window::EdgeBar;
    const int w = 400, h = 300;
    struct Case
    {
        int x, y;
        Bar bar;
    } cases[] = {{200, h - 7, Bar::Bottom}, {200, h - 2, Bar::Bottom}, {200, h - 1, Bar::None},
                 {200, h - 8, Bar::None},   {200, 2, Bar::Top},         {200, 7, Bar::Top},
                 {200, 8, Bar::None},       {1, 150, Bar::None},        {2, 150, Bar::Left},
                 {7, 150, Bar::Left},       {8, 150, Bar::None},        {w - 7, 150, Bar::Right},
                 {w - 2, 150, Bar::Right},  {w - 1, 150, Bar::None},    {200, 1, Bar::None},
                 {2, h - 1, Bar::Left},     {200, 150, Bar::None}};
    for (const Case& c : cases)
        EXPECT_EQ(GL_Window::GetEdgeBar(c.x, c.y, w, h), c.bar) << c.x << ", " << c.y;
}

TEST_F(FieldViewCanvas, GlUnprojectionAgreesWithTheCamera)
{
    Camera& camera = window->GetCamera();
    for (const int type : {Camera::kPerspective, Camera::kTopView, Camera::kOrthographic, Camera::kModelPreview})
    {
        SCOPED_TRACE(type);
        window->SetViewType(type);
        camera.ApplyProjection(false);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        ASSERT_EQ(viewport[2], kWidth);
        for (const auto& [x, y, depth] : {std::tuple{100, 80, 0.25}, {320, 240, 0.5}, {600, 400, 0.9}})
        {
            GLdouble gx, gy, gz;
            ASSERT_TRUE(gluUnProject(x, viewport[3] - y, depth, modelview, projection, viewport, &gx, &gy, &gz));
            double cx, cy, cz;
            camera.Unproject(x, y, depth, cx, cy, cz);
            const double tolerance = 1e-4 * std::max({1.0, std::abs(gx), std::abs(gy), std::abs(gz)});
            EXPECT_NEAR(cx, gx, tolerance) << x << "," << y;
            EXPECT_NEAR(cy, gy, tolerance) << x << "," << y;
            EXPECT_NEAR(cz, gz, tolerance) << x << "," << y;
        }
    }
}
} // namespace field_view_canvas_test
