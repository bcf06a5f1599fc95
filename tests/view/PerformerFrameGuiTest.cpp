// The field view's 2-D frame with performers under Xvfb, drawn as the running program draws it
// (markers, labels and paths, the performers' figures loaded): what a frame allocates must not
// grow with the number of performers, standing still or in playback.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/GOFunction.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FigureServices.h"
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
} // namespace performer_frame_test
