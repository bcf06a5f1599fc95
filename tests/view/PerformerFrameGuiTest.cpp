// The field view's 2-D frame with performers under Xvfb, drawn as the running program draws it
// (markers, labels and paths, the performers' figures loaded): what a frame allocates must not
// grow with the number of performers, standing still or in playback; the markers drawn together
// give the pixels of markers drawn one by one, and picking still names every performer.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/GOFunction.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FigureServices.h"
#include "foundation/MiscFiles.h"
#include "foundation/GlobalSettings.h"
#include "platform/GlCalls.h"
#include "support/AllocationLimit.h"
#include "support/SpreadDrill.h"
#include "support/TestSupport.h"
#include "view/FieldViewGl.h"
#include "view/GL_Window.h"
#include "view/GuiFigureServices.h"

namespace performer_frame_test
{
class PerformerFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        view = new zeq::test::FieldViewWindow(kWidth, kHeight);
        window = view->window;
        figures = new GuiFigureServices();
        previousFigures = FigureServices::Install(figures);
        // The figures exist, as in the program: every performer has an instance.
        Gui::GetInstance()->GetModelControl();
    }
    static void TearDownTestSuite()
    {
        window->SetCurrentContext();
        PerformerListSingleton::Instance()->Reset();
        DrillSetListSingleton::Instance()->ClearSetList();
        FigureServices::Install(previousFigures);
        delete figures;
        delete view;
    }
    void SetUp() override
    {
        ASSERT_NE(window->GetContext(), nullptr);
        ASSERT_TRUE(window->SetCurrentContext());
        window->SetViewType(Camera::kTopView);
        window->GetCamera().CenterOnField();
        DisplaySettings& display = GetCurrentDisplaySettings();
        display.SetPerformerStyle(PERFORMER_STYLE_MARQUEE_2D);
        display.SetShowLabels(true);
        // In playback the camera follows the performers: their extents are taken every frame.
        autoFitBefore = display.GetAutoFitPerformers();
        display.SetAutoFitPerformers(true);
    }
    void TearDown() override
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->SetPlaying(false);
        roster->GetFunctionList().DeleteGroup("PLS", true);
        GetCurrentDisplaySettings().SetAutoFitPerformers(autoFitBefore);
    }

    // The allocations of one frame after the first frames have loaded markers and glyphs; in
    // playback the frame draws through the playback's draw function, as while playing.
    static long FrameAllocations(int performers, bool playing)
    {
        zeq::test::BuildSpreadDrill(2, performers, 120.0f);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->GetFunctionList().DeleteGroup("PLS", true);
        roster->GetFunctionList().AddToGroup(
            std::make_shared<GOFunction>(
                [playing](PerformerListSingleton* list, int argument)
                {
                    if (playing)
                        list->UpdatePerformerForPlayback(argument);
                    else
                        list->DrawAllPerformers(GlCalls::kRenderMode, -1, -1);
                },
                "draw"),
            "PLS");
        roster->SetPlaying(playing);
        for (int i = 0; i < 3; ++i)
            window->display();
        const long before = zeq::test::AllocationCount();
        window->display();
        const long made = zeq::test::AllocationCount() - before;
        roster->SetPlaying(false);
        // The frame after playback gives the view back as it was before it.
        window->display();
        return made;
    }

    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static inline zeq::test::FieldViewWindow* view = nullptr;
    static inline GuiFigureServices* figures = nullptr;
    static inline FigureServices* previousFigures = nullptr;
    static inline GL_Window* window = nullptr;
    bool autoFitBefore = false;
};

TEST_F(PerformerFrame, AFramesAllocationsDoNotGrowWithThePerformers)
{
    for (const bool playing : {false, true})
    {
        SCOPED_TRACE(playing ? "playback" : "still");
        const long few = FrameAllocations(10, playing);
        const long many = FrameAllocations(200, playing);
        EXPECT_LE(many, few + 2) << few << " allocations with 10 performers, " << many << " with 200";
    }
}
// The program's services, except that every performer draws its own marker.
class OneByOneServices : public FrameWindowServices
{
public:
    bool QueuePerformerMarker(const wxString&, float, float, float, const float[4]) override { return false; }
};

// A marker picture 80 pixels high (a standard one is 64): an opaque block in the middle.
void WriteTallMarker(const wxString& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxImage image(64, 80);
    image.SetRGB(wxRect(0, 0, 64, 80), 0, 0, 0);
    image.SetAlpha();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 64; ++x)
            image.SetAlpha(x, y, x >= 16 && x < 48 && y >= 20 && y < 60 ? 255 : 0);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

