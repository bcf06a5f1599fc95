// The field view's canvas under Xvfb: what each view type draws, frames before the GL set-up and
// on a hidden window (warned of once each time it is hidden), the Delete and Backspace keys, the
// edge bars, the camera's unprojection against GL's own, and the stadium seen from above.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include <GL/glu.h>
#include <gtest/gtest.h>

#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/Subset.h"
#include "forms/FormLine.h"
#include "models/CalPropModelLoader.h"
#include "models/props/PropStadium.h"
#include "models/props/PropStands.h"
#include "models/props/PropUDArena.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoSingleton.h"
#include "ensemble/GOFunction.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "support/TestSupport.h"
#include "frame/PanelMain.h"
#include "tools/Tool.h"
#include "tools/ToolSingleton.h"
#include "view/FieldViewGl.h"
#include "platform/KeyState.h"
#include "view/GL_Window.h"
#include "view/VenueScenery.h"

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
        view = new zeq::test::FieldViewWindow(kWidth, kHeight);
        frame = view->frame;
        panel = view->panel;
        window = view->window;
    }
    static void TearDownTestSuite() { delete view; }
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
    static inline zeq::test::FieldViewWindow* view = nullptr;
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

TEST_F(FieldViewCanvas, AHiddenWindowWarnsOnceEachTimeItIsHiddenAndDrawsNothing)
{
    for (int spell = 1; spell <= 2; ++spell)
    {
        SCOPED_TRACE(spell);
        {
            zeq::test::LogCapture log;
            frame->Hide();
            ASSERT_TRUE(WaitUntil([] { return !window->IsShownOnScreen(); }));
            frameCalls.clear();
            for (int frameNumber = 0; frameNumber < 3; ++frameNumber)
                window->display();
            EXPECT_TRUE(frameCalls.empty());
            EXPECT_TRUE(log.Contains("GL_Window::SetCurrentContext Cannot set hidden GLContext as current")) << log.Text();
            EXPECT_TRUE(log.Contains("GL_Window::display could not set GLContext as current")) << log.Text();
            EXPECT_EQ(log.Count(wxLOG_Warning), 2) << "not again on every frame\n" << log.Text();
        }
        frame->Show();
        ASSERT_TRUE(zeq::test::WaitUntilOnScreen(window));
        // A frame drawn on screen again ends the spell: the next hiding is reported anew.
        window->display();
    }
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

    // Through the window: in path mode Delete does nothing more, other keys pass on.
    ToolSingleton* tools = ToolSingleton::Instance();
    const int oldMode = tools->GetToolMode();
    tools->SetToolMode(1103);
    for (const int key : {static_cast<int>(WXK_DELETE), static_cast<int>('A')})
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(event.GetSkipped(), key == 'A') << key;
    }
    tools->SetToolMode(oldMode);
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