TEST_F(PerformerFrame, MarkersDrawnTogetherMatchMarkersDrawnOneByOneAndKeepTheirPickNames)
{
    zeq::test::ScopedUserFolders user;
    WriteTallMarker(zeq::misc::GetPerformerMarkersDir(true) + "Tall.png");
    zeq::test::BuildSpreadDrill(2, 0, 120.0f);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // Overlapping markers of different pictures (their order shows), a tall marker beside a
    // standard one, a hidden performer and a selected one.
    const struct
    {
        const char* marker;
        float x, y;
        wxColour colour;
        bool hidden;
    } cases[] = {
        {"Circle.png", 0.0f, 0.0f, wxColour(255, 0, 0), false},   {"Star.png", 0.1f, 0.02f, wxColour(0, 200, 0), false},
        {"Circle.png", 0.2f, 0.0f, wxColour(0, 0, 255), false},   {"Tall.png", 0.7f, 0.0f, wxColour(40, 40, 40), false},
        {"Square.png", 0.75f, 0.05f, wxColour(250, 220, 0), false}, {"Circle.png", 1.2f, 0.0f, wxColour(0, 0, 0), true},
        {"Diamond.png", 1.2f, 0.4f, wxColour(200, 0, 200), false}, {"Circle.png", -0.8f, 0.0f, wxColour(0, 120, 120), false},
        {"Triangle.png", -0.5f, 0.3f, wxColour(90, 60, 30), false}, {"Star.png", -0.8f, -0.4f, wxColour(255, 128, 0), false},
    };
    std::vector<std::shared_ptr<Performer>> performers;
    for (const auto& c : cases)
    {
        std::shared_ptr<Performer> performer = roster->CreatePerformer(c.x, c.y, wxS("James"));
        for (int set = 1; set <= 2; ++set)
            performer->SetPositionFromVector(VECTOR3(c.x, c.y, 0.0f), set, 0);
        performer->SetMarker(c.marker);
        performer->SetColour(c.colour);
        performer->SetVisible(!c.hidden);
        performers.push_back(performer);
    }
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    roster->AddToSelection(performers[6]->GetName(), true);
    roster->GetFunctionList().DeleteGroup("PLS", true);
    roster->GetFunctionList().AddToGroup(
        std::make_shared<GOFunction>([](PerformerListSingleton* list, int)
                                     { list->DrawAllPerformers(GlCalls::kRenderMode, -1, -1); },
                                     "DrawAllPerformers"),
        "PLS");
    // Close enough that a marker is some 56 pixels wide.
    Camera& camera = window->GetCamera();
    camera.SetOrthoZoom(0.005f);
    camera.CenterOn(VECTOR3(0.2f, 0.0f, 0.0f));
    camera.ApplyProjection(false);

    auto frame = [&]
    {
        EXPECT_TRUE(window->RenderWithoutShowing());
        std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    auto differing = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        int count = 0;
        for (size_t i = 0; i < a.size(); i += 3)
            count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
        return count;
    };
    const std::vector<unsigned char> together = frame();
    OneByOneServices oneByOne;
    WindowServices* program = WindowServices::Install(&oneByOne);
    const std::vector<unsigned char> oneByOneFrame = frame();
    WindowServices::Install(program);
    roster->SetDrawPerformers(false);
    const std::vector<unsigned char> without = frame();
    roster->SetDrawPerformers(true);

    EXPECT_GT(differing(together, without), 9 * 300) << "the markers are drawn";
    EXPECT_EQ(differing(together, oneByOneFrame), 0);
    // Each marker alone shows where it differs from the frame without it: the hidden one nowhere.
    performers[0]->SetVisible(false);
    EXPECT_GT(differing(frame(), together), 100);
    performers[0]->SetVisible(true);

    // Picking draws each performer on its own, under its roster index.
    std::vector<GLuint> buffer(4096);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    roster->DrawAllPerformers(GlCalls::kSelectMode, -2, -1);
    const GLint hits = glRenderMode(GL_RENDER);
    std::set<unsigned> picked;
    for (GLint h = 0, i = 0; h < hits; ++h)
    {
        const GLuint names = buffer[static_cast<size_t>(i)];
        if (names == 2 && buffer[static_cast<size_t>(i) + 3] == 200)
            EXPECT_TRUE(picked.insert(buffer[static_cast<size_t>(i) + 4]).second);
        i += 3 + static_cast<GLint>(names);
    }
    EXPECT_EQ(picked, (std::set<unsigned>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
    roster->ClearSelection();
    window->GetCamera().CenterOnField();
}
} // namespace performer_frame_test