// The colour drawn at a point of the field plane, projected with the matrices and viewport given.
std::array<unsigned char, 3> PixelAtFieldPoint(float x, float y, const GLdouble modelview[16],
                                               const GLdouble projection[16], const GLint viewport[4])
{
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    EXPECT_TRUE(gluProject(x, y, 0.0, modelview, projection, viewport, &wx, &wy, &wz));
    const GLint px = static_cast<GLint>(wx);
    const GLint py = static_cast<GLint>(wy);
    EXPECT_TRUE(px >= 0 && px < viewport[2] && py >= 0 && py < viewport[3]) << x << ", " << y;
    std::array<unsigned char, 3> rgb{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(px, py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The default venue's stadium drawn from above in the 2-D view, centred and zoomed as given, with
// the program's own models; read back pixel by pixel at field points. The scenery settings, the
// model loader and the view are put back as they were when it goes.
class StadiumFromAbove
{
public:
    StadiumFromAbove(GL_Window& window, float zoom, VECTOR3 centre)
        : settings(GlobalSettings::Instance()), sceneryType(settings->GetSceneryType()),
          display(GetCurrentDisplaySettings()), sceneryShown(display.GetShowScenery()),
          loaderBefore(PropModelLoader::Install(&calModels)), camera(window.GetCamera()), viewBefore(camera.GetState())
    {
        settings->SetSceneryType(2);
        display.SetShowScenery(true);
        Gui::GetInstance()->GetVenueScenery()->ReplaceProps(std::make_unique<PropStands>(),
                                                            std::make_unique<PropStadium>(),
                                                            std::make_unique<PropUDArena>());
        window.SetViewType(Camera::kTopView);
        camera.SetOrthoZoom(zoom);
        camera.CenterOn(centre);
        drawn = window.RenderWithoutShowing();
        glFinish();
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glReadBuffer(GL_BACK);
    }

    ~StadiumFromAbove()
    {
        camera.RestoreState(viewBefore);
        Gui::GetInstance()->GetVenueScenery()->ReplaceProps(nullptr, nullptr, nullptr);
        PropModelLoader::Install(loaderBefore);
        display.SetShowScenery(sceneryShown);
        settings->SetSceneryType(sceneryType);
    }

    bool Drawn() const { return drawn; }

    std::array<int, 3> PixelAt(float x, float y) const
    {
        const std::array<unsigned char, 3> bytes = PixelAtFieldPoint(x, y, modelview, projection, viewport);
        return {bytes[0], bytes[1], bytes[2]};
    }

private:
    GlobalSettings* settings;
    int sceneryType;
    DisplaySettings& display;
    bool sceneryShown;
    CalPropModelLoader calModels;
    PropModelLoader* loaderBefore;
    Camera& camera;
    CameraState viewBefore;
    bool drawn = false;
    GLdouble modelview[16] = {};
    GLdouble projection[16] = {};
    GLint viewport[4] = {};
};

int ColourDistance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The default venue seen from above in the 2-D view: the stadium's sides stand beyond the
// sidelines and its ends beyond the end lines, each centred on the field, and the ground between
// the field and the stands shows no part of them.
TEST_F(FieldViewCanvas, TheStadiumSeenFromAboveStandsBeyondTheFieldsLines)
{
    const StadiumFromAbove view(*window, 0.15f, VECTOR3(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(view.Drawn());
    auto near = [](const std::array<int, 3>& a, const std::array<int, 3>& b)
    {
        for (std::size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 3)
                return false;
        return true;
    };
    // The sides lie between 19 and 28 field units from the centre line, the ends between 30 and 36
    // from the middle of the field, across its whole depth. Their rows, 0.6 units deep, take two
    // greys in turn: each probe lies in the eighth row from the front.
    const std::array<int, 3> stand = view.PixelAt(0.0f, -23.5f);
    ASSERT_FALSE(near(stand, view.PixelAt(0.0f, 0.0f)));
    struct Case
    {
        float x, y;
        bool stadium;
    } cases[] = {{0.0f, 23.5f, true},   {-34.5f, -5.0f, true}, {-34.5f, 5.0f, true},  {34.5f, -5.0f, true},
                 {34.5f, 5.0f, true},   {-26.0f, 3.0f, false}, {-26.0f, -3.0f, false}, {26.0f, 3.0f, false},
                 {26.0f, -3.0f, false}, {0.0f, -15.0f, false}};
    for (const Case& c : cases)
    {
        const std::array<int, 3> rgb = view.PixelAt(c.x, c.y);
        EXPECT_EQ(near(rgb, stand), c.stadium) << c.x << ", " << c.y << ": " << rgb[0] << " " << rgb[1] << " "
                                               << rgb[2] << " against the stands' " << stand[0] << " " << stand[1]
                                               << " " << stand[2];
    }
}

// The stands seen from straight above, where only the tops of their tiers show: each row shows in
// a grey of its own, the next row in the other grey, and none of them washed out to white by the
// view's light.
TEST_F(FieldViewCanvas, TheStadiumsTiersSeenFromAboveShowAsRowsOfTwoGreys)
{
    // 0.015 field units to a pixel: 40 pixels to a row of the stands.
    const StadiumFromAbove view(*window, 0.015f, VECTOR3(0.0f, 22.5f, 0.0f));
    ASSERT_TRUE(view.Drawn());
    // The far side's fifteen rows are 0.6 field units deep from 19 units behind the centre line;
    // probe the middle of each of the first rows in view.
    std::vector<std::array<int, 3>> rows;
    for (int row = 0; row < 8; ++row)
        rows.push_back(view.PixelAt(0.0f, 19.3f + 0.6f * static_cast<float>(row)));
    for (std::size_t row = 0; row < rows.size(); ++row)
    {
        const std::array<int, 3>& rgb = rows[row];
        SCOPED_TRACE(::testing::Message() << "row " << row << ": " << rgb[0] << " " << rgb[1] << " " << rgb[2]);
        // A grey: the channels close together, none near white.
        EXPECT_LT(*std::max_element(rgb.begin(), rgb.end()), 200);
        EXPECT_GT(*std::min_element(rgb.begin(), rgb.end()), 60);
        EXPECT_LT(*std::max_element(rgb.begin(), rgb.end()) - *std::min_element(rgb.begin(), rgb.end()), 40);
        if (row + 1 < rows.size())
            EXPECT_GT(ColourDistance(rgb, rows[row + 1]), 30) << "the next row does not stand apart";
        if (row + 2 < rows.size())
            EXPECT_LT(ColourDistance(rgb, rows[row + 2]), 8) << "the rows do not take turns";
    }
}

// The bull pen's white area holds its rows together with their performers' labels: a label beside
// or below a performer lies on white, not half on the ground beyond the area's edge, also once the
// area has shrunk to the rows left after a row's performers went onto the field.
TEST_F(FieldViewCanvas, TheBullPensAreaHoldsTheLabelsOfItsRows)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    list->ClearAll();
    const std::shared_ptr<BullPen> penBefore = sets->GetFieldGeometry().GetBullPen();
    auto pen = std::make_shared<BullPen>();
    sets->GetFieldGeometry().SetBullPen(pen);
    const auto a = list->CreatePerformer(0.0f, 0.0f, wxS("James"));
    const auto b = list->CreatePerformer(0.0f, 0.0f, wxS("James"));
    const auto c = list->CreatePerformer(0.0f, 0.0f, wxS("James"));
    PerformerGroup pair("pair");
    pair.AddMember(a);
    pair.AddMember(b);
    PerformerGroup single("single");
    single.AddMember(c);
    pen->InsertGroup(&pair);
    pen->InsertGroup(&single);
    ASSERT_EQ(pen->GetRows().size(), 2u);
    // Labels below the pair (toward the field) and to the left of the single performer, each 0.3
    // field units from the performer.
    ASSERT_TRUE(a->SetLabel(VECTOR2(0.0f, 1.0f), 30.0f, 1, 0));
    ASSERT_TRUE(b->SetLabel(VECTOR2(0.0f, 1.0f), 30.0f, 1, 0));
    ASSERT_TRUE(c->SetLabel(VECTOR2(1.0f, 0.0f), 30.0f, 1, 0));
    const VECTOR3 atA = a->GetPositionAtSubset(1, 0);
    const VECTOR3 atC = c->GetPositionAtSubset(1, 0);

    window->SetViewType(Camera::kTopView);
    Camera& camera = window->GetCamera();
    const CameraState viewBefore = camera.GetState();
    camera.SetOrthoZoom(0.01f);
    camera.CenterOn(VECTOR3(atC.v[0] + 0.5f, atC.v[1] - 0.5f, 0.0f));
    auto pixelAt = [&](float x, float y)
    {
        EXPECT_TRUE(window->RenderWithoutShowing());
        glFinish();
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glReadBuffer(GL_BACK);
        return PixelAtFieldPoint(x, y, modelview, projection, viewport);
    };
    auto white = [](const std::array<unsigned char, 3>& rgb) { return rgb[0] > 230 && rgb[1] > 230 && rgb[2] > 230; };
    // Just beyond each label, away from its performer: the area's white.
    const struct
    {
        const char* what;
        float x, y;
    } beyondLabels[] = {{"between the pair", atA.v[0] + 0.25f, atA.v[1] + 0.1f},
                        {"below the pair", atA.v[0], atA.v[1] - 0.55f},
                        {"left of the single", atC.v[0] - 0.55f, atC.v[1]}};
    for (const auto& probe : beyondLabels)
    {
        const std::array<unsigned char, 3> rgb = pixelAt(probe.x, probe.y);
        EXPECT_TRUE(white(rgb)) << probe.what << ": " << int(rgb[0]) << " " << int(rgb[1]) << " " << int(rgb[2]);
    }

    // The pair goes onto the field: its row leaves, the area shrinks to the single's row and still
    // holds its label.
    for (const auto& performer : {a, b})
    {
        pen->RemovePerformersByName(pen->GetRows()[0]->GetName(), performer->GetName());
        list->DeletePerformerByName(performer->GetName());
    }
    pen->RemoveEmptyRows();
    pen->LayoutRows();
    ASSERT_EQ(pen->GetRows().size(), 1u);
    std::array<unsigned char, 3> rgb = pixelAt(atA.v[0] + 0.2f, atA.v[1]);
    EXPECT_FALSE(white(rgb)) << "the emptied row's place: " << int(rgb[0]) << " " << int(rgb[1]) << " " << int(rgb[2]);
    rgb = pixelAt(atC.v[0] - 0.55f, atC.v[1]);
    EXPECT_TRUE(white(rgb)) << "left of the single: " << int(rgb[0]) << " " << int(rgb[1]) << " " << int(rgb[2]);

    camera.RestoreState(viewBefore);
    sets->GetFieldGeometry().SetBullPen(penBefore);
    list->ClearAll();
    sets->ClearSetList();
}
} // namespace field_view_canvas_test

namespace field_view_input_test
{
using field_view_canvas_test::FieldViewCanvas;

class FieldViewInput : public FieldViewCanvas
{
protected:
    static GL_Window* Window() { return window; }
};

TEST_F(FieldViewInput, ASelectionModePickReturnsTheNameOfTheQuadUnderTheCursor)
{
    GL_Window* view = Window();
    view->SetViewType(Camera::kTopView);
    const VECTOR3 p = view->GetFieldPointAt(320, 240);
    auto quadAt = [](float x, float y, unsigned name)
    {
        glLoadName(name);
        glBegin(GL_QUADS);
        glVertex3f(x - 0.5f, y - 0.5f, 0.0f);
        glVertex3f(x + 0.5f, y - 0.5f, 0.0f);
        glVertex3f(x + 0.5f, y + 0.5f, 0.0f);
        glVertex3f(x - 0.5f, y + 0.5f, 0.0f);
        glEnd();
    };
    std::vector<unsigned> buffer(GL_Window::kPickBufferSize, 0);
    const int hits = view->PickRegion(320, 240, buffer.data(), GL_Window::kPickBufferSize, [&]
                                      {
                                          quadAt(p.v[0] + 30.0f, p.v[1], 55);
                                          quadAt(p.v[0], p.v[1], 77);
                                      });
    ASSERT_EQ(hits, 1);
    EXPECT_EQ(buffer[0], 1u);
    EXPECT_EQ(buffer[3], 77u);
}

TEST_F(FieldViewInput, ClicksByToolStateModeAndModifiers)
{
    using Kind = GL_Window::ClickKind;
    const unsigned performer[] = {2, 0, 0, 204, 200};
    const unsigned tool[] = {2, 0, 0, 800, 3};
    EXPECT_EQ(GL_Window::GetClickKind(1, performer, true), Kind::Ignored);
    EXPECT_EQ(GL_Window::GetClickKind(0, nullptr, true), Kind::Ignored);
    EXPECT_EQ(GL_Window::GetClickKind(1, tool, true), Kind::Hit);
    EXPECT_EQ(GL_Window::GetClickKind(1, performer, false), Kind::Hit);
    EXPECT_EQ(GL_Window::GetClickKind(0, nullptr, false), Kind::Miss);
    EXPECT_EQ(GL_Window::GetClickKind(-1, performer, false), Kind::Overflow);

    const struct
    {
        int mode, modifiers;
        bool clear, stop, band, formBand;
    } misses[] = {{1101, 0, true, false, true, false},
                  {1101, wxMOD_CONTROL, false, false, true, false},
                  {1101, wxMOD_SHIFT, false, true, false, false},
                  {1102, 0, false, false, false, true},
                  {1103, 0, false, false, false, false}};
    for (const auto& m : misses)
    {
        const GL_Window::MissAction a = GL_Window::GetMissAction(m.mode, m.modifiers);
        EXPECT_EQ(a.clearPerformerSelection, m.clear) << m.mode << " " << m.modifiers;
        EXPECT_EQ(a.stopWithoutRedraw, m.stop) << m.mode << " " << m.modifiers;
        EXPECT_EQ(a.beginBand, m.band) << m.mode << " " << m.modifiers;
        EXPECT_EQ(a.beginFormBand, m.formBand) << m.mode << " " << m.modifiers;
    }

    EXPECT_EQ(GL_Window::GetPickCategories(1101, Camera::kModelPreview), (std::vector<int>{800}));
    EXPECT_EQ(GL_Window::GetPickCategories(1101, Camera::kTopView), (std::vector<int>{800, 204, 203}));
    EXPECT_EQ(GL_Window::GetPickCategories(1102, Camera::kPerspective), (std::vector<int>{800, 203}));
    EXPECT_EQ(GL_Window::GetPickCategories(1103, Camera::kTopView), (std::vector<int>{800, 204}));
    EXPECT_EQ(GL_Window::GetPickCategories(1104, Camera::kTopView), (std::vector<int>{800, 1082, 204}));
    EXPECT_EQ(GL_Window::GetPickCategories(0, Camera::kTopView), (std::vector<int>{800}));
}

TEST_F(FieldViewInput, EdgePressesWheelStepsAndCanvasClickCategories)
{
    const int w = 640, h = 480;
    EXPECT_EQ(GL_Window::GetPaneToggleMask(3, 3, w, h), 64);
    EXPECT_EQ(GL_Window::GetPaneToggleMask(3, h - 3, w, h), 128);
    EXPECT_EQ(GL_Window::GetPaneToggleMask(3, 100, w, h), 16);
    EXPECT_EQ(GL_Window::GetPaneToggleMask(w - 3, 100, w, h), 240);
    EXPECT_EQ(GL_Window::GetPaneToggleMask(8, 8, w, h), 0);
    EXPECT_EQ(GL_Window::GetPaneToggleMask(w - 8, h - 8, w, h), 0);

    EXPECT_FLOAT_EQ(GL_Window::GetWheelSteps(120, 120, false), 2.0f);
    EXPECT_FLOAT_EQ(GL_Window::GetWheelSteps(120, 120, true), 0.5f);
    EXPECT_FLOAT_EQ(GL_Window::GetWheelSteps(-120, 120, false), -2.0f);
    EXPECT_FLOAT_EQ(GL_Window::GetWheelSteps(120, 0, false), 0.0f);

    EXPECT_EQ(GL_Window::GetCanvasClickCategory(810), 0);
    for (const int id : {811, 812, 830})
        EXPECT_EQ(GL_Window::GetCanvasClickCategory(id), 203);
    EXPECT_EQ(GL_Window::GetCanvasClickCategory(801), 800);
}

TEST_F(FieldViewInput, FieldPointsUnderTheCursor)
{
    GL_Window* view = Window();
    view->SetViewType(Camera::kTopView);
    double x = 0.0, y = 0.0, z = 0.0;
    view->GetCamera().Unproject(100, 50, 0.5, x, y, z);
    const VECTOR3 p = view->GetFieldPointAt(100, 50);
    EXPECT_NEAR(p.v[0], x, 1e-3);
    EXPECT_NEAR(p.v[1], y, 1e-3);
    EXPECT_EQ(p.v[2], 0.0f);

    // In the perspective view, with the camera low over the ground, the ray through the top row
    // runs above the horizon.
    view->SetViewType(Camera::kPerspective);
    const float elevation = view->GetCamera().GetElevation();
    view->GetCamera().SetElevation(6.5f);
    view->GetCamera().ApplyProjection(false);
    bool sky = false;
    for (int row = 0; row < 480 && !sky; row += 4)
    {
        const VECTOR3 q = view->GetFieldPointAt(320, row);
        sky = q.v[0] == 0.0f && q.v[1] == 0.0f && q.v[2] == 0.0f;
    }
    const VECTOR3 ground = view->GetFieldPointAt(320, 470);
    view->GetCamera().SetElevation(elevation);
    EXPECT_TRUE(sky);
    EXPECT_EQ(ground.v[2], 0.0f);
    EXPECT_FALSE(ground.v[0] == 0.0f && ground.v[1] == 0.0f);
}

TEST_F(FieldViewInput, MovesDuringPlaybackNeitherReadOutNorHoverPick)
{
    GL_Window* view = Window();
    view->SetViewType(Camera::kTopView);
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    auto move = [&](int x, int y)
    {
        wxMouseEvent event(wxEVT_MOTION);
        event.m_x = x;
        event.m_y = y;
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    };
    list->lastMousePoint = VECTOR3(99.0f, 99.0f, 0.0f);
    list->SetPlaying(true);
    move(200, 200);
    list->SetPlaying(false);
    EXPECT_EQ(list->lastMousePoint.v[0], 99.0f);
    move(200, 200);
    const VECTOR3 expected = view->GetFieldPointAt(200, 200);
    EXPECT_EQ(list->lastMousePoint.v[0], expected.v[0]);
    EXPECT_EQ(list->lastMousePoint.v[1], expected.v[1]);
}

TEST_F(FieldViewInput, HeldLettersLastUntilTheirKeyUpOrAFocusLoss)
{
    GL_Window* view = Window();
    auto key = [&](wxEventType type, int code)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    };
    key(wxEVT_CHAR_HOOK, 'S');
    EXPECT_TRUE(zeq::keystate::IsKeyDown('S'));
    key(wxEVT_KEY_UP, 'S');
    EXPECT_FALSE(zeq::keystate::IsKeyDown('S'));
    key(wxEVT_CHAR_HOOK, 'S');
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    lost.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(zeq::keystate::IsKeyDown('S'));
}

// An action of another kind in the history.
class OtherAction : public UndoAction
{
public:
    void HandleUndo() override {}
};

TEST_F(FieldViewInput, APressCompletesOnlyTheMoveItPushedWhileTheHistoryHoldsIt)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    UndoSingleton* undo = UndoSingleton::Instance();
    undo->ClearAll();
    constexpr int kPerformers = GL_Window::kPerformers;

    auto* older = new UAMovePerformer();
    undo->AddUndo(older);
    const UndoAction* before = GL_Window::GetNewestMoveAction();
    EXPECT_EQ(before, older);
    // A performer press that pushed nothing has no move of its own.
    EXPECT_EQ(GL_Window::GetPressMoveAction(kPerformers, before), nullptr);
    auto* own = new UAMovePerformer();
    undo->AddUndo(own);
    EXPECT_EQ(GL_Window::GetPressMoveAction(kPerformers, before), own);
    // A rubber band, a tool's object or a form: no move of the press.
    for (const int category : {-1, GL_Window::kToolObjects, GL_Window::kForms})
        EXPECT_EQ(GL_Window::GetPressMoveAction(category, before), nullptr) << category;

    EXPECT_EQ(GL_Window::GetReleaseMoveAction(kPerformers, own), own);
    EXPECT_EQ(GL_Window::GetReleaseMoveAction(-1, own), nullptr);
    EXPECT_EQ(GL_Window::GetReleaseMoveAction(kPerformers, nullptr), nullptr);
    // Newer actions do not take the press's place; an action of another kind is not a move.
    undo->AddUndo(new OtherAction());
    EXPECT_EQ(GL_Window::GetNewestMoveAction(), nullptr);
    EXPECT_EQ(GL_Window::GetReleaseMoveAction(kPerformers, own), own);
    // Once undone, the press's move is no longer completed.
    undo->Undo();
    undo->Undo();
    EXPECT_EQ(GL_Window::GetReleaseMoveAction(kPerformers, own), nullptr);
    undo->ClearAll();
    sets->ClearSetList();
}

TEST_F(FieldViewInput, ARubberBandReleaseAfterADragLeavesTheDragsMoveAlone)
{
    GL_Window* view = Window();
    view->SetViewType(Camera::kTopView);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    UndoSingleton* undo = UndoSingleton::Instance();
    undo->ClearAll();
    const auto a = list->CreatePerformer(0.0f, 0.0f, wxS("James"));
    const auto b = list->CreatePerformer(1.0f, 0.0f, wxS("James"));
    list->AddToSelection(a->GetName(), true);
    list->AddToSelection(b->GetName(), false);

    // A form in dot-range selection in the current subset.
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(VECTOR2(-2.0f, 3.0f), 0);
    line->SetPoint(VECTOR2(2.0f, 3.0f), 1);
    line->SetEndPointPlaced(true);
    line->SetInterval(2.0f);
    sets->GetDrillSetAt(-1)->GetSubset(-1)->GetForms().push_back(line);
    line->BeginDotSelection();

    // An earlier drag's move, then a press on empty ground (a rubber band) and its release.
    auto* earlier = new UAMovePerformer(1, 0, list->GetSelection(false));
    undo->AddUndo(earlier);
    ASSERT_EQ(earlier->GetDots().size(), 2u);
    // Ctrl keeps the selection through the band in performer mode. The press is the view's own,
    // on empty ground away from the performers, so that its release ends the band.
    const auto ctrlClick = [view](wxEventType type)
    {
        wxMouseEvent event(type);
        event.m_x = 100;
        event.m_y = 120;
        event.SetControlDown(true);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    };
    ctrlClick(wxEVT_LEFT_DOWN);
    ASSERT_EQ(view->GetPickCategory(), -1);
    ASSERT_EQ(undo->GetUndo(undo->GetUndoCount() - 1), earlier);
    ctrlClick(wxEVT_LEFT_UP);

    for (const auto& [name, data] : earlier->GetDots())
    {
        EXPECT_TRUE(data._newFormName.empty()) << name;
        EXPECT_EQ(data.newDotIndex, -1) << name;
    }
    // The form still receives the selection.
    EXPECT_EQ(a->GetFormName(1, 0), line->GetName());
    EXPECT_EQ(b->GetFormName(1, 0), line->GetName());

    line->EndDotSelection();
    undo->ClearAll();
    list->ClearAll();
    sets->ClearSetList();
}

TEST_F(FieldViewInput, EmptyGroundInPerformerModeClearsTheSelectionUnlessCtrlOrShiftIsHeld)
{
    GL_Window* view = Window();
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    const auto a = list->CreatePerformer(0.0f, 0.0f, wxS("James"));
    const struct
    {
        int mode, modifiers;
        bool cleared, goesOn;
    } cases[] = {{GL_Window::kPerformerMode, wxMOD_NONE, true, true},
                 {GL_Window::kPerformerMode, wxMOD_CONTROL, false, true},
                 {GL_Window::kPerformerMode, wxMOD_SHIFT, false, false},
                 {GL_Window::kFormMode, wxMOD_NONE, false, true},
                 {GL_Window::kPathMode, wxMOD_NONE, false, true}};
    for (const auto& c : cases)
    {
        list->AddToSelection(a->GetName(), true);
        EXPECT_EQ(view->processMiss(c.mode, c.modifiers), c.goesOn) << c.mode << " " << c.modifiers;
        EXPECT_EQ(list->GetSelection(true)->GetSize() == 0, c.cleared) << c.mode << " " << c.modifiers;
        list->GetFunctionList().RemoveFromGroup("DrawSelectionSquare", "PLS", true);
    }
    list->ClearAll();
    sets->ClearSetList();
}

// A tool that takes canvas clicks, handling them or not.
class CanvasClickTool : public Tool
{
public:
    explicit CanvasClickTool(bool handles) : handles(handles) {}
    bool LeftMouseDown(const VECTOR3& point) override
    {
        points.push_back(point);
        return handles;
    }
    bool handles;
    std::vector<VECTOR3> points;
};

TEST_F(FieldViewInput, ACanvasClickToolGetsTheSnappedPointAndAHandledPressPicksNothing)
{
    GL_Window* view = Window();
    const VECTOR3 point(0.13f, 0.07f, 0.0f);
    const VECTOR3 snapped = Gui::GetInstance()->SnapToGrid(point);
    ASSERT_FALSE(snapped.v[0] == point.v[0] && snapped.v[1] == point.v[1]);

    // The press goes to the tool the way the field view hands it to the current tool.
    const auto pressOn = [](Tool& tool) { return [&tool](const VECTOR3& at) { return tool.LeftMouseDown(at); }; };
    CanvasClickTool handling(true);
    EXPECT_TRUE(view->offerCanvasClick(pressOn(handling), 811, point));
    ASSERT_EQ(handling.points.size(), 1u);
    EXPECT_EQ(handling.points[0].v[0], snapped.v[0]);
    EXPECT_EQ(handling.points[0].v[1], snapped.v[1]);
    EXPECT_EQ(view->GetPickCategory(), GL_Window::kForms);

    // A tool that declines leaves the press to pick, with the tool's category until the pick.
    CanvasClickTool declining(false);
    EXPECT_FALSE(view->offerCanvasClick(pressOn(declining), 801, point));
    EXPECT_EQ(declining.points.size(), 1u);
    EXPECT_EQ(view->GetPickCategory(), GL_Window::kToolObjects);
    EXPECT_FALSE(view->offerCanvasClick(nullptr, 810, point));
    EXPECT_EQ(view->GetPickCategory(), 0);
    view->ResetPickState();
}
} // namespace field_view_input_test
